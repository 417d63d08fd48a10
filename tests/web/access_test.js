// The page as brewers meet it away from a desk: on phones and tablets
// (puppeteer's device emulation), typed through the text-input paths a
// phone's keyboard takes (CDP's insertText and IME composition), tapped on
// the page's own keys, by keyboard alone, with a screen reader, and checked
// by axe-core. Whole screens as the Linux tests expect them.
//
// usage: node access_test.js SITE_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const {KnownDevices} = require('puppeteer-core');
const {Session, Failure, main, show, wait_ms} = require('./browser_test.js');
const texts = require('./texts.js');

const site = path.resolve(process.argv[2]);

const devices = {
	'phone upright': KnownDevices['Pixel 5'],
	'phone sideways': KnownDevices['Pixel 5 landscape'],
	'small phone upright': KnownDevices['iPhone 13 Mini'],
	'tablet': KnownDevices['iPad Mini'],
	'320x640': {
		userAgent: KnownDevices['Pixel 5'].userAgent,
		viewport: {width: 320, height: 640, deviceScaleFactor: 2,
			   isMobile: true, hasTouch: true, isLandscape: false},
	},
};

function check(ok, what) {
	if (!ok)
		throw new Failure(what);
}

const bounded = {timeout: wait_ms};

// The ways an entry reaches the terminal, each ending with Enter; y and n
// at the question likewise, without Enter.
const typists = {
	'insertText': async (session, text, enter) => {
		const client = await session.client();
		await client.send('Input.insertText', {text});
		if (enter)
			await session.page.keyboard.press('Enter');
	},
	'IME composition': async (session, text, enter) => {
		const client = await session.client();
		for (let n = 1; n <= text.length; ++n)
			await client.send('Input.imeSetComposition', {
				text: text.slice(0, n), selectionStart: n,
				selectionEnd: n});
		await client.send('Input.insertText', {text});
		if (enter)
			await session.page.keyboard.press('Enter');
	},
	'taps': async (session, text, enter) => {
		const keys = text.split('').concat(enter ? ['Enter'] : []);
		for (const key of keys)
			await tap(session.page, `#keys [data-key="${key}"]`);
	},
};

