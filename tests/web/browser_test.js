// The site in headless Chromium, served from 127.0.0.1: keys typed into
// xterm.js, whole screens read back from the terminal and compared with
// the screens the Linux tests expect, plus the page's own parts: the end
// row, the chooser, offline use and the screen's size.
//
// usage: node browser_test.js SITE_DIR [SCREENSHOT_DIR]
'use strict';

const child_process = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {serve} = require('../../web/serve.js');
const {launch} = require('./support/browser.js');
const texts = require('./texts.js');

const site = path.resolve(process.argv[2]);
const shots = path.resolve(process.argv[3] || '.');
const wait_ms = 10000;

// Rows as a terminal test reads them: written spaces kept, cells never
// written dropped from the end.
function read_screen() {
	const buffer = window.calculatorTerminal.buffer.active;
	const rows = [];
	for (let y = 0; y < window.calculatorTerminal.rows; ++y) {
		const line = buffer.getLine(buffer.viewportY + y);
		let text = '', gap = '';
		for (let x = 0; x < window.calculatorTerminal.cols; ++x) {
			const chars = line.getCell(x).getChars();
			if (chars == '') {
				gap += ' ';
			} else {
				text += gap + chars;
				gap = '';
			}
		}
		rows.push(text);
	}
	return rows;
}

function show(rows) {
	return rows.map((row, i) => `${String(i + 1).padStart(2)}|${row}`)
		.join('\n');
}

class Failure extends Error {}

// One calculator's page and the keys typed at it.
class Session {
	constructor(page, server) {
		this.page = page;
		this.server = server;
	}

	async open(query) {
		await this.page.goto(this.server.url + 'index.html' + query);
	}

	screen() { return this.page.evaluate(read_screen); }

	// Waits until ready(screen) holds; fails showing the screen if not.
	async wait_until(ready, what) {
		const deadline = Date.now() + wait_ms;
		for (;;) {
			// Between pages there is no screen to read.
			const rows = await this.page.evaluate(read_screen)
				.catch(() => null);
			if (rows && ready(rows))
				return rows;
			if (Date.now() > deadline)
				throw new Failure(`waited for ${what}; screen:\n` +
						  (rows ? show(rows) : '(none)'));
			await new Promise(r => setTimeout(r, 15));
		}
	}

	wait_for_text(text) {
		return this.wait_until(rows => rows.some(r => r.includes(text)),
				       JSON.stringify(text));
	}

	async expect_screen(expected) {
		const wanted = expected.concat(Array(25).fill('')).slice(0, 25);
		const same = rows => rows.every((row, i) => row == wanted[i]);
		try {
			await this.wait_until(same, 'the expected screen');
		} catch (e) {
			throw new Failure(`expected screen:\n${show(wanted)}\n` +
					  e.message);
		}
	}

	type(text) { return this.page.keyboard.type(text); }

	async press(key, modifier) {
		if (modifier)
			await this.page.keyboard.down(modifier);
		await this.page.keyboard.press(key);
		if (modifier)
			await this.page.keyboard.up(modifier);
	}

	// Types each entry and Enter once a prompt waits, and waits for its
	// echo, as the Linux tests do.
	async type_entries(entries) {
		for (const entry of entries) {
			const rows = await this.wait_until(
				r => texts.waiting_prompt(r) >= 0, 'a prompt');
			const row = texts.waiting_prompt(rows);
			const prompt = rows[row];
			await this.type(entry + '\r');
			await this.wait_until(r => r[row] == prompt + entry,
					      `the echo of ${entry}`);
		}
	}

	async run_pass(entries, answer) {
		await this.type_entries(entries);
		await this.wait_for_text('(y or n)? ');
		await this.type(answer);
	}
}

const cases = [];
function test(name, body) { cases.push({name, body}); }

test('the four example passes answered n', async open => {
	for (const example of texts.examples) {
		const session = await open('?' + example.program);
		await session.run_pass(example.entries, 'n');
		await session.expect_screen(example.screen.concat(
			texts.end_row(example.program, 0)));
	}
});

test('y starts a second pass on a fresh screen', async open => {
	const session = await open('?abvcalc');
	await session.run_pass(['1.050', '1.010'], 'y');
	await session.expect_screen(texts.fresh_abvcalc_pass);
	await session.run_pass(['1.030', '1.010'], 'n');
	await session.expect_screen(texts.abvcalc_screen('1.030', '1.010',
		'2.62', '2.10').concat(texts.end_row('abvcalc', 0)));
});

test('Backspace, Ctrl-U and Ctrl-W edit an entry', async open => {
	const session = await open('?abvcalc');
	await session.wait_for_text('gravity: ');
	await session.type('1.0x');
	await session.press('Backspace');
	await session.type('50\r');
	await session.wait_for_text('final specific gravity: ');
	await session.type('9.99 8');
	await session.press('KeyW', 'Control');
	await session.press('KeyU', 'Control');
	// As long as what was erased, which a terminal leaves as spaces.
	await session.type('1.0100\r');
	await session.wait_for_text('(y or n)? ');
	await session.type('n');
	await session.expect_screen(texts.abvcalc_screen('1.050', '1.0100',
		'5.25', '4.20').concat(texts.end_row('abvcalc', 0)));
});

