// The measurements of bench/web.sh.
'use strict';

const path = require('path');
const {serve} = require('../tests/web/support/server.js');
const {launch} = require('../tests/web/support/browser.js');

const site = path.resolve(process.argv[2]);
const runs = Number(process.argv[3]);
const names = ['hopweight', 'ibucalc', 'fgcalc', 'abvcalc'];
const first_text = 'Enter the ';

const median = list => {
	const sorted = [...list].sort((a, b) => a - b);
	return sorted[Math.floor(sorted.length / 2)];
};

// Milliseconds from navigation to the first prompt on the screen, and the
// bytes the page's own requests took on the wire and as files.
async function load(page, url) {
	const client = await page.createCDPSession();
	await client.send('Network.enable');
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
	const started = Date.now();
	await page.goto(url, {waitUntil: 'domcontentloaded'});
	await page.waitForFunction(text => {
		const rows = document.querySelector('.xterm-rows');
		return rows && rows.textContent.includes(text);
	}, {polling: 'raf', timeout: 30000}, first_text);
	const elapsed = Date.now() - started;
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
	console.log('program     cold (ms)  cached (ms)  gzipped (KiB)  plain (KiB)');
	for (const name of names) {
		const cold = [], cached = [];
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
		}
		console.log(`${name.padEnd(10)} ${String(median(cold)).padStart(10)}` +
			    `${String(median(cached)).padStart(13)}` +
			    `${(bytes.wire / 1024).toFixed(1).padStart(15)}` +
			    `${(bytes.plain / 1024).toFixed(1).padStart(13)}`);
	}
	await browser.close();
	await server.close();
}

main();
