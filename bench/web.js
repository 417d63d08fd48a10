// The measurements of bench/web.sh.
'use strict';

const path = require('path');
const {serve} = require('../web/serve.js');
const {launch} = require('../tests/web/support/browser.js');

const site = path.resolve(process.argv[2]);
const runs = Number(process.argv[3]);
// The calculators, as the build that made the site lists them.
const names = require('fs').readFileSync(path.join(site, '..', 'calculators'),
	'utf8').trim().split(' ');
const first_text = 'Enter the ';

const median = list => {
	const sorted = [...list].sort((a, b) => a - b);
	return sorted[Math.floor(sorted.length / 2)];
};

// Notes, by the page's own clock (0 at navigation), when the first prompt
// is put on the screen; the protocol's round trips are not counted.
function watch(text) {
	new MutationObserver((changes, observer) => {
		const rows = document.querySelector('.xterm-rows');
		if (rows && rows.textContent.includes(text)) {
			window.first_prompt_at = performance.now();
			observer.disconnect();
		}
	}).observe(document, {subtree: true, childList: true,
			      characterData: true});
}

// Milliseconds from navigation to the first prompt on the screen, and the
// bytes the page's own requests took on the wire and as files.
async function load(page, url, {slowdown = 1, latency = 0, down = 40e6,
				up = 10e6} = {}) {
	await page.evaluateOnNewDocument(watch, first_text);
	const client = await page.createCDPSession();
	await client.send('Network.enable');
	await client.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
	if (latency)
		await client.send('Network.emulateNetworkConditions', {
			offline: false, latency,
			downloadThroughput: down / 8, uploadThroughput: up / 8});
	const sizes = new Map();
	client.on('Network.responseReceived', e => {
		// The service worker's store of the whole site is not this
		// calculator's load.
		if (e.response.fromServiceWorker || e.type == 'Other')
			return;
		sizes.set(e.requestId, {plain: 0, wire: 0});
	});
	client.on('Network.dataReceived', e => {
		const size = sizes.get(e.requestId);
		if (size)
			size.plain += e.dataLength;
	});
	client.on('Network.loadingFinished', e => {
		const size = sizes.get(e.requestId);
		if (size)
			size.wire = e.encodedDataLength;
	});
	await page.goto(url, {waitUntil: 'domcontentloaded'});
	await page.waitForFunction(() => window.first_prompt_at,
				   {timeout: 30000});
	const elapsed = Math.round(await page.evaluate(
		() => window.first_prompt_at));
	await page.waitForNetworkIdle({idleTime: 200}).catch(() => {});
	await client.detach();
	let wire = 0, plain = 0;
	for (const size of sizes.values()) {
		wire += size.wire;
		plain += size.plain;
	}
	return {elapsed, wire, plain};
}

async function main() {
	const server = await serve(site, {gzip: true});
	const browser = await launch();
	console.log('program     cold (ms)  cached (ms)  cold, CPU/4 (ms)' +
		    '  cold, 100 ms away (ms)  phone (ms)  gzipped (KiB)' +
		    '  plain (KiB)');
	for (const name of names) {
		const cold = [], cached = [], slow = [], far = [], phone = [];
		let bytes;
		for (let run = 0; run < runs; ++run) {
			const context = await browser.createBrowserContext();
			const page = await context.newPage();
			const first = await load(page, `${server.url}index.html?${name}`);
			cold.push(first.elapsed);
			bytes = bytes || first;
			cached.push((await load(page,
				`${server.url}index.html?${name}`)).elapsed);
			await context.close();
			// A slow phone's CPU, as CDP emulates it: four times
			// slower; a server 100 ms away at 40 Mbit/s; and both a
			// phone's: that CPU on Lighthouse's slow 4G (150 ms,
			// 1.6 Mbit/s down, 750 kbit/s up).
			for (const [times, conditions] of [[slow, {slowdown: 4}],
				[far, {latency: 100}],
				[phone, {slowdown: 4, latency: 150, down: 1.6384e6,
					 up: 0.75e6}]]) {
				const other = await browser.createBrowserContext();
				times.push((await load(await other.newPage(),
					`${server.url}index.html?${name}`,
					conditions)).elapsed);
				await other.close();
			}
		}
		console.log(`${name.padEnd(10)} ${String(median(cold)).padStart(10)}` +
			    `${String(median(cached)).padStart(13)}` +
			    `${String(median(slow)).padStart(18)}` +
			    `${String(median(far)).padStart(24)}` +
			    `${String(median(phone)).padStart(12)}` +
			    `${(bytes.wire / 1024).toFixed(1).padStart(15)}` +
			    `${(bytes.plain / 1024).toFixed(1).padStart(13)}`);
	}
	await browser.close();
	await server.close();
}

main();
