// The page: the chooser, or the calculator named in the query (?abvcalc)
// on an 80x25 terminal. Each run is a fresh instance of the program's
// module; when it ends, a key starts another.
'use strict';

(function () {

const names = ['hopweight', 'ibucalc', 'fgcalc', 'abvcalc'];
const name = location.search.slice(1);

// The glue ends a program by throwing its exit status; that is no error.
window.addEventListener('unhandledrejection', event => {
	if (event.reason && event.reason.name == 'ExitStatus')
		event.preventDefault();
});

// Every page of the site works offline once one has been seen.
function keep_offline() {
	if ('serviceWorker' in navigator)
		navigator.serviceWorker.register('service-worker.js');
}

if (!names.includes(name)) {
	window.addEventListener('load', keep_offline);
	return;
}

document.getElementById('chooser').hidden = true;
document.getElementById('calculator').hidden = false;
document.title = name;

const {LineDiscipline, platform} = calculatorPlatform;
const reader = document.getElementById('screen-reader');
const holder = document.getElementById('terminal');
const term = new Terminal({
	cols: 80,
	rows: 25,
	scrollback: 0,
	fontSize: 16,
	cursorBlink: false,
	screenReaderMode: reader.checked,
});
term.open(holder);
// For scripts that read the screen, such as the tests.
window.calculatorTerminal = term;

// The whole 80x25 screen fits the window: as wide as it allows, never
// taller than it. Cells are whole pixels, so the size is tried down from
// the estimate until the screen fits.
function fit() {
	const screen = holder.querySelector('.xterm-screen');
	if (!screen || !screen.offsetWidth)
		return;
	const scale = Math.min(holder.clientWidth / screen.offsetWidth,
			       holder.clientHeight / screen.offsetHeight);
	let size = Math.floor(term.options.fontSize * scale * 2) / 2;
	term.options.fontSize = size;
	while (size > 6 && (screen.offsetHeight > holder.clientHeight ||
			    screen.offsetWidth > holder.clientWidth))
		term.options.fontSize = size -= 0.5;
}
fit();
window.addEventListener('resize', fit);

reader.addEventListener('change', () => {
	term.options.screenReaderMode = reader.checked;
	term.focus();
});
holder.addEventListener('click', () => term.focus());
term.focus();

let discipline = null;
let running = false;

function start(factory) {
	term.reset();
	discipline = new LineDiscipline({write: bytes => term.write(bytes)},
					name);
	running = true;
	factory({
		platform: platform(discipline),
		onExit: status => {
			running = false;
			discipline.ended(status);
		},
		quit: (status, thrown) => { throw thrown; },
	}).then(() => keep_offline());
}

const script = document.createElement('script');
script.src = name + '.js';
script.onload = () => {
	const factory = window[name + '_module'];
	term.onData(data => {
		if (running)
			discipline.type(data);
		else
			start(factory);
	});
	start(factory);
};
document.body.appendChild(script);

})();
