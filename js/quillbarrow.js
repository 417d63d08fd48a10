// The brewing models of the quillbarrow calculators, as WebAssembly built
// from the C library: the same entries, arithmetic and digits as the
// programs. The module is ready once imported, and every call is
// synchronous.

const wasm = new URL('./quillbarrow.wasm', import.meta.url);

// The library asks nothing of its host but to hear that its memory grew;
// any other call would be a fault of the build, not of the brewer's
// numbers.
const host = new Proxy({}, {
	get: (_, name) => name === 'emscripten_notify_memory_growth' ?
		() => {} : () => {
			throw new Error(`quillbarrow.wasm called the host's ${String(name)}`);
		},
});
const imports = { env: host, wasi_snapshot_preview1: host };

async function instantiate() {
	if (wasm.protocol === 'file:') {
		const { readFile } = await import('node:fs/promises');
		return WebAssembly.instantiate(await readFile(wasm), imports);
	}
	try {
		return await WebAssembly.instantiateStreaming(fetch(wasm), imports);
	} catch (error) {
		// A server that sends the module with another MIME type: the
		// streamed body is spent, so it is fetched again whole.
		const response = await fetch(wasm);
		if (!response.ok)
			throw new Error(`quillbarrow.wasm: ${response.status} ${response.statusText}`);
		return WebAssembly.instantiate(await response.arrayBuffer(), imports);
	}
}

const { instance } = await instantiate();
const library = instance.exports;
library._initialize?.();

/** The C library's statuses. */
export const status = Object.freeze({
	OK: 0,
	DOMAIN: 1,
	DIVIDE_BY_ZERO: 2,
	OVERFLOW: 3,
	BOIL_TIME: 4,
	NOT_A_NUMBER: 5,
	OUT_OF_RANGE: 6,
	BAD_ARGUMENT: 7,
});

function cString(address) {
	const bytes = new Uint8Array(library.memory.buffer, address);
	return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}

/** The words of a status: a fault's or a refusal's. */
export function statusText(code) {
	return cString(library.qb_status_text(code));
}

/** The C library's version. */
export const version = cString(library.qb_version());

/** A fault or a refusal: code is the C status, text its words. */
export class QuillbarrowError extends Error {
	constructor(code) {
		const text = statusText(code);
		super(text);
		this.name = 'QuillbarrowError';
		this.code = code;
		this.text = text;
	}
}

// One scratch block for the outputs, and one for a text that grows with
// the longest text read.
const outputs = library.malloc(16);
let textBlock = 0;
let textRoom = 0;

function number(value, name) {
	if (typeof value !== 'number')
		throw new TypeError(`${name} must be a number`);
	return value;
}

function check(code) {
	if (code !== 0)
		throw new QuillbarrowError(code);
}

// A view of the outputs, made again only when the memory has grown (which
// detaches the old one): a view a call would cost more than the model.
let floats = new Float32Array(library.memory.buffer, outputs, 2);
function output(index) {
	if (floats.buffer !== library.memory.buffer)
		floats = new Float32Array(library.memory.buffer, outputs, 2);
	return floats[index];
}

/** Percent alcohol by volume and by weight from two specific gravities,
 * as abvcalc works them out. */
export function alcohol(startingGravity, finalGravity) {
	check(library.qb_alcohol(number(startingGravity, 'startingGravity'),
		number(finalGravity, 'finalGravity'), outputs, outputs + 4));
	return { byVolume: output(0), byWeight: output(1) };
}

/** The final gravity at which a beer of startingGravity holds
 * desiredByVolume percent alcohol, as fgcalc works it out. */
export function finalGravity(startingGravity, desiredByVolume) {
	check(library.qb_final_gravity(number(startingGravity, 'startingGravity'),
		number(desiredByVolume, 'desiredByVolume'), outputs));
	return output(0);
}

/** The bitterness in IBU of ounces of hops of alpha percent acid boiled
 * boilMinutes (15, 30, 45 or 60) in gallons of wort, as ibucalc works it
 * out. */
export function bitterness(gallons, ounces, alpha, boilMinutes) {
	check(library.qb_bitterness(number(gallons, 'gallons'),
		number(ounces, 'ounces'), number(alpha, 'alpha'),
		number(boilMinutes, 'boilMinutes'), outputs));
	return output(0);
}

/** The ounces of hops of alpha percent acid boiled boilMinutes (15, 30,
 * 45 or 60) in gallons of wort that give ibu, as hopweight works it
 * out. */
export function hopWeight(ibu, gallons, alpha, boilMinutes) {
	check(library.qb_hop_weight(number(ibu, 'ibu'), number(gallons, 'gallons'),
		number(alpha, 'alpha'), number(boilMinutes, 'boilMinutes'), outputs));
	return output(0);
}

/** Reads an entry as the programs do: taken counts every character
 * consumed, the white space before the number included (the reader
 * takes ASCII only, so its bytes are the string's characters). */
export function readNumber(text) {
	if (typeof text !== 'string')
		throw new TypeError('text must be a string');
	const bytes = new TextEncoder().encode(text);
	if (bytes.length > textRoom) {
		library.free(textBlock);
		textRoom = 0;
		textBlock = library.malloc(bytes.length);
		if (textBlock === 0)
			throw new RangeError('quillbarrow: no memory for the text');
		textRoom = bytes.length;
	}
	new Uint8Array(library.memory.buffer, textBlock, bytes.length).set(bytes);
	check(library.qb_read_number(textBlock, bytes.length, outputs,
		outputs + 8));
	const taken = new Uint32Array(library.memory.buffer, outputs + 8, 1)[0];
	return { value: output(0), taken };
}

const formatRoom = 64;
const formatted = library.malloc(formatRoom);

/** The value's digits with decimals (0 to 9) after the point, as the
 * programs print them. */
export function format(value, decimals) {
	// Anything but a whole number of decimals is the library's bad
	// argument, never a number wrapped to 32 bits.
	const whole = Number.isInteger(decimals) && Math.abs(decimals) < 2 ** 31;
	const length = library.qb_format(number(value, 'value'),
		whole ? decimals : -1, formatted, formatRoom);
	if (length < 0)
		throw new QuillbarrowError(-length);
	return new TextDecoder().decode(
		new Uint8Array(library.memory.buffer, formatted, length));
}
