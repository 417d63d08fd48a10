#!/bin/sh
# usage: site_zip_test.sh BUILD_WEB
# packaging/site_zip.sh makes a zip of the site with one folder that holds
# the page, the four programs, the service worker and every licence, the
# same byte for byte when made again.
set -eu
build=$1
script=$(dirname "$0")/../../packaging/site_zip.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
zip=$(sh "$script" "$build" "$work/one")
# A file touched since, as a rebuild would, changes nothing.
touch "$build/site/index.html"
again=$(sh "$script" "$build" "$work/two")
cmp -s "$zip" "$again" || { echo "two site zips differ"; exit 1; }
unzip -q "$zip" -d "$work/unpacked"
site=$work/unpacked/quillbarrow-calculators-web
[ "$(ls "$work/unpacked")" = quillbarrow-calculators-web ] ||
	{ echo "the site zip holds: $(ls "$work/unpacked")"; exit 1; }
for file in index.html service-worker.js abvcalc.wasm hopweight.js \
	mono.woff2 \
	LICENSE.txt xterm-LICENSE.txt THIRD-PARTY.txt; do
	[ -s "$site/$file" ] || { echo "the site zip lacks $file"; exit 1; }
done
cmp -s "$site/LICENSE.txt" "$(dirname "$0")/../../LICENSE" ||
	{ echo "the site's LICENSE.txt is not the suite's"; exit 1; }
for project in libboost1.81-dev libfast-float-dev emscripten \
	fonts-dejavu-core; do
	grep -q "^From the copyright file of Debian's package $project:" \
		"$site/THIRD-PARTY.txt" ||
		{ echo "the site's THIRD-PARTY.txt lacks $project"; exit 1; }
done
grep -q "Copyright (c) Microsoft Corporation" "$site/xterm-LICENSE.txt" ||
	{ echo "the site's xterm-LICENSE.txt lacks VS Code's notice"; exit 1; }
grep -q "'LICENSE.txt'" "$site/service-worker.js" ||
	{ echo "the service worker does not keep LICENSE.txt"; exit 1; }
echo "the site zip holds one folder with the site and every licence"
