#!/bin/sh
# The JavaScript package as a user gets it: built, packed, installed from
# its tarball into a fresh folder, its types checked there by tsc --strict,
# and imported there by node and by headless Chromium.
set -eu
js=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

cd "$js"
npm ci --no-audit --no-fund --prefer-offline >/dev/null
npm run --silent build >/dev/null
(cd build/package && npm pack --silent --pack-destination "$work" >/dev/null)

fresh=$work/fresh
mkdir "$fresh"
printf '{"private": true, "type": "module"}\n' >"$fresh/package.json"
cp test/checks.js test/run.js test/index.html test/types.ts \
	../tests/vectors/vectors.tsv "$fresh"
cd "$fresh"
npm install --offline --no-audit --no-fund "$work"/quillbarrow-*.tgz >/dev/null
"$js/node_modules/.bin/tsc" --strict --noEmit --module nodenext \
	--moduleResolution nodenext --target es2022 types.ts
echo "tsc --strict: passed"
node run.js
node "$js/test/browser.js" "$fresh"
