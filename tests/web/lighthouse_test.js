// Lighthouse's audits of the chooser and a calculator, as a phone gets
// them from a compressing server: accessibility, best practices and SEO
// must score 100. Performance hangs on the machine's load, so it is only
// said here; bench/web.sh and docs/benchmarks.md measure the speed.
//
// usage: node lighthouse_test.js SITE_DIR
'use strict';

const child_process = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {serve} = require('../../web/serve.js');

const site = path.resolve(process.argv[2]);
const run = require('util').promisify(child_process.execFile);
const lighthouse = path.join(__dirname, '../../node_modules/.bin/lighthouse');

async function main() {
	const server = await serve(site, {gzip: true});
	const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lighthouse-'));
	let failed = 0;
	try {
		for (const query of ['', '?hopweight']) {
			const report = path.join(folder, 'report.json');
			const flags = ['--headless', '--disable-gpu'];
			if (process.getuid && process.getuid() == 0)
				flags.push('--no-sandbox');
			// Not a synchronous call: the server answers from here.
			await run(process.execPath, [lighthouse,
				server.url + 'index.html' + query, '--quiet',
				'--output=json', `--output-path=${report}`,
				`--chrome-flags=${flags.join(' ')}`],
				{env: {...process.env, CHROME_PATH: '/usr/bin/chromium'},
				 timeout: 120000});
			const {categories, audits} = JSON.parse(
				fs.readFileSync(report, 'utf8'));
			const scores = Object.fromEntries(Object.entries(categories)
				.map(([name, c]) => [name, Math.round(c.score * 100)]));
			const low = ['accessibility', 'best-practices', 'seo']
				.filter(name => scores[name] != 100);
			const faults = Object.entries(audits).filter(([, a]) =>
				a.score === 0 && a.scoreDisplayMode == 'binary')
				.map(([id]) => id);
			const where = query || 'the chooser';
			console.log(`${low.length ? 'FAIL' : 'ok  '} ${where}: ` +
				    JSON.stringify(scores) +
				    (low.length ? ` failing ${faults}` : ''));
			failed += low.length > 0;
		}
	} finally {
		fs.rmSync(folder, {recursive: true, force: true});
		await server.close();
	}
	process.exit(failed ? 1 : 0);
}

main();
