// The terminal's part for a calculator running in the page, as the kernel's
// line discipline and a terminal play it on Linux: typed keys are echoed
// and edited into lines (Backspace, Ctrl-U, Ctrl-W, Enter, Ctrl-D), Ctrl-C
// and Ctrl-\ interrupt a line read, single-key mode hands over raw bytes,
// and the program's output goes to the screen with its line breaks as new
// rows. The program reaches it as Module['platform'] (frame/platform/web).
'use strict';

(function (exports) {

const INTERRUPT = 0x03, QUIT = 0x1c, END = 0x04, ERASE = 0x7f;
const KILL = 0x15, WORD_ERASE = 0x17, RETURN = 0x0d, NEWLINE = 0x0a;
const TAB = 0x09;
const SIGINT = 2, SIGQUIT = 3;
// As Linux, a line holds at most this many bytes and the input at most
// this many in all; what is typed beyond is dropped.
const INPUT_LIMIT = 4095;

const encoder = new TextEncoder();

function is_continuation(byte) { return (byte & 0xc0) == 0x80; }

// How a byte of a line shows when echoed: control characters as ^X.
function echo_of(byte) {
	if (byte == TAB || byte >= 0x20 && byte != ERASE)
		return [byte];
	return [0x5e, byte ^ 0x40];
}

// The columns one erased character took, from its last byte back.
function erase_echo(bytes) {
	const last = bytes[bytes.length - 1];
	if (last >= 0x80)
		return '\b \b';
	return echo_of(last).length == 2 ? '\b\b  \b\b' : '\b \b';
}

class LineDiscipline {
	// screen.write(bytes or text) shows what the terminal prints;
	// screen.single_keys(on), if there, hears the mode change.
	constructor(screen, name) {
		this.screen = screen;
		this.name = name;
		this.terminal = true;
		this.lines = [];    // whole lines (and ends of input) not yet read
		this.row = [];      // the line being typed
		this.raw = null;    // bytes for single-key reads, while in that mode
		this.reader = null; // the read or key read that waits
		this.signal = 0;    // Ctrl-C or Ctrl-\ typed while no read waited
		this.column_zero = true;  // the cursor is at the start of a row
	}

	// Takes what the keyboard sends, as xterm.js reports it.
	type(data) {
		const bytes = typeof data == 'string' ? encoder.encode(data) : data;
		for (const byte of bytes)
			if (this.raw)
				this.take_raw(byte);
			else
				this.take_line_byte(byte);
		this.wake();
	}

	buffered() {
		let count = this.row.length;
		for (const line of this.lines)
			count += line.length;
		return count;
	}

	take_raw(byte) {
		if (this.raw.length < INPUT_LIMIT)
			this.raw.push(byte);
	}

	take_line_byte(byte) {
		if (byte == RETURN)
			byte = NEWLINE;
		switch (byte) {
		case INTERRUPT:
		case QUIT:
			this.echo(echo_of(byte));
			this.lines = [];
			this.row = [];
			this.signal = byte == INTERRUPT ? SIGINT : SIGQUIT;
			return;
		case ERASE:
			this.erase_characters(1);
			return;
		case KILL:
			this.erase_characters(Infinity);
			return;
		case WORD_ERASE:
			this.erase_word();
			return;
		case END:
			this.lines.push(this.row);
			this.row = [];
			return;
		case NEWLINE:
			this.echo('\r\n');
			this.row.push(byte);
			this.lines.push(this.row);
			this.row = [];
			return;
		}
		if (this.buffered() >= INPUT_LIMIT)
			return;
		this.row.push(byte);
		this.echo(echo_of(byte));
	}

	// Erases up to count characters of the row, a UTF-8 character whole.
	erase_characters(count) {
		for (let n = 0; n < count && this.row.length > 0; ++n)
			this.erase_one();
	}

	erase_one() {
		let start = this.row.length - 1;
		while (start > 0 && is_continuation(this.row[start]))
			--start;
		const erased = this.row.splice(start);
		this.echo(erase_echo(erased));
	}

	// White space first, then the word before it.
	erase_word() {
		const blank = b => b == 0x20 || b == TAB;
		while (this.row.length > 0 && blank(this.row[this.row.length - 1]))
			this.erase_one();
		while (this.row.length > 0 && !blank(this.row[this.row.length - 1]))
			this.erase_one();
	}

	echo(what) {
		this.show(typeof what == 'string' ? encoder.encode(what)
						  : Uint8Array.from(what));
	}

	show(bytes) {
		if (bytes.length == 0)
			return;
		this.screen.write(bytes);
		this.column_zero = bytes[bytes.length - 1] == NEWLINE;
	}

	// Hands what a waiting read can take to it.
	wake() {
		const reader = this.reader;
		if (!reader)
			return;
		if (reader.key) {
			if (this.raw.length > 0) {
				this.reader = null;
				clearTimeout(reader.timer);
				reader.resolve(this.raw.shift());
			}
		} else if (this.signal || this.lines.length > 0) {
			this.reader = null;
			reader.resolve(this.take_line(reader.size));
		}
	}

	// A line, or as much of it as fits; an empty piece at the end of
	// input; or the signal number.
	take_line(size) {
		if (this.signal) {
			const signal = this.signal;
			this.signal = 0;
			return signal;
		}
		const line = this.lines[0];
		if (line.length <= size) {
			this.lines.shift();
			return Uint8Array.from(line);
		}
		return Uint8Array.from(line.splice(0, size));
	}

	// The calls the program makes, through Module['platform'].

	isTerminal() { return true; }

	echoes() { return !this.raw; }

	// Bytes of whole lines ready to read, as a terminal reports them.
	waiting() {
		let count = 0;
		for (const line of this.lines)
			count += line.length;
		return count;
	}

	read(fd, size) {
		return new Promise(resolve => {
			this.reader = {key: false, size, resolve};
			this.wake();
		});
	}

	// Standard output and standard error share the screen, line breaks
	// shown as new rows.
	write(fd, bytes) {
		const shown = [];
		for (const byte of bytes) {
			if (byte == NEWLINE)
				shown.push(RETURN);
			shown.push(byte);
		}
		this.show(Uint8Array.from(shown));
	}

	clear() { this.show(encoder.encode('\x1b[H\x1b[2J\x1b[3J')); }

	echo_bytes(bytes) { this.show(bytes); }

	// Into single-key mode (on) and out of it. Going in, what was typed
	// before comes first, all of it echoed already: returns its length.
	singleKeys(on) {
		if (this.screen.single_keys)
			this.screen.single_keys(on);
		if (on) {
			const ahead = [];
			for (const line of this.lines)
				ahead.push(...line);
			ahead.push(...this.row);
			this.lines = [];
			this.row = [];
			this.raw = ahead;
			return ahead.length;
		}
		// Keys left over belong to the next line, unechoed.
		this.row = this.raw || [];
		this.raw = null;
		return 0;
	}

	// The next byte in single-key mode, or -1 after timeout ms (-1: none).
	keyByte(timeout) {
		return new Promise(resolve => {
			const reader = {key: true, resolve};
			if (timeout >= 0)
				reader.timer = setTimeout(() => {
					this.reader = null;
					resolve(-1);
				}, timeout);
			this.reader = reader;
			this.wake();
		});
	}

	// The row that tells the program has ended, below its last output;
	// returns its text.
	ended(status) {
		const row = `[${this.name} ended: exit status ${status} ` +
			    '\u2014 press a key to start again]';
		this.echo((this.column_zero ? '' : '\r\n') +
			  `\x1b[7m${row}\x1b[27m`);
		return row;
	}
}

// The object the program calls, with the names the glue asks for.
function platform(discipline) {
	return {
		name: discipline.name,
		terminal: true,
		isTerminal: () => discipline.isTerminal(),
		echoes: () => discipline.echoes(),
		waiting: () => discipline.waiting(),
		read: (fd, size) => discipline.read(fd, size),
		write: (fd, bytes) => discipline.write(fd, bytes),
		clear: () => discipline.clear(),
		echo: bytes => discipline.echo_bytes(bytes),
		singleKeys: on => discipline.singleKeys(on),
		keyByte: timeout => discipline.keyByte(timeout),
	};
}

exports.LineDiscipline = LineDiscipline;
exports.platform = platform;

})(typeof module == 'object' ? module.exports : (self.calculatorPlatform = {}));
