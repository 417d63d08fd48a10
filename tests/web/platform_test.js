// The page's line discipline (web/platform.js) on its own: what typed keys
// echo, what a line read gets, and single-key mode, as a Linux terminal
// in its usual mode (icanon echo echoe echok echoctl echoke isig).
'use strict';

const assert = require('node:assert');
const test = require('node:test');
const {LineDiscipline} = require('../../web/platform.js');

function discipline() {
	const shown = [];
	const d = new LineDiscipline(
		{write: bytes => shown.push(Buffer.from(bytes))}, 'abvcalc');
	d.shown = () => Buffer.concat(shown).toString();
	return d;
}

const text = bytes => typeof bytes == 'number' ? bytes
					       : Buffer.from(bytes).toString();

test('typed keys echo and edit the row before Enter hands it over', async () => {
	const cases = [
		// typed, echoed, line read
		['1.050\r', '1.050\r\n', '1.050\n'],
		['1.0x\x7f50\r', '1.0x\b \b50\r\n', '1.050\n'],
		['9.99\x1550\r', '9.99\b \b\b \b\b \b\b \b50\r\n', '50\n'],
		['1 22 \x173\r', '1 22 \b \b\b \b\b \b3\r\n', '1 3\n'],
		['\x01x\x7f\x7f\r', '^Ax\b \b\b\b  \b\b\r\n', '\n'],
		['\x1b[A\r', '^[[A\r\n', '\x1b[A\n'],
		['\u00e9\x7f\r', '\u00e9\b \b\r\n', '\n'],
		['\t\r', '\t\r\n', '\t\n'],
	];
	for (const [typed, echoed, line] of cases) {
		const d = discipline();
		d.type(typed);
		assert.strictEqual(d.shown(), echoed, JSON.stringify(typed));
		assert.strictEqual(text(await d.read(0, 100)), line,
				   JSON.stringify(typed));
	}
});

test('Ctrl-D hands over the row, or ends the input on an empty one', async () => {
	const d = discipline();
	d.type('1.0\x04\x04');
	assert.strictEqual(d.waiting(), 3);
	assert.strictEqual(text(await d.read(0, 100)), '1.0');
	assert.strictEqual(text(await d.read(0, 100)), '');
	assert.strictEqual(d.shown(), '1.0');
});

test('a read takes one line at a time, and waits for the next', async () => {
	const d = discipline();
	d.type('5\r1\r');
	assert.strictEqual(d.waiting(), 4);
	assert.strictEqual(text(await d.read(0, 1)), '5');
	assert.strictEqual(text(await d.read(0, 100)), '\n');
	assert.strictEqual(text(await d.read(0, 100)), '1\n');
	const pending = d.read(0, 100);
	d.type('60');
	assert.strictEqual(d.waiting(), 0);
	d.type('\r');
	assert.strictEqual(text(await pending), '60\n');
});

test('Ctrl-C and Ctrl-\\ interrupt a line read and drop the input', async () => {
	for (const [key, echo, signal] of [['\x03', '^C', 2], ['\x1c', '^\\', 3]]) {
		const d = discipline();
		const pending = d.read(0, 100);
		d.type('1.0' + key);
		assert.strictEqual(await pending, signal);
		assert.strictEqual(d.shown(), '1.0' + echo);
		assert.strictEqual(d.waiting(), 0);
	}
});

test('single keys come raw, after the keys typed ahead', async () => {
	const d = discipline();
	d.type('y\r');
	assert.strictEqual(d.singleKeys(true), 2);
	assert.strictEqual(await d.keyByte(-1), 'y'.charCodeAt(0));
	assert.strictEqual(await d.keyByte(-1), '\n'.charCodeAt(0));
	d.type('\x03\x1b[A');
	assert.deepStrictEqual(
		[await d.keyByte(-1), await d.keyByte(50), await d.keyByte(50)],
		[3, 0x1b, '['.charCodeAt(0)]);
	assert.strictEqual(d.shown(), 'y\r\n', 'nothing echoed in the mode');
	assert.strictEqual(await d.keyByte(50), 'A'.charCodeAt(0));
	assert.strictEqual(await d.keyByte(20), -1);
	d.singleKeys(false);
	assert.strictEqual(d.echoes(), true);
});

test('the screen hears when single-key mode starts and ends', () => {
	const heard = [];
	const screen = {write() {}, single_keys: on => heard.push(on)};
	const d = new LineDiscipline(screen, 'abvcalc');
	d.singleKeys(true);
	d.singleKeys(false);
	assert.deepStrictEqual(heard, [true, false]);
	// A screen that does not listen is fine too.
	discipline().singleKeys(true);
});

test('input beyond the limit is dropped, not held', () => {
	const d = discipline();
	d.type('9'.repeat(100000));
	assert.strictEqual(d.buffered(), 4095);
	d.type('\r');
	assert.strictEqual(d.waiting(), 4096);
});

test('output shows line breaks as new rows; the end row goes below it', () => {
	const d = discipline();
	d.write(1, Buffer.from('a\nb'));
	d.ended(3);
	assert.strictEqual(d.shown(), 'a\r\nb\r\n\x1b[7m[abvcalc ended: exit ' +
			   'status 3 \u2014 press a key to start again]\x1b[27m');
	const fresh = discipline();
	fresh.write(1, Buffer.from('March 1995\n'));
	fresh.ended(0);
	assert.match(fresh.shown(), /^March 1995\r\n\x1b\[7m\[/);
});
