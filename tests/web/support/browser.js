// The browsers the page is tested in, each from Debian and with a fresh
// profile per launch, nothing fetched from the network but the page:
// Chromium headless through puppeteer-core over CDP, Firefox ESR headless
// through puppeteer-core over WebDriver BiDi, and WebKitGTK's MiniBrowser
// under Xvfb through its WebDriver, behind the few calls of puppeteer's
// page that the tests make. WEB_ENGINE names the engine (chromium by
// default). launch({env}) adds to the browser's environment.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const engine = process.env.WEB_ENGINE || 'chromium';

function fresh_profile() {
	return fs.mkdtempSync(path.join(os.tmpdir(), 'calculators-'));
}

function removing(browser, profile) {
	const close = browser.close.bind(browser);
	browser.close = async () => {
		await close();
		fs.rmSync(profile, {recursive: true, force: true});
	};
	return browser;
}

async function chromium(env) {
	const profile = fresh_profile();
	const args = ['--headless', '--disable-gpu', '--disable-quic',
		      '--no-first-run', '--disable-background-networking',
		      '--disable-component-update', '--disable-sync',
		      `--user-data-dir=${profile}`];
	// Chromium's sandbox refuses to run as root.
	if (process.getuid && process.getuid() == 0)
		args.push('--no-sandbox');
	return removing(await puppeteer.launch({
		executablePath: '/usr/bin/chromium',
		headless: true,
		args,
		defaultViewport: {width: 1280, height: 800},
		protocolTimeout: 60000,
		env,
	}), profile);
}

async function firefox(env) {
	// puppeteer-core makes and removes the profile itself.
	const browser = await puppeteer.launch({
		browser: 'firefox',
		executablePath: '/usr/bin/firefox-esr',
		headless: true,
		defaultViewport: {width: 1280, height: 800},
		protocolTimeout: 60000,
		env,
		extraPrefsFirefox: {
			'app.update.enabled': false,
			'browser.shell.checkDefaultBrowser': false,
			'datareporting.policy.dataSubmissionEnabled': false,
			'network.captive-portal-service.enabled': false,
			'browser.safebrowsing.update.enabled': false,
		},
	});
	return browser;
}

const {launch_webkit} = require('./webkit.js');

async function launch({env = {}} = {}) {
	env = {...process.env, ...env};
	switch (engine) {
	case 'chromium': return chromium(env);
	case 'firefox': return firefox(env);
	case 'webkit': return launch_webkit(env);
	}
	throw new Error(`no browser engine ${engine}`);
}

module.exports = {launch, engine};
