// The web build's calculators against the Linux build's, fed the same
// input through pipes: thousands of passes per program, realistic values,
// entries whose results fall on a printing boundary or next to a rounding
// midpoint, refused entries and arithmetic faults. Standard output,
// standard error and the exit status must be the same, byte for byte.
//
// usage: node digits_test.js WEB_PROGRAM_DIR LINUX_PROGRAM_DIR [PASSES]
'use strict';

const {spawn} = require('child_process');
const fs = require('fs');
const path = require('path');
const {pipe_run} = require('./support/pipe_run.js');

const [webDir, linuxDir, passesArg] =
	process.argv.slice(2).map((a, i) => i < 2 ? path.resolve(a) : a);
const passesPerProgram = Number(passesArg || 5000);
const passesPerRun = 250;

// The glue ends a program by throwing; its status comes through onExit.
process.on('unhandledRejection', e => {
	if (!e || e.name !== 'ExitStatus')
		throw e;
});

// A small seeded generator, so that a failure can be run again.
function generator(seed) {
	let state = seed >>> 0;
	const next = () => {
		state = (state + 0x6d2b79f5) >>> 0;
		let t = state;
		t = Math.imul(t ^ (t >>> 15), t | 1);
		t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
		return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
	};
	return {
		next,
		between: (low, high) => low + (high - low) * next(),
		pick: list => list[Math.floor(next() * list.length)],
		digits: (low, high, places) =>
			(low + (high - low) * next()).toFixed(places),
	};
}

// An entry written the many ways a brewer or a paste might write it.
function spelled(random, text) {
	const value = Number(text);
	switch (Math.floor(random.next() * 12)) {
	case 0: return value < 0 ? text : '+' + text;
	case 1: return value.toExponential();
	case 2: return value.toPrecision(9);
	case 3: return /e/.test(text) ? text : text + '0000000000000000000001';
	case 4: return value < 0 ? text : '00' + text;
	case 5: return value.toPrecision(17);
	default: return text;
	}
}

// A gravity drop that puts x at a rounding midpoint of places decimals,
// or a hair beside it, once it goes through single precision.
function near_midpoint(random, scale, places) {
	const step = 10 ** -places;
	const whole = Math.floor(random.between(0, 12 / step)) * step;
	const beside = random.pick([0, 0, 1e-7, -1e-7, 1e-9, -1e-9]);
	return (whole + step / 2 + beside) / scale;
}

const gravity_passes = {
	abvcalc: random => {
		const kind = random.next();
		let start, end;
		if (kind < 0.5) {
			start = random.digits(1.02, 1.12, 3);
			end = random.digits(0.99, 1.02, 3);
		} else if (kind < 0.8) {
			end = random.digits(0.995, 1.02, 3);
			start = (Number(end) +
				 near_midpoint(random, 105, 2)).toPrecision(9);
		} else {
			start = random.digits(-2, 200, random.pick([1, 4, 7]));
			end = random.digits(-2, 200, random.pick([1, 4, 7]));
		}
		return [spelled(random, start), spelled(random, end)];
	},
	fgcalc: random => {
		const kind = random.next();
		const start = random.digits(1.02, 1.12, 3);
		let abv;
		if (kind < 0.5)
			abv = random.digits(0, 14, random.pick([1, 2]));
		else if (kind < 0.8)
			abv = (near_midpoint(random, 1, 3) * 131.25 / 12)
				.toPrecision(9);
		else
			abv = random.digits(-50, 500, random.pick([0, 3, 6]));
		return [spelled(random, start), spelled(random, abv)];
	},
};

function boil_time(random) {
	const kind = random.next();
	if (kind < 0.85)
		return [random.pick(['15', '30', '45', '60', '60.0', '59.9999999'])];
	// Refused, which drops the rest of its line, then a time the table
	// has.
	return [random.pick(['20', '90', '60.00001', '0', '-15']) + '\n',
		random.pick(['15', '30', '45', '60'])];
}

function hop_entries(random) {
	const kind = random.next();
	if (kind < 0.7)
		return [random.digits(1, 15, random.pick([0, 1, 2])),
			random.digits(0.25, 6, random.pick([1, 2, 3])),
			random.digits(2, 18, 1)];
	return [random.digits(0.001, 500, 5), random.digits(0.001, 500, 5),
		random.digits(0.001, 100, 5)];
}

const hop_passes = {
	ibucalc: random => {
		const [gallons, ounces, alpha] = hop_entries(random);
		return [gallons, ounces, alpha].map(e => spelled(random, e))
			.concat(boil_time(random));
	},
	hopweight: random => {
		const [gallons, , alpha] = hop_entries(random);
		const bitterness = random.digits(0, 120, random.pick([0, 1, 4]));
		return [bitterness, gallons, alpha].map(e => spelled(random, e))
			.concat(boil_time(random));
	},
};

