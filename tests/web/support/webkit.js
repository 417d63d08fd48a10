// WebKitGTK's MiniBrowser, driven through its WebDriver (classic WebDriver
// over HTTP) under an Xvfb server of its own, behind the calls of
// puppeteer's browser and page that the browser tests make: a browser
// context is a WebDriver session (a MiniBrowser of its own), a page its
// window.
//
// Limits of the engine and its driver, which the tests name where they
// meet them: no touch screen, phone viewport or device emulation, no CDP
// (insertText, IME composition), and no console: errors are heard from
// the page's own error and unhandledrejection events, from when each page
// has loaded on.
'use strict';

const child_process = require('child_process');
const net = require('net');

const minibrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

function free_port() {
	return new Promise((resolve, reject) => {
		const server = net.createServer();
		server.on('error', reject);
		server.listen(0, '127.0.0.1', () => {
			const {port} = server.address();
			server.close(() => resolve(port));
		});
	});
}

// An X server on a display it picks itself, said on descriptor 3.
function start_xvfb() {
	return new Promise((resolve, reject) => {
		const xvfb = child_process.spawn('Xvfb', ['-displayfd', '3',
			'-screen', '0', '1920x1200x24', '-nolisten', 'tcp'],
			{stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
		let said = '';
		xvfb.on('error', reject);
		xvfb.on('exit', code => reject(new Error(`Xvfb ended: ${code}`)));
		xvfb.stdio[3].on('data', data => {
			said += data;
			if (said.includes('\n'))
				resolve({process: xvfb, display: ':' + said.trim()});
		});
	});
}

async function until(what, ready, timeout = 10000) {
	const deadline = Date.now() + timeout;
	for (;;) {
		const value = await ready().catch(() => undefined);
		if (value)
			return value;
		if (Date.now() > deadline)
			throw new Error(`waited for ${what}`);
		await new Promise(r => setTimeout(r, 25));
	}
}

// The driver's endpoint, one JSON call at a time.
function client(base) {
	return async (method, where, body) => {
		const response = await fetch(base + where, {method,
			headers: {'Content-Type': 'application/json'},
			body: body === undefined ? undefined : JSON.stringify(body)});
		const {value} = await response.json();
		if (!response.ok)
			throw new Error(`WebDriver ${method} ${where}: ` +
					`${value.error}: ${value.message}`);
		return value;
	};
}

// puppeteer's names of keys, as WebDriver's key codes.
const special = {
	Enter: '\uE007', Backspace: '\uE003', Tab: '\uE004', Escape: '\uE00C',
	Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', Meta: '\uE03D',
	ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014',
	ArrowDown: '\uE015', Space: ' ', Backslash: '\\',
};

function key_value(key) {
	if (key in special)
		return special[key];
	const letter = /^Key([A-Z])$/.exec(key);
	if (letter)
		return letter[1].toLowerCase();
	const digit = /^Digit([0-9])$/.exec(key);
	return digit ? digit[1] : key;
}

// Heard in the page once it has loaded; read back by errors().
function listen_for_errors() {
	if (window.heardErrors)
		return;
	window.heardErrors = [];
	addEventListener('error', e => heardErrors.push(e.message));
	addEventListener('unhandledrejection', e => {
		if (!e.defaultPrevented)
			heardErrors.push('unhandled rejection: ' +
				(e.reason && e.reason.message || String(e.reason)));
	});
}

class Page {
	constructor(call, session) {
		this.call = (method, where, body) =>
			call(method, `/session/${session}${where}`, body);
		this.listeners = {pageerror: [], console: []};
		this.keyboard = {
			type: text => this.keys([...text].flatMap(c => {
				const value = c == '\r' || c == '\n' ?
					special.Enter : c;
				return [{type: 'keyDown', value},
					{type: 'keyUp', value}];
			})),
			press: key => this.keys([
				{type: 'keyDown', value: key_value(key)},
				{type: 'keyUp', value: key_value(key)}]),
			down: key => this.keys([{type: 'keyDown',
						 value: key_value(key)}]),
			up: key => this.keys([{type: 'keyUp',
					       value: key_value(key)}]),
		};
	}

	on(event, listener) { this.listeners[event].push(listener); }

	keys(actions) {
		return this.call('POST', '/actions', {actions: [
			{type: 'key', id: 'keyboard', actions}]});
	}

	// Errors the page heard since it loaded, passed to the listeners.
	async heard_errors() {
		const heard = await this.call('POST', '/execute/sync', {
			script: 'const h = window.heardErrors || []; ' +
				'window.heardErrors = []; return h;', args: []})
			.catch(() => []);
		for (const message of heard)
			for (const listener of this.listeners.pageerror)
				listener(new Error(message));
	}

	async goto(url) {
		await this.heard_errors();
		await this.call('POST', '/url', {url});
		await this.settle();
	}

	async settle() {
		await until('the page to load', () => this.evaluate(() =>
			document.readyState == 'complete'));
		await this.evaluate(listen_for_errors);
	}

	// As puppeteer's: the function's value, promises awaited.
	evaluate(fn, ...args) {
		return this.run(`(${fn})(...a)`, args);
	}

	// The value of source, with its arguments as a. (Written into the
	// driver's script: the page's policy forbids eval.)
	async run(source, args) {
		const result = await this.call('POST', '/execute/async', {
			script: 'const done = arguments[arguments.length - 1]; ' +
				'const a = [...arguments].slice(0, -1); ' +
				`Promise.resolve().then(() => ${source}).then(` +
				'v => done({value: v === undefined ? null : v}), ' +
				'e => done({error: String(e && e.stack || e)}));',
			args});
		if (result.error)
			throw new Error(result.error);
		return result.value;
	}

	$$eval(selector, fn) {
		return this.run(`(${fn})([...document.querySelectorAll(a[0])])`,
				[selector]);
	}

	click(selector) {
		this.clicked = (async () => {
			const element = await this.call('POST', '/element',
				{using: 'css selector', value: selector});
			await this.call('POST', '/element/' +
				Object.values(element)[0] + '/click', {});
		})();
		return this.clicked;
	}

	// After the click that starts it, whose call waits for it to begin:
	// no script may be left waiting in the page it leaves.
	async waitForNavigation() {
		await new Promise(r => setTimeout(r));
		await this.clicked;
		await this.settle();
	}

	waitForFunction(fn, {timeout = 10000} = {}, ...args) {
		return until('a condition in the page',
			     () => this.evaluate(fn, ...args), timeout);
	}

	// The window is sized so that the page gets the viewport asked for.
	async setViewport({width, height}) {
		for (let tries = 0; tries < 3; ++tries) {
			const inner = await this.evaluate(() =>
				[innerWidth, innerHeight]);
			if (inner[0] == width && inner[1] == height)
				return;
			const rect = await this.call('GET', '/window/rect');
			await this.call('POST', '/window/rect', {
				width: rect.width + width - inner[0],
				height: rect.height + height - inner[1]});
		}
	}

	async screenshot({path}) {
		const png = await this.call('GET', '/screenshot');
		require('fs').writeFileSync(path, Buffer.from(png, 'base64'));
	}
}

async function launch_webkit(env) {
	const xvfb = await start_xvfb();
	const port = await free_port();
	env = {...env, DISPLAY: xvfb.display};
	// As root (CI's container) WebKit's sandbox, which needs user
	// namespaces that a container's seccomp profile refuses, is left
	// off, as Chromium's is.
	if (process.getuid && process.getuid() == 0)
		env.WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS = '1';
	const driver = child_process.spawn('WebKitWebDriver',
		[`--port=${port}`], {stdio: 'ignore', env});
	const call = client(`http://127.0.0.1:${port}`);
	await until('WebKitWebDriver', () => call('GET', '/status')
		.then(status => status.ready));
	const sessions = new Set();
	const context = async () => {
		const {sessionId} = await call('POST', '/session', {
			capabilities: {alwaysMatch: {
				'webkitgtk:browserOptions': {binary: minibrowser,
					args: ['--automation']},
			}}});
		sessions.add(sessionId);
		// A script cut off by a navigation fails soon, to be tried
		// again in the page that follows.
		await call('POST', `/session/${sessionId}/timeouts`,
			   {script: 5000});
		const page = new Page(call, sessionId);
		await page.setViewport({width: 1280, height: 800});
		return {
			newPage: async () => page,
			close: async () => {
				sessions.delete(sessionId);
				await call('DELETE', `/session/${sessionId}`)
					.catch(() => {});
			},
		};
	};
	return {
		createBrowserContext: context,
		close: async () => {
			for (const session of sessions)
				await call('DELETE', `/session/${session}`)
					.catch(() => {});
			driver.kill();
			xvfb.process.removeAllListeners('exit');
			xvfb.process.kill();
		},
	};
}

module.exports = {launch_webkit};