test('several numbers on one row', async open => {
	const session = await open('?ibucalc');
	await session.wait_for_text(': ');
	await session.type('5 1 5 60\r');
	await session.expect_screen(texts.all_four_on_one_row);
});

test('a refused entry', async open => {
	const session = await open('?abvcalc');
	await session.wait_for_text('gravity: ');
	await session.type('abc\r');
	await session.expect_screen(texts.refused_word);
});

test('a boil time refused', async open => {
	const session = await open('?ibucalc');
	await session.type_entries(['5', '1', '5', '20']);
	await session.expect_screen(texts.refused_boil_time('20'));
});

test('the answer as a cursor key and as Ctrl-C', async open => {
	for (const [key, modifier] of [['ArrowUp'], ['KeyC', 'Control']]) {
		const session = await open('?abvcalc');
		await session.run_pass(['1.050', '1.010'], '');
		await session.press(key, modifier);
		await session.expect_screen(texts.abvcalc_screen('1.050',
			'1.010', '5.25', '4.20', '').concat(
			texts.end_row('abvcalc', 0)));
	}
});

test('Shift+Tab and Tab at the question move the focus and answer nothing', async (open, page) => {
	const session = await open('?abvcalc');
	await session.run_pass(['1.050', '1.010'], '');
	const in_terminal = () => page.evaluate(() =>
		!!document.activeElement.closest('#terminal'));
	await session.press('Tab', 'Shift');
	if (await in_terminal())
		throw new Failure('Shift+Tab left the focus in the terminal');
	await session.press('Tab');
	if (!await in_terminal())
		throw new Failure('Tab did not come back to the terminal');
	await session.expect_screen(texts.abvcalc_screen('1.050', '1.010',
		'5.25', '4.20', '').slice(0, 14));
	await session.type('n');
	await session.expect_screen(texts.abvcalc_screen('1.050', '1.010',
		'5.25', '4.20').concat(texts.end_row('abvcalc', 0)));
});

test('Ctrl-D ends the input', async open => {
	const session = await open('?abvcalc');
	await session.type_entries(['1.050']);
	await session.press('KeyD', 'Control');
	await session.expect_screen(texts.ended_at_second_prompt.concat(
		texts.end_row('abvcalc', 0)));
});

test('an arithmetic fault, and a key starts again', async open => {
	const session = await open('?ibucalc');
	await session.wait_for_text(': ');
	await session.type('0 1 5 60\r');
	await session.expect_screen(texts.divide_by_zero.concat(
		texts.end_row('ibucalc', 3)));
	await session.type(' ');
	await session.expect_screen(texts.fresh_ibucalc_pass);
});

test('Ctrl-C and Ctrl-\\ at a number prompt', async open => {
	for (const [key, echo, status] of [['KeyC', '^C', 130],
					   ['Backslash', '^\\', 131]]) {
		const session = await open('?abvcalc');
		await session.wait_for_text('gravity: ');
		await session.type('1.0');
		await session.press(key, 'Control');
		await session.expect_screen(texts.fresh_abvcalc_pass
			.slice(0, -1).concat(
				texts.fresh_abvcalc_pass.slice(-1)[0] + '1.0' + echo,
				texts.end_row('abvcalc', status)));
	}
});

test('the chooser links the calculators of the list', async (open, page) => {
	await page.goto(open.url + 'index.html');
	const links = await page.$$eval('#chooser a', as =>
		as.map(a => [a.getAttribute('href'), a.textContent]));
	const names = process.env.CALCULATORS.split(' ');
	if (JSON.stringify(links) !=
	    JSON.stringify(names.map(n => ['?' + n, n])))
		throw new Failure(`links: ${JSON.stringify(links)}`);
	if (await page.evaluate(() => window.calculatorTerminal !== undefined ||
		performance.getEntriesByType('resource').some(entry =>
			/xterm\.js|calc\.(js|wasm)|weight\.(js|wasm)/.test(entry.name))))
		throw new Failure('the chooser loaded a calculator or its terminal');
	for (const name of names) {
		await page.goto(open.url + 'index.html');
		await Promise.all([page.waitForNavigation(),
				   page.click(`a[href="?${name}"]`)]);
		const session = new Session(page, open.server);
		await session.expect_screen(texts.fresh_pass(name));
	}
});

