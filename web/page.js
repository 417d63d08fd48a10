// The page: the chooser, or the calculator named in the query (?abvcalc)
// on an 80x25 terminal. Each run is a fresh instance of the program's
// module; when it ends, a key starts another. On a touch screen the page
// has keys of its own, and upright on a phone a large display of what is
// being asked and answered, read from the terminal's rows.
'use strict';

(function () {

const names = @CALCULATOR_NAMES@;
const name = location.search.slice(1);

// What each calculator's entries take, said outside the terminal.
const units = @CALCULATOR_UNITS@;
const decimal_mark = ' The decimal mark is a point (1.050): a comma is ' +
	'not one.';

// The keys of the page and what the physical keys send.
const key_bytes = {Backspace: '\x7f', Enter: '\r'};
const remembered_reader = 'quillbarrow-screen-reader';


// Every page of the site works offline once one has been seen.
function keep_offline() {
	if ('serviceWorker' in navigator)
		navigator.serviceWorker.register('service-worker.js');
}

// Browsers run WebAssembly and service workers only from a server, and
// fetch no font from the disk.
if (location.protocol == 'file:') {
	document.getElementById('not-served').hidden = false;
	document.getElementById('chooser').hidden = true;
	return;
}

// The font, asked for at once where it is used; from the disk it would
// be an error.
const preload = document.createElement('link');
Object.assign(preload, {rel: 'preload', href: 'mono.woff2', as: 'font',
			type: 'font/woff2', crossOrigin: 'anonymous'});
document.head.appendChild(preload);

if (!names.includes(name)) {
	window.addEventListener('load', keep_offline);
	return;
}

document.getElementById('chooser').hidden = true;
document.getElementById('calculator').hidden = false;
// The layout the page will read in, guessed before the terminal is there
// (fitting it decides), so that nothing moves when it comes.
document.getElementById('calculator').classList.toggle('reading',
	Math.min(innerWidth / 80 / 0.6, innerHeight / 25 / 1.2) < 16.5);
document.getElementById('units').textContent = units[name] + decimal_mark;
// The title and the heading say the calculator and what it tells, as the
// chooser does.
const told = document.querySelector(`#chooser a[href="?${name}"]`)
	.parentNode.textContent.replace(/\s+/g, ' ').trim();
document.getElementById('title').textContent = told;
document.title = `${told} \u2014 ${document.title}`;

function load(source) {
	return new Promise((resolve, reject) => {
		const script = document.createElement('script');
		script.src = source;
		script.onload = resolve;
		script.onerror = () => reject(new Error(source + ' is missing'));
		document.head.appendChild(script);
	});
}

// The program's glue, its WebAssembly and the terminal, xterm.js, which
// only a calculator needs, are asked for at once; the module is compiled
// once for all runs.
const terminal = load('xterm.js');
const program = Promise.all([
	load(name + '.js').then(() => window[name + '_module']),
	// A server that sends no application/wasm type gets the slower way.
	WebAssembly.compileStreaming(fetch(name + '.wasm')).catch(() =>
		fetch(name + '.wasm').then(response => response.arrayBuffer())
			.then(bytes => WebAssembly.compile(bytes))),
]);

// The terminal measures its cells in the site's own font, which comes
// with the page (a device without it would get other cells).
const mono = '"Calculators Mono"';
const font = document.fonts ?
	document.fonts.load(`16px ${mono}`).catch(() => {}) : Promise.resolve();

Promise.all([terminal, font]).then(calculator);

function remembered() {
	try {
		return localStorage.getItem(remembered_reader) == 'on';
	} catch (e) {
		return false;
	}
}

function remember(on) {
	try {
		localStorage.setItem(remembered_reader, on ? 'on' : 'off');
	} catch (e) {
		// Without storage the choice holds for this page only.
	}
}

function calculator() {
	const {LineDiscipline, platform} = calculatorPlatform;
	const reader = document.getElementById('screen-reader');
	const holder = document.getElementById('terminal');
	reader.checked = remembered();
	const term = new Terminal({
		cols: 80,
		rows: 25,
		// Enough for a pass, so that the display keeps all of it.
		scrollback: 500,
		fontSize: first_size(holder),
		fontFamily: `${mono}, monospace`,
		cursorBlink: false,
		screenReaderMode: reader.checked,
	});
	term.open(holder);
	// For scripts that read the screen, such as the tests.
	window.calculatorTerminal = term;

	const entry = term.textarea;
	entry.setAttribute('enterkeyhint', 'enter');
	entry.setAttribute('autocapitalize', 'off');
	entry.setAttribute('autocorrect', 'off');
	entry.setAttribute('autocomplete', 'off');
	entry.spellcheck = false;
	// A phone shows the keyboard that fits: digits for a number, letters
	// for the question and for the key that starts a run again.
	const keyboard = single => {
		entry.inputMode = single ? 'text' : 'decimal';
	};
	keyboard(false);

	const page = document.getElementById('calculator');
	// Where the terminal fitted to the window would show text under
	// 16px, the page reads the pass out large (a zoom counts: it makes
	// the window fewer CSS pixels).
	const layout = () => {
		page.classList.remove('reading');
		fit(term, holder);
		if (term.options.fontSize < 16) {
			page.classList.add('reading');
			fit(term, holder);
		}
	};
	layout();
	window.addEventListener('resize', layout);
	// The terminal's box changes with the display's rows too.
	new ResizeObserver(() => fit(term, holder)).observe(holder);

	// The page announces what the program writes itself; xterm.js's own
	// announcements would say it twice, and stop after a screenful.
	const quiet = () => {
		const region = holder.querySelector('.live-region');
		if (region) {
			region.setAttribute('aria-live', 'off');
			region.setAttribute('aria-hidden', 'true');
		}
	};
	quiet();
	take_text_input(term, entry);
	reader.addEventListener('change', () => {
		remember(reader.checked);
		term.options.screenReaderMode = reader.checked;
		quiet();
		term.focus();
	});
	const announcer = announcer_of(document.getElementById('announcer'),
				       entry);
	holder.addEventListener('click', () => term.focus());
	const waits = keys_wait_for_composition(entry, bytes => receive(bytes));
	term.attachCustomKeyEventHandler(event =>
		!waits(event) && terminal_key(term, event));
	show_display(term, document.getElementById('display'));

	let discipline = null;
	let running = false;
	let start = null;
	const receive = data => {
		if (!start)
			return;
		if (running)
			discipline.type(data);
		else
			start();
	};
	term.onData(receive);
	for (const key of document.querySelectorAll('#keys button')) {
		const bytes = key_bytes[key.dataset.key] || key.dataset.key;
		key.addEventListener('click', () => receive(bytes));
	}
	term.focus();

	program.then(([factory, module]) => {
		start = () => {
			term.reset();
			keyboard(false);
			announcer.reset();
			discipline = new LineDiscipline({
				write: bytes => term.write(bytes),
				single_keys: keyboard,
			}, name);
			running = true;
			factory({
				platform: announcer.hearing(platform(discipline)),
				instantiateWasm: (imports, done) => {
					WebAssembly.instantiate(module, imports)
						.then(instance => done(instance, module));
					return {};
				},
				onExit: status => {
					running = false;
					keyboard(true);
					announcer.flush();
					const row = discipline.ended(status);
					announcer.say(row);
					// The entry now waits for the key that
					// starts again.
					entry.setAttribute('aria-label', row);
				},
				quit: (status, thrown) => { throw thrown; },
			}).then(instance => {
				// The glue ends a run by throwing its exit
				// status; that is no error.
				instance.ending().catch(e => {
					if (!e || e.name != 'ExitStatus')
						throw e;
				});
				keep_offline();
			});
		};
		start();
	});
}

// In screen reader mode xterm.js leaves text that comes without a key
// (a phone keyboard's, a dictation's) to the reader, so the program would
// never get it; here it goes to the program as xterm.js sends it when not
// in that mode. A key's own text xterm.js has sent already.
function take_text_input(term, entry) {
	let key_down = false;
	entry.addEventListener('keydown', () => { key_down = true; }, true);
	entry.addEventListener('keyup', () => { key_down = false; }, true);
	entry.addEventListener('input', event => {
		if (term.options.screenReaderMode && event.data &&
		    event.inputType == 'insertText' &&
		    (!event.composed || !key_down))
			term.input(event.data, true);
	});
}

// Says what the program writes, through a live region of the page's own:
// each text once, in order, as a node added to the region, whatever the
// keys were and however long the run. The program's output is gathered
// until it waits for input, then said in one piece, and the piece's last
// row (the question being asked) names the entry.
function announcer_of(region, entry) {
	let decoder = null;
	let pending = '';
	const reset = () => {
		decoder = new TextDecoder();
		pending = '';
	};
	const say = text => {
		const piece = document.createElement('p');
		piece.textContent = text;
		region.appendChild(piece);
		// What was said long ago is of no use to a reader; removing it
		// says nothing.
		while (region.childElementCount > 40)
			region.firstElementChild.remove();
	};
	const flush = () => {
		// Control sequences and the row ends go; blank rows too.
		const rows = pending.replace(/\x1b\[[0-9;?]*[A-Za-z]/g, '')
			.split(/\r?\n/).map(row => row.trim()).filter(row => row);
		pending = '';
		if (rows.length == 0)
			return;
		say(rows.join('\n'));
		entry.setAttribute('aria-label', rows[rows.length - 1]);
	};
	// The platform's calls, with the program's output heard.
	const hearing = calls => Object.assign({}, calls, {
		write: (fd, bytes) => {
			pending += decoder.decode(bytes, {stream: true});
			return calls.write(fd, bytes);
		},
		read: (fd, size) => {
			flush();
			return calls.read(fd, size);
		},
		keyByte: timeout => {
			flush();
			return calls.keyByte(timeout);
		},
	});
	reset();
	return {reset, hearing, flush, say};
}

// A guess at the size that fits, from the cell's shape, so that fitting
// seldom has to measure more than once.
function first_size(holder) {
	const size = Math.min(holder.clientWidth / 80 / 0.6,
			      holder.clientHeight / 25 / 1.2 || Infinity);
	return Math.max(4, Math.floor(size * 2) / 2);
}

// The whole 80x25 screen fits its box: as large as the box allows. Cells
// are whole pixels, so the size is tried down from the estimate until the
// screen fits.
function fit(term, holder) {
	const screen = holder.querySelector('.xterm-screen');
	if (!screen || !screen.offsetWidth)
		return;
	const room = holder.clientHeight;
	const scale = Math.min(holder.clientWidth / screen.offsetWidth,
			       room / screen.offsetHeight);
	let size = Math.max(4, Math.floor(term.options.fontSize * scale * 2) / 2);
	if (size != term.options.fontSize)
		term.options.fontSize = size;
	while (size > 4 && (screen.offsetHeight > room ||
			    screen.offsetWidth > holder.clientWidth))
		term.options.fontSize = size -= 0.5;
}

// xterm.js hands a finished composition (a phone keyboard's word) over a
// moment after it ends; Enter or Backspace pressed in between would cut
// it short, so they wait for it. Returns whether the key waits.
function keys_wait_for_composition(entry, send) {
	let waiting = null;
	entry.addEventListener('compositionend', () => {
		waiting = [];
		// After xterm.js's own hand-over, queued as the event came.
		setTimeout(() => {
			const keys = waiting;
			waiting = null;
			for (const bytes of keys)
				send(bytes);
		});
	});
	return event => {
		const bytes = key_bytes[key_of(event)];
		if (!waiting || !bytes || event.ctrlKey || event.altKey ||
		    event.metaKey)
			return false;
		if (event.type == 'keydown') {
			event.preventDefault();
			waiting.push(bytes);
		}
		return true;
	};
}

// The key an event is for. Some engines name a key only by where it is
// (WebKitGTK gives Shift+Tab as key "Unidentified", code "Tab"); a letter
// by where it is when a layout's key names no Latin letter.
function key_of(event) {
	const key = event.key || '';
	if (key && key != 'Unidentified')
		return key.length == 1 ? key.toLowerCase() : key;
	const code = event.code || '';
	if (/^Key[A-Z]$/.test(code))
		return code.slice(3).toLowerCase();
	return code == 'NumpadEnter' ? 'Enter' : code;
}

// Keys that belong to the page rather than the program: Tab and Shift+Tab
// move the focus on, at the question too; Ctrl+V pastes; Alt+Left and
// Alt+Right go back and forward; and with text selected the copy keys
// copy it.
function terminal_key(term, event) {
	const key = key_of(event);
	const letter = /^Key[A-Z]$/.test(event.code) ?
		event.code.slice(3).toLowerCase() : key;
	const command = (event.ctrlKey || event.metaKey) && !event.altKey;
	if (key == 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey)
		return false;
	if (command && !event.shiftKey && (letter == 'v' || key == 'v'))
		return false;
	if (event.altKey && !event.ctrlKey && !event.metaKey &&
	    (key == 'ArrowLeft' || key == 'ArrowRight'))
		return false;
	const copy = command && (letter == 'c' || key == 'c');
	if (!copy || !term.hasSelection())
		return true;
	if (event.type == 'keydown') {
		event.preventDefault();
		copy_text(term.getSelection());
	}
	return false;
}

// Through the copy command, which works on any address; the clipboard's
// own call wants a secure one.
function copy_text(text) {
	const put = event => {
		event.clipboardData.setData('text/plain', text);
		event.preventDefault();
	};
	document.addEventListener('copy', put, true);
	let copied = false;
	try {
		copied = document.execCommand('copy');
	} catch (e) {
		copied = false;
	}
	document.removeEventListener('copy', put, true);
	if (!copied && navigator.clipboard)
		navigator.clipboard.writeText(text).catch(() => {});
}

// The display shows, large, the rows after the opening lines down to the
// cursor's: the prompts with what was typed, the results and the question.
function show_display(term, display) {
	let pending = false;
	const draw = () => {
		pending = false;
		// From the start of what the terminal keeps, rows that
		// scrolled off the screen too.
		const buffer = term.buffer.active;
		const rows = [];
		for (let y = 0; y < buffer.length; ++y)
			rows.push(buffer.getLine(y).translateToString(true).trim());
		let last = buffer.baseY + buffer.cursorY;
		for (let y = last + 1; y < rows.length; ++y)
			if (rows[y])
				last = y;
		let y = 0;
		while (y <= last && !rows[y])
			++y;
		while (y <= last && rows[y])
			++y;
		display.textContent = rows.slice(y, last + 1)
			.filter(row => row).join('\n');
		display.scrollTop = display.scrollHeight;
	};
	term.onWriteParsed(() => {
		if (!pending)
			requestAnimationFrame(draw);
		pending = true;
	});
}

})();