async function tap(page, selector) {
	const box = await (await page.waitForSelector(selector, bounded))
		.boundingBox();
	check(box, `${selector} is not shown`);
	await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

Session.prototype.client = async function () {
	if (!this.cdp)
		this.cdp = await this.page.createCDPSession();
	return this.cdp;
};

// The terminal's line of its cursor, counted from the first line it ever
// showed: it grows as the screen scrolls.
const cursor_line = () => {
	const buffer = calculatorTerminal.buffer.active;
	return buffer.baseY + buffer.cursorY;
};

// A pass typed the given way, as type_entries and run_pass type it.
async function typed_pass(session, typist, entries, answer) {
	for (const entry of entries) {
		const rows = await session.wait_until(
			r => texts.waiting_prompt(r) >= 0, 'a prompt');
		const row = texts.waiting_prompt(rows);
		const prompt = rows[row];
		const line = await session.page.evaluate(cursor_line);
		await typist(session, entry, true);
		// The echo, or the program gone on past it: on a full screen
		// a refused entry scrolls to the same screen as before.
		const deadline = Date.now() + wait_ms;
		while ((await session.screen())[row] != prompt + entry &&
		       await session.page.evaluate(cursor_line) <= line) {
			if (Date.now() > deadline)
				throw new Failure(`waited for the echo of ${entry}` +
					'; screen:\n' + show(await session.screen()));
			await new Promise(r => setTimeout(r, 15));
		}
	}
	await session.wait_for_text('(y or n)? ');
	await typist(session, answer, false);
}

// What the eye sees: the terminal's box, the display's text and size,
// the page's own keys and whether anything scrolls sideways.
function layout() {
	const box = e => e && e.getBoundingClientRect();
	const screen = box(document.querySelector('.xterm-screen'));
	const display = document.getElementById('display');
	const shown = getComputedStyle(display).display != 'none';
	return {
		width: innerWidth, height: innerHeight,
		screen: {left: screen.left, right: screen.right,
			 top: screen.top, bottom: screen.bottom},
		rows: document.querySelectorAll('.xterm-rows > div').length,
		font: calculatorTerminal.options.fontSize,
		sideways: document.documentElement.scrollWidth > innerWidth,
		display: shown && {
			text: display.textContent,
			font: parseFloat(getComputedStyle(display).fontSize),
			bottom: display.scrollHeight - display.scrollTop -
				display.clientHeight,
			top: display.scrollTop,
			sideways: display.scrollWidth > display.clientWidth,
			inside: box(display).bottom <= innerHeight + 0.5,
		},
		keys: [...document.querySelectorAll('#keys button')]
			.map(b => ({name: b.getAttribute('aria-label') ||
					  b.textContent,
				    width: box(b).width, height: box(b).height,
				    bottom: box(b).bottom, right: box(b).right})),
	};
}

const cases = [];
function test(name, body) { cases.push({name, body}); }

test('a whole pass typed each way, on phones and a tablet', async (open, page) => {
	const names = Object.keys(devices);
	let turn = 0;
	for (const [how, typist] of Object.entries(typists))
		for (const example of texts.examples) {
			const device = names[turn++ % names.length];
			await page.emulate(devices[device]);
			const session = await open('?' + example.program);
			try {
				await typed_pass(session, typist, example.entries,
						 'n');
				await session.expect_screen(example.screen.concat(
					texts.end_row(example.program, 0)));
			} catch (e) {
				const focus = await page.evaluate(() =>
					`${document.activeElement.className}, ` +
					`page focused: ${document.hasFocus()}`);
				throw new Failure(`${example.program} by ${how} ` +
						  `on ${device} (focus ${focus}): ` +
						  e.message);
			}
		}
});

// Phones either way up, from a 280px fold to a large phone, one with its
// keyboard open, and a desktop window at 200 % zoom.
const phone = (width, height) => ({
	userAgent: KnownDevices['Pixel 5'].userAgent,
	viewport: {width, height, deviceScaleFactor: 2, isMobile: true,
		   hasTouch: true, isLandscape: width > height},
});
const sizes = {
	...devices,
	'fold upright': phone(280, 653), 'fold sideways': phone(653, 280),
	'SE upright': phone(375, 667), 'SE sideways': phone(667, 375),
	'large upright': phone(412, 915), 'large sideways': phone(915, 412),
	'phone keyboard open': phone(360, 400),
	'desktop at 200 %': {userAgent: '', viewport: {width: 640, height: 400,
		deviceScaleFactor: 2, isMobile: false, hasTouch: false}},
};

test('at every size the pass is read at 16px or more, in view', async (open, page) => {
	const wanted = ['Enter the desired IBU: 20',
			'Enter the total water volume in Gallons: 5',
			'Enter the Hopp Alpha rating: 5',
			'Enter the Boil Time in minutes (15,30,45,60): 60',
			'Your must use * 0.99 * ounces of hopps alpha rating 5.00',
			'and boil for 60.00 minutes to get an IBU rating of 20.0.',
			'Would you like to do another (y or n)?'];
	for (const [device, emulation] of Object.entries(sizes)) {
		await page.emulate(emulation);
		const session = await open('?hopweight');
		const typist = emulation.viewport.hasTouch ? typists.taps :
			typists.insertText;
		await typed_pass(session, typist, ['20', '5', '5', '60'], '');
		await page.waitForFunction(() => document.getElementById(
			'display').textContent.includes('(y or n)?') ||
			calculatorTerminal.options.fontSize >= 16, bounded)
			.catch(() => {});
		const seen = await page.evaluate(layout);
		const where = `${device}: ${JSON.stringify(seen)}`;
		check(seen.rows == 25 && seen.screen.left >= 0 &&
		      seen.screen.top >= 0 && seen.screen.right <= seen.width &&
		      seen.screen.bottom <= seen.height && !seen.sideways,
		      `the screen does not fit, ${where}`);
		if (emulation.viewport.hasTouch)
			check(seen.keys.length == 15 && seen.keys.every(k =>
				k.width >= 44 && k.height >= 44 &&
				k.bottom <= seen.height && k.right <= seen.width),
			      `the keys are not all in view, ${where}`);
		if (seen.font >= 16)
			continue;
		// With the phone keyboard open the display keeps to its end,
		// the question.
		const whole = device != 'phone keyboard open';
		const d = seen.display;
		check(d && d.font >= 16 && !d.sideways && d.inside &&
		      d.bottom < 2 && (d.top < 2 || !whole),
		      `the pass is not in view at 16px or more, ${where}`);
		const lines = d.text.split('\n');
		for (const text of wanted)
			check(lines.includes(text),
			      `the display lacks ${text}, ${where}`);
		check(!d.text.includes('Quillbarrow'),
		      `the display shows the opening lines, ${where}`);
	}
	// A pass longer than the screen is all in the display still.
	await page.emulate(devices['phone upright']);
	const session = await open('?hopweight');
	await typed_pass(session, typists.taps, ['20', '5', '5'].concat(
		Array(8).fill('20'), '60'), '');
	await page.waitForFunction(question => document.getElementById(
		'display').textContent.includes(question), bounded, wanted[6])
		.catch(() => {});
	const text = await page.$eval('#display', e => e.textContent);
	check(text.startsWith(wanted[0]) && text.includes(wanted[6]),
	      `a long pass's display: ${text}`);
});

test('the keys have names and the phone keyboard fits the question', async (open, page) => {
	await page.emulate(devices['phone upright']);
	const session = await open('?abvcalc');
	const entry = () => page.$eval('.xterm-helper-textarea', e => ({
		inputmode: e.getAttribute('inputmode'),
		enterkeyhint: e.getAttribute('enterkeyhint'),
		autocapitalize: e.getAttribute('autocapitalize'),
		autocorrect: e.getAttribute('autocorrect'),
		spellcheck: e.spellcheck,
	}));
	const expect_keyboard = async (mode, where) => {
		const seen = await entry();
		check(seen.inputmode == mode && seen.enterkeyhint &&
		      seen.autocapitalize == 'off' &&
		      seen.autocorrect == 'off' && !seen.spellcheck,
		      `${where}: ${JSON.stringify(seen)}`);
	};
	await session.wait_for_text('gravity: ');
	await expect_keyboard('decimal', 'at a number prompt');
	const names = (await page.evaluate(layout)).keys.map(k => k.name);
	check(JSON.stringify(names) == JSON.stringify(['7', '8', '9',
		'Backspace', '4', '5', '6', 'yes', '1', '2', '3', 'no', '0',
		'.', 'Enter']), `the keys' names: ${names}`);
	// Backspace taken as the physical key takes it.
	await typists.taps(session, '1.09', false);
	await session.wait_for_text('gravity: 1.09');
	await tap(page, '#keys [data-key="Backspace"]');
	await typists.taps(session, '50', true);
	await typed_pass(session, typists.taps, ['1.010'], '');
	await expect_keyboard('text', 'at the question');
	await tap(page, '#keys [data-key="y"]');
	await session.expect_screen(texts.fresh_abvcalc_pass);
	await expect_keyboard('decimal', 'at the next pass');
	await typed_pass(session, typists.taps, ['1.050', '1.010'], 'n');
	await session.expect_screen(texts.abvcalc_screen('1.050', '1.010',
		'5.25', '4.20').concat(texts.end_row('abvcalc', 0)));
	await expect_keyboard('text', 'once the run has ended');
});

// Where the keyboard's focus is, and whether it shows.
function focused() {
	const e = document.activeElement;
	const shown = e.closest('#terminal') || e;
	const style = getComputedStyle(shown);
	return {
		what: e.closest('#terminal') ? 'terminal' :
			e.id || e.textContent || e.tagName,
		outline: style.outlineStyle != 'none' &&
			 parseFloat(style.outlineWidth) >= 2,
	};
}

test('Tab and Shift+Tab leave the terminal and come back', async (open, page) => {
	const session = await open('?abvcalc');
	await session.wait_for_text('gravity: ');
	await session.type('1.0');
	const expect_focus = async (what, where) => {
		const seen = await page.evaluate(focused);
		check(seen.what == what && seen.outline,
		      `${where}: ${JSON.stringify(seen)}`);
	};
	await expect_focus('terminal', 'at the start');
	await session.press('Tab', 'Shift');
	await expect_focus('screen-reader', 'after Shift+Tab');
	await session.press('Tab', 'Shift');
	await expect_focus('All calculators', 'after Shift+Tab twice');
	await session.press('Tab');
	await session.press('Tab');
	await expect_focus('terminal', 'after Tab twice');
	await session.type('50\r');
	await session.type_entries(['1.010']);
	await session.wait_for_text('(y or n)? ');
	// At the question too Tab moves on and answers nothing.
	await session.press('Tab', 'Shift');
	await expect_focus('screen-reader', 'at the question');
	await session.press('Tab');
	await session.expect_screen(texts.abvcalc_screen('1.050', '1.010',
		'5.25', '4.20', '').slice(0, 14));
	await session.type('n');
	await session.expect_screen(texts.abvcalc_screen('1.050', '1.010',
		'5.25', '4.20').concat(texts.end_row('abvcalc', 0)));
});

// Drags the mouse over the text on the screen, as a brewer selects it.
async function select(page, text) {
	const at = await page.evaluate(text => {
		const term = calculatorTerminal;
		const buffer = term.buffer.active;
		const screen = document.querySelector('.xterm-screen')
			.getBoundingClientRect();
		const width = screen.width / term.cols;
		const height = screen.height / term.rows;
		for (let y = 0; y < term.rows; ++y) {
			const x = buffer.getLine(y).translateToString().indexOf(text);
			if (x >= 0)
				return {from: screen.left + (x + 0.2) * width,
					to: screen.left + (x + text.length - 0.2) * width,
					y: screen.top + (y + 0.5) * height};
		}
		return null;
	}, text);
	check(at, `no ${text} on the screen`);
	await page.mouse.move(at.from, at.y);
	await page.mouse.down();
	await page.mouse.move(at.to, at.y, {steps: 5});
	await page.mouse.up();
}

test('with text selected Ctrl-C copies it and types nothing', async (open, page) => {
	await page.browserContext().overridePermissions(open.url.slice(0, -1),
		['clipboard-read', 'clipboard-write']);
	const session = await open('?abvcalc');
	await session.run_pass(['1.050', '1.010'], '');
	const waiting = texts.abvcalc_screen('1.050', '1.010', '5.25', '4.20',
					     '').slice(0, 14);
	const clipboard = () => page.evaluate(() =>
		navigator.clipboard.readText());
	for (const [text, modifiers] of [
		['Your beer has * 5.25 *', ['Control']],
		['4.20', ['Control', 'Shift']]]) {
		await select(page, text);
		for (const key of modifiers)
			await page.keyboard.down(key);
		await page.keyboard.press('KeyC');
		for (const key of modifiers.reverse())
			await page.keyboard.up(key);
		await page.waitForFunction(want => navigator.clipboard.readText()
			.then(got => got == want), bounded, text)
			.catch(async () => {
				throw new Failure(`copied ${JSON.stringify(
					await clipboard())}, not ${text}`);
			});
		await session.expect_screen(waiting);
	}
	// On the ended screen as well; the end row stays.
	await session.type('n');
	const ended = texts.abvcalc_screen('1.050', '1.010', '5.25', '4.20')
		.concat(texts.end_row('abvcalc', 0));
	await session.expect_screen(ended);
	await select(page, 'percent alcohol by weight');
	await session.press('KeyC', 'Control');
	await page.waitForFunction(() => navigator.clipboard.readText()
		.then(got => got == 'percent alcohol by weight'), bounded);
	await session.expect_screen(ended);
	// Without a selection Ctrl-C is a key, and a key starts again.
	await page.mouse.click(5, 200);
	await page.evaluate(() => calculatorTerminal.clearSelection());
	await session.press('KeyC', 'Control');
	await session.expect_screen(texts.fresh_abvcalc_pass);
});

test('the page as people expect one: landmarks, titles, focus, install', async (open, page) => {
	await page.emulate(devices['small phone upright']);
	const session = await open('?hopweight');
	// A whole pass, so that the display has rows to scroll.
	await typed_pass(session, typists.taps, ['20', '5', '5', '60'], '');
	const seen = await page.evaluate(() => {
		const shown = e => e.checkVisibility();
		const meta = name => document.querySelector(`meta[name=${name}]`);
		return {
			title: document.title,
			h1: [...document.querySelectorAll('h1')].filter(shown)
				.map(h => h.textContent),
			main: [...document.querySelectorAll('main, [role=main]')]
				.filter(shown).length,
			description: meta('description') &&
				meta('description').content.length,
			theme: meta('theme-color') && meta('theme-color').content,
			touch_icon: !!document.querySelector(
				'link[rel=apple-touch-icon]'),
		};
	});
	const told = 'hopweight: how many ounces of hops give the bitterness';
	check(seen.title.startsWith(told) && seen.h1.length == 1 &&
	      seen.h1[0].startsWith(told) && seen.main == 1 &&
	      seen.description > 50 && seen.theme && seen.touch_icon,
	      JSON.stringify(seen));
	// Tab goes round the page, through nothing hidden.
	const stops = [];
	for (let n = 0; n < 25; ++n) {
		await session.press('Tab');
		stops.push(await page.evaluate(() => {
			const e = document.activeElement;
			return e.closest('[aria-hidden=true]') ?
				`hidden ${e.id || e.className}` : e.tagName;
		}));
	}
	check(!stops.some(stop => stop.startsWith('hidden')),
	      `Tab stops at ${stops}`);
	const manifest = await page.evaluate(() => fetch('manifest.webmanifest')
		.then(r => r.json()));
	const icons = manifest.icons || [];
	const png = (size, purpose) => icons.some(i => i.type == 'image/png' &&
		i.sizes == size && (i.purpose || 'any').includes(purpose));
	check(manifest.id && png('512x512', 'any') && png('512x512', 'maskable'),
	      `manifest: ${JSON.stringify(manifest)}`);
	for (const icon of icons.concat({src: 'apple-touch-icon.png'}))
		check(await page.evaluate(src => fetch(src).then(r => r.ok),
					  icon.src), `${icon.src} is missing`);
});

test('under forced colours the cursor, the end row and the focus ring show', async (open, page) => {
	const client = await page.createCDPSession();
	await client.send('Emulation.setEmulatedMedia',
			  {features: [{name: 'forced-colors', value: 'active'}]});
	const session = await open('?abvcalc');
	const seen = () => page.evaluate(() => {
		const background = e => e && getComputedStyle(e).backgroundColor;
		const rows = [...document.querySelectorAll('.xterm-rows > div')];
		const end = rows.find(r => r.textContent.includes('ended'));
		const terminal = document.getElementById('terminal');
		const ring = getComputedStyle(terminal);
		const outer = terminal.getBoundingClientRect();
		const screen = document.querySelector('.xterm-screen')
			.getBoundingClientRect();
		const width = parseFloat(ring.outlineWidth);
		return {
			cursor: background(document.querySelector('.xterm-cursor')),
			screen: background(document.querySelector('.xterm-viewport')),
			end: background(end && end.querySelector('span')),
			ring: ring.outlineStyle != 'none' && width >= 2 &&
				screen.top >= outer.top + width &&
				screen.bottom <= outer.bottom - width,
		};
	});
	await session.wait_for_text('gravity: ');
	const waiting = await seen();
	await session.run_pass(['1.050', '1.010'], 'n');
	await session.wait_for_text('ended: exit status 0');
	const ended = await seen();
	check(waiting.cursor != waiting.screen && ended.end != ended.screen &&
	      waiting.ring, JSON.stringify({waiting, ended}));
});

test('Ctrl+V pastes, with and without screen reader mode; Alt+Left types nothing', async (open, page) => {
	await page.browserContext().overridePermissions(open.url.slice(0, -1),
		['clipboard-read', 'clipboard-write',
		 'clipboard-sanitized-write']);
	for (const mode of ['off', 'on']) {
		const session = await open('?abvcalc');
		await page.evaluate(mode => localStorage.setItem(
			'quillbarrow-screen-reader', mode), mode);
		await session.open('?abvcalc');
		await session.wait_for_text('gravity: ');
		await page.evaluate(() => navigator.clipboard.writeText('1.050'));
		await page.keyboard.down('Control');
		await page.keyboard.press('KeyV', {commands: ['paste']});
		await page.keyboard.up('Control');
		await session.press('ArrowLeft', 'Alt');
		await session.expect_screen(texts.fresh_abvcalc_pass
			.slice(0, -1).concat(texts.fresh_abvcalc_pass
				.slice(-1)[0] + '1.050'));
	}
});

// What the page's announcer has said, with when, and when each text
// showed on the screen, all from the page's own clock. Only nodes added
// count: a reader that reads additions would say nothing else, and a
// node changed after it was added is a fault.
function listen(wanted) {
	const region = document.getElementById('announcer');
	// Said before listening began.
	window.heard = [...region.children].map(node => ({
		text: node.textContent + '\n', at: performance.now()}));
	window.shown = {};
	new MutationObserver(records => {
		for (const record of records) {
			if (record.type == 'characterData')
				heard.push({text: '(changed) ', at: performance.now()});
			for (const node of record.addedNodes)
				heard.push({text: node.textContent + '\n',
					    at: performance.now()});
		}
	}).observe(region, {subtree: true, childList: true,
			    characterData: true});
	const look = () => {
		const buffer = calculatorTerminal.buffer.active;
		for (let y = 0; y < calculatorTerminal.rows; ++y) {
			const row = buffer.getLine(y).translateToString();
			for (const text of wanted)
				if (row.includes(text) && !(text in shown))
					shown[text] = performance.now();
		}
		requestAnimationFrame(look);
	};
	look();
}

// The rows a reader should hear of a screen: what the program wrote,
// without the entries and the answer the terminal echoed, blank rows
// left out.
function written_rows(screen, typed) {
	const rows = [];
	let next = 0;
	for (let row of screen) {
		if (next < typed.length && /[:?] $/.test(
			row.slice(0, row.length - typed[next].length)) &&
		    row.endsWith(typed[next]))
			row = row.slice(0, row.length - typed[next++].length);
		if (row.trim())
			rows.push(row.trim());
	}
	return rows;
}

test('in screen reader mode a phone keyboard, IME and taps reach the program, and a reader hears all it writes once, in order', async (open, page) => {
	await page.emulate(devices['phone upright']);
	const session = await open('?hopweight');
	await page.evaluate(() => localStorage.setItem(
		'quillbarrow-screen-reader', 'on'));
	await session.open('?hopweight');
	await page.waitForSelector('#announcer', bounded);
	await page.evaluate(listen, []);
	const entries = ['20', '5', '5', '60'];
	const expected = [];
	const ways = [['insertText', 'y'], ['IME composition', 'y'],
		      ['taps', 'n']];
	const question = rows => rows.findIndex(r => r.includes('(y or n)? '));
	const name = () => page.$eval('.xterm-helper-textarea', e =>
		e.getAttribute('aria-label'));
	for (const [how, answer] of ways) {
		await typed_pass(session, typists[how], entries, '');
		const screen = await session.wait_for_text('(y or n)? ');
		expected.push(...written_rows(screen.slice(0,
			question(screen) + 1), entries));
		await page.waitForFunction(() => document.querySelector(
			'.xterm-helper-textarea').getAttribute('aria-label')
			.includes('(y or n)?'), bounded).catch(() => {});
		check(await name() == expected[expected.length - 1],
		      `the entry is named ${await name()} at the question`);
		await typists[how](session, answer, false);
	}
	const ended = await session.wait_for_text('ended: exit status 0');
	expected.push(...written_rows(ended.slice(question(ended) + 1), []));
	check(await name() == texts.end_row('hopweight', 0),
	      `the entry is named ${await name()} once the run has ended`);
	const said = () => page.evaluate(() =>
		heard.map(h => h.text).join('').split('\n').filter(r => r));
	await page.waitForFunction(count => heard.map(h => h.text).join('')
		.split('\n').filter(r => r).length >= count, bounded,
		expected.length).catch(() => {});
	const heard = await said();
	check(JSON.stringify(heard) == JSON.stringify(expected),
	      `heard:\n${heard.join('\n')}\nnot:\n${expected.join('\n')}`);
});

test('screen reader mode is remembered and says each text once', async (open, page) => {
	const session = await open('?abvcalc');
	await session.wait_for_text('gravity: ');
	check(!await page.$eval('#screen-reader', e => e.checked),
	      'screen reader mode is on at the first visit');
	// By keyboard, before anything is typed.
	await session.press('Tab', 'Shift');
	await session.press('Space');
	check(await page.evaluate(() => calculatorTerminal.options
		.screenReaderMode), 'the box did not turn it on');
	for (const query of ['?abvcalc', '?fgcalc'])
		await session.open(query);
	await session.wait_for_text(': ');
	check(await page.$eval('#screen-reader', e => e.checked) &&
	      await page.evaluate(() => calculatorTerminal.options
		.screenReaderMode), 'the choice was not remembered');

	await session.open('?abvcalc');
	const wanted = ['Enter the starting specific gravity:',
			'Enter the final specific gravity:',
			'Your beer has * 5.25 * percent alcohol by volume',
			'Your beer has * 4.20 * percent alcohol by weight',
			'Would you like to do another (y or n)?'];
	await page.waitForSelector('.live-region', bounded);
	await page.evaluate(listen, wanted);
	await session.run_pass(['1.050', '1.010'], '');
	await page.waitForFunction(wanted => wanted.every(text =>
		heard.map(h => h.text).join('').includes(text) &&
		text in shown), bounded, wanted)
		.catch(() => {});
	const {heard, shown} = await page.evaluate(() => ({heard, shown}));
	const all = heard.map(h => h.text).join('');
	for (const text of wanted) {
		const times = all.split(text).length - 1;
		const said = heard.find(h => h.text.includes(text));
		check(times == 1 && said && text in shown &&
		      Math.abs(said.at - shown[text]) < 1000,
		      `${text}: said ${times} times, ` +
		      `${said && text in shown ? said.at - shown[text] : '?'} ms ` +
		      `after it showed; heard ${JSON.stringify(heard)}`);
	}
	await session.type('n');
});

test('axe-core finds no WCAG 2.1 A or AA fault', async (open, page) => {
	const axe = fs.readFileSync(require.resolve('axe-core/axe.min.js'),
				    'utf8');
	const audit = async where => {
		// The page's policy admits no script of ours; the protocol's
		// own evaluation is not held to it.
		await page.evaluate(axe);
		const found = await page.evaluate(() => axe.run(document, {
			runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'],
		}).then(r => r.violations.map(v => ({id: v.id,
			nodes: v.nodes.map(n => n.target.join(' '))}))));
		check(found.length == 0, `${where}: ${JSON.stringify(found)}`);
	};
	await page.goto(open.url + 'index.html');
	await audit('the chooser');
	for (const device of ['phone upright', 'tablet']) {
		await page.emulate(devices[device]);
		const session = await open('?ibucalc');
		await session.wait_for_text('Gallons: ');
		await audit(`a calculator, ${device}`);
		await page.click('#screen-reader');
		await session.run_pass(['5', '1', '5', '60'], '');
		await audit(`a calculator in screen reader mode, ${device}`);
		await page.click('#screen-reader');
	}
});

test('each calculator says what its entries take', async (open, page) => {
	const point = ['decimal mark is a point', 'comma is not one'];
	const said = {
		abvcalc: ['specific gravity', '1.050'],
		fgcalc: ['specific gravity', '1.050', 'percent by volume'],
		ibucalc: ['US gallons', 'ounces', 'alpha in percent', 'minutes'],
		hopweight: ['IBU', 'US gallons', 'alpha in percent', 'minutes',
			    'ounces'],
	};
	for (const [name, words] of Object.entries(said)) {
		const session = await open('?' + name);
		await session.wait_for_text(': ');
		const text = await page.$eval('#units', e =>
			e.checkVisibility() && !e.closest('#terminal') &&
			e.textContent);
		for (const word of words.concat(point))
			check(text && text.includes(word),
			      `${name} does not say ${word}: ${text}`);
	}
});

test('opened from the disk the page says it must be served', async (open, page) => {
	for (const query of ['', '?abvcalc']) {
		await page.goto('file://' + path.join(site, 'index.html') +
				query);
		await page.waitForSelector('#not-served', {visible: true,
							   ...bounded});
		check(!await page.$('.xterm'), `${query}: a terminal was made`);
	}
});

main(cases);
