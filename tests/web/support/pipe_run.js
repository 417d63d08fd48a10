// Runs one of the web build's calculators in node with standard input from
// a buffer and no terminal, as a shell runs a program in a pipeline:
// standard output, standard error and the exit status come back.
'use strict';

const fs = require('fs');
const path = require('path');

// Plays the three standard streams as pipes for one run.
function pipes(name, input) {
	const output = [[], [], []];
	let offset = 0;
	return {
		output,
		platform: {
			name,
			terminal: false,
			isTerminal: () => false,
			echoes: () => false,
			waiting: () => 0,
			read(fd, size) {
				const piece = input.subarray(offset, offset + size);
				offset += piece.length;
				return piece;
			},
			write(fd, bytes) { output[fd].push(Buffer.from(bytes)); },
			clear() {},
			echo() {},
			singleKeys: () => 0,
			keyByte: () => -1,
		},
	};
}

const factories = new Map();
const binaries = new Map();

// Resolves to {stdout, stderr, status} once the program has ended.
function pipe_run(programDir, name, input) {
	if (!factories.has(name)) {
		factories.set(name, require(path.join(programDir, name + '.js')));
		binaries.set(name,
			fs.readFileSync(path.join(programDir, name + '.wasm')));
	}
	const run = pipes(name, Buffer.from(input));
	return new Promise((resolve, reject) => {
		factories.get(name)({
			platform: run.platform,
			wasmBinary: binaries.get(name),
			onExit: status => resolve({
				stdout: Buffer.concat(run.output[1]),
				stderr: Buffer.concat(run.output[2]),
				status,
			}),
			// The glue's own ending of the process; the status
			// comes through onExit.
			quit: (status, thrown) => { throw thrown; },
		}).catch(reject);
	});
}

module.exports = {pipe_run};
