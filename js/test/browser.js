// Headless Chromium: the installed package in folder, imported by a page
// served from it, through the suite's browser and server.
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const support = new URL('../../tests/web/support/', import.meta.url).pathname;
const { launch } = require(support + 'browser.js');
const { serve } = require(
	new URL('../../web/serve.js', import.meta.url).pathname);

const server = await serve(process.argv[2]);
const browser = await launch();
let failures;
try {
	const page = await browser.newPage();
	// Whatever stops the module from giving a result ends the wait at once.
	const stopped = new Promise((_, reject) => {
		page.on('pageerror', reject);
		page.on('requestfailed', (request) =>
			reject(new Error(`${request.url()} failed`)));
	});
	await page.goto(`${server.url}index.html`);
	await Promise.race([stopped, page.waitForFunction(
		() => window.failures !== undefined, { timeout: 30000 })]);
	failures = await page.evaluate(() => window.failures);
} finally {
	await browser.close();
	server.close();
}
if (failures.length) {
	console.error(failures.join('\n'));
	process.exit(1);
}
console.log('chromium: passed');
