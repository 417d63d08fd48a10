// Debian's Chromium, headless, driven through puppeteer-core: a fresh
// profile for each launch, nothing fetched from the network but the page.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

async function launch() {
	const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'calculators-'));
	const args = ['--headless', '--disable-gpu', '--disable-quic',
		      '--no-first-run', '--disable-background-networking',
		      '--disable-component-update', '--disable-sync',
		      `--user-data-dir=${profile}`];
	// Chromium's sandbox refuses to run as root.
	if (process.getuid && process.getuid() == 0)
		args.push('--no-sandbox');
	const browser = await puppeteer.launch({
		executablePath: '/usr/bin/chromium',
		headless: true,
		args,
		defaultViewport: {width: 1280, height: 800},
		protocolTimeout: 60000,
	});
	const close = browser.close.bind(browser);
	browser.close = async () => {
		await close();
		fs.rmSync(profile, {recursive: true, force: true});
	};
	return browser;
}

module.exports = {launch};