const passes = {...gravity_passes, ...hop_passes};

// Runs that end otherwise: faults, refused entries, input that stops.
const edge_runs = {
	abvcalc: ['3e38\n0\n', '-3e38\n3e38\n', '1e39\n1.050\n1.010\nn',
		  'abc\n1.050\nx1\n1.010\nn', '1.050\n', '', '1,048\n1\nn',
		  '1e-44 0 n', '1.050 1.010', 'inf\nnan\n1 1 n'],
	fgcalc: ['3e38\n-3e38\n', '1.050\n1e39\n5\nn', '1.050 5', '.\n-\n1 1 Y 1 2 n',
		 '1.048 4.5 y 1.065 7.5 n'],
	ibucalc: ['0\n1\n5\n60\n', '0\n0\n5\n60\n', '5\n1\n5\n', '5 1 5 50 60 n',
		  '1e30\n1e30\n1e30\n60\n', '5\n1\n5\n60\n'],
	hopweight: ['20\n5\n0\n60\n', '0\n5\n0\n60\n', '0\n5\n5\n60 n',
		    '3e38\n3e38\n1\n15\n', '20\n5\n5\n20\n'],
};

// A run of many passes, each answered y or Y but the last.
function passes_run(name, random, count, separator) {
	let text = '';
	for (let pass = 0; pass < count; ++pass) {
		const entries = passes[name](random);
		entries.push(pass + 1 < count ? random.pick(['y', 'Y']) : 'n');
		text += entries.join(separator).replace(/\n[ \n]/g, '\n') + '\n';
	}
	return text;
}

async function compare(name, input) {
	const [web, linux] = await Promise.all([
		pipe_run(webDir, name, input), linux_run(name, input)]);
	const problems = [];
	for (const stream of ['stdout', 'stderr'])
		if (!web[stream].equals(linux[stream]))
			problems.push(describe(name, input, stream, web[stream],
					       linux[stream]));
	if (web.status !== linux.status)
		problems.push(`${name}: status ${web.status}, ` +
			      `Linux ${linux.status}`);
	problems.forEach(p => console.error(p));
	if (process.env.DIGITS_SHOW == name)
		process.stdout.write(linux.stdout);
	const passed = (linux.stdout.toString().match(/\(y or n\)\? /g) ||
			[]).length;
	return {differs: problems.length > 0, passed};
}

// The Linux program in a session of its own, so that it has no terminal.
function linux_run(name, input) {
	return new Promise((resolve, reject) => {
		const child = spawn(path.join(linuxDir, name), [],
			{detached: true, stdio: 'pipe'});
		const out = [], err = [];
		child.stdout.on('data', d => out.push(d));
		child.stderr.on('data', d => err.push(d));
		child.on('error', reject);
		child.on('close', (status, signal) => resolve({
			stdout: Buffer.concat(out),
			stderr: Buffer.concat(err),
			status: signal ? 128 : status,
		}));
		child.stdin.on('error', () => {});
		child.stdin.end(input);
	});
}

function first_difference(a, b) {
	let at = 0;
	while (at < a.length && at < b.length && a[at] === b[at])
		++at;
	return at;
}

function describe(name, input, what, web, linux) {
	const at = first_difference(web, linux);
	const around = text => JSON.stringify(
		text.subarray(Math.max(0, at - 120), at + 80).toString());
	return `${name}: ${what} differs at byte ${at}\n` +
	       `  input: ${JSON.stringify(input.slice(0, 200))}\n` +
	       `  web:   ${around(web)}\n  linux: ${around(linux)}`;
}

async function main() {
	if (!fs.existsSync(path.join(linuxDir, 'abvcalc'))) {
		console.error(`no Linux build in ${linuxDir}: ` +
			      'cmake --workflow --preset release builds it');
		process.exit(1);
	}
	let failures = 0, runs = 0;
	const passed = {};
	const count = async (name, input) => {
		const result = await compare(name, input);
		++runs;
		failures += result.differs;
		passed[name] += result.passed;
	};
	for (const name of Object.keys(passes)) {
		passed[name] = 0;
		const random =
			generator(name.length * 7919 + name.charCodeAt(0));
		// Until the passes answered reach the target: a refused or
		// odd entry may end a run before its last pass.
		while (passed[name] < passesPerProgram) {
			// Some runs take a whole pass on one line.
			const separator = runs % 3 == 2 ? ' ' : '\n';
			await count(name, passes_run(name, random, passesPerRun,
						     separator));
		}
		for (const input of edge_runs[name])
			await count(name, input);
	}
	console.log(`digits: ${runs} runs, ${failures} differ; passes:`,
		    JSON.stringify(passed));
	process.exit(failures ? 1 : 0);
}

main();
