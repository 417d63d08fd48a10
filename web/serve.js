// Serves a folder on 127.0.0.1, as a plain static server does: the built
// site for a brewer, compressed as a web host sends it,
//
//     node web/serve.js [site-folder] [port]    (build-web/site, 8000)
//
// and, at a free port, for the tests and the bench, which may leave the
// compression off and take the server offline.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const types = {
	'.html': 'text/html; charset=utf-8',
	'.js': 'text/javascript; charset=utf-8',
	'.css': 'text/css; charset=utf-8',
	'.wasm': 'application/wasm',
	'.svg': 'image/svg+xml',
	'.webmanifest': 'application/manifest+json',
	'.txt': 'text/plain; charset=utf-8',
	'.woff2': 'font/woff2',
	'.png': 'image/png',
};

// Resolves to {url, close(), set_offline(bool)} once it listens.
function serve(folder, {gzip = false, port = 0} = {}) {
	let offline = false;
	// Compressed once per version of a file, as a static host keeps it,
	// so that the compression does not hold back the other responses.
	const compressed = new Map();
	const gzipped = (file, body) => {
		const key = `${file}:${fs.statSync(file).mtimeMs}`;
		if (!compressed.has(key))
			compressed.set(key, zlib.gzipSync(body, {level: 9}));
		return compressed.get(key);
	};
	const server = http.createServer((request, response) => {
		if (offline) {
			request.socket.destroy();
			return;
		}
		let name = decodeURIComponent(new URL(request.url, 'http://x')
			.pathname);
		if (name.endsWith('/'))
			name += 'index.html';
		const file = path.join(folder, path.normalize(name));
		if (!file.startsWith(folder) || !fs.existsSync(file) ||
		    !fs.statSync(file).isFile()) {
			response.writeHead(404);
			response.end();
			return;
		}
		let body = fs.readFileSync(file);
		const headers = {
			'Content-Type': types[path.extname(file)] ||
				'application/octet-stream',
			'Cache-Control': 'no-cache',
		};
		if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'])) {
			body = gzipped(file, body);
			headers['Content-Encoding'] = 'gzip';
		}
		headers['Content-Length'] = body.length;
		response.writeHead(200, headers);
		response.end(body);
	});
	return new Promise(resolve => {
		server.listen(port, '127.0.0.1', () => resolve({
			url: `http://127.0.0.1:${server.address().port}/`,
			close: () => new Promise(done => {
				server.closeAllConnections();
				server.close(done);
			}),
			set_offline: value => { offline = value; },
		}));
	});
}

module.exports = {serve};

if (require.main === module) {
	const folder = path.resolve(process.argv[2] || 'build-web/site');
	const port = Number(process.argv[3] || 8000);
	serve(folder, {gzip: true, port}).then(({url}) =>
		console.log(`Serving ${folder} at ${url} (Ctrl-C ends it)`));
}