test('every calculator runs offline after one visit', async (open, page) => {
	const session = await open('?abvcalc');
	await session.wait_for_text('gravity: ');
	await page.evaluate(() => navigator.serviceWorker.ready);
	await page.waitForFunction(() => navigator.serviceWorker.controller,
				   {timeout: wait_ms});
	open.server.set_offline(true);
	try {
		for (const name of ['fgcalc', 'hopweight', 'abvcalc']) {
			await session.open('?' + name);
			await session.expect_screen(texts.fresh_pass(name));
		}
	} finally {
		open.server.set_offline(false);
	}
});

test('all 25 rows show at 1280x800 and 740x360', async (open, page) => {
	for (const [width, height] of [[1280, 800], [740, 360]]) {
		await page.setViewport({width, height});
		const session = await open('?abvcalc');
		await session.run_pass(['1.050', '1.010'], 'n');
		await session.wait_for_text('ended: exit status 0');
		const box = await page.evaluate(() => {
			const rows = document.querySelectorAll('.xterm-rows > div');
			const first = rows[0].getBoundingClientRect();
			const last = rows[rows.length - 1].getBoundingClientRect();
			return {count: rows.length, top: first.top,
				bottom: last.bottom, height: last.height,
				right: document.querySelector('.xterm-screen')
					.getBoundingClientRect().right,
				scrolls: document.documentElement.scrollHeight >
					window.innerHeight};
		});
		const file = path.join(shots, `web-${width}x${height}.png`);
		await page.screenshot({path: file});
		if (box.count != 25 || box.top < 0 || box.bottom > height ||
		    box.right > width || box.height < 8 || box.scrolls)
			throw new Failure(`${width}x${height}: ` +
					  JSON.stringify(box));
	}
});

// A fontconfig setup whose monospace family is the given one, as on a
// device whose fonts differ from the build machine's.
function system_monospace(family, folder) {
	const file = path.join(folder, family.replace(/ /g, '-') + '.conf');
	fs.writeFileSync(file, `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
<include ignore_missing="yes">/etc/fonts/fonts.conf</include>
<alias binding="strong"><family>monospace</family>
<prefer><family>${family}</family></prefer></alias>
</fontconfig>
`);
	const env = {FONTCONFIG_FILE: file};
	const matched = child_process.execFileSync('fc-match', ['-f',
		'%{family}', 'monospace'], {env: {...process.env, ...env}})
		.toString();
	if (!matched.includes(family))
		throw new Failure(`no ${family} here, monospace is ${matched}`);
	return env;
}

test('the screen is the same whatever the system\'s monospace font', async open => {
	const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'fonts-'));
	const seen = {};
	try {
		for (const family of ['Noto Sans Mono', 'DejaVu Sans Mono']) {
			const browser = await launch({
				env: system_monospace(family, folder)});
			try {
				const context = await browser.createBrowserContext();
				const page = await context.newPage();
				seen[family] = [];
				for (const [width, height] of [[1280, 800],
							       [851, 393]]) {
					await page.setViewport({width, height});
					const session = new Session(page, open.server);
					await session.open('?abvcalc');
					await session.wait_for_text('gravity: ');
					seen[family].push(await page.evaluate(() => {
						const box = document.querySelector(
							'.xterm-screen').getBoundingClientRect();
						return [calculatorTerminal.options.fontSize,
							box.width, box.height];
					}));
				}
				await context.close();
			} finally {
				await browser.close();
			}
		}
	} finally {
		fs.rmSync(folder, {recursive: true, force: true});
	}
	const [noto, dejavu] = Object.values(seen);
	if (JSON.stringify(noto) != JSON.stringify(dejavu))
		throw new Failure(`the screen (size, width, height) differs: ` +
				  JSON.stringify(seen));
});

// Runs the cases, each in a fresh context; the other browser tests share it.
async function main(cases) {
	const server = await serve(site);
	const browser = await launch();
	let failed = 0;
	for (const c of cases) {
		const context = await browser.createBrowserContext();
		const page = await context.newPage();
		const errors = [];
		page.on('pageerror', e => errors.push(e.message));
		page.on('console', m => {
			if (m.type() == 'error')
				errors.push(m.text());
		});
		const open = async query => {
			const session = new Session(page, server);
			await session.open(query);
			return session;
		};
		open.url = server.url;
		open.server = server;
		const started = Date.now();
		try {
			await Promise.race([c.body(open, page),
				new Promise((_, reject) => setTimeout(
					() => reject(new Failure('timed out')),
					60000))]);
			// WebKit's driver hears the page's errors only when asked.
			if (page.heard_errors)
				await page.heard_errors();
			if (errors.length)
				throw new Failure('page errors: ' + errors.join('\n'));
			console.log(`ok   ${c.name} (${Date.now() - started} ms)`);
		} catch (e) {
			++failed;
			console.log(`FAIL ${c.name}\n${e.stack || e}`);
		}
		await context.close();
	}
	await browser.close();
	await server.close();
	console.log(`browser: ${cases.length - failed} passed, ${failed} failed`);
	process.exit(failed ? 1 : 0);
}

module.exports = {Session, Failure, main, show, wait_ms};
if (require.main === module)
	main(cases);
