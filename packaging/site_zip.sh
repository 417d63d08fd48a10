#!/bin/sh
# usage: packaging/site_zip.sh BUILD_WEB OUT_DIR
# Makes OUT_DIR/quillbarrow-calculators-VERSION-web.zip from the site the
# web build laid out, to serve from any web server as it is: one folder,
# quillbarrow-calculators-web, with the page, the programs and the
# licences. Every file gets the mode 644 and the time SOURCE_DATE_EPOCH
# (or the latest changelog entry's), so the zip repeats byte for byte.
# Prints the zip's path.
set -eu
build=$1
out=$2
source=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] && [ -f "$build/site/index.html" ] || {
	echo "site_zip.sh: no web build in $build" >&2
	exit 1
}
epoch=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog \
	-l "$source/packaging/changelog" -S Timestamp)}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=quillbarrow-calculators-web
cp -R "$build/site" "$stage/$folder"
find "$stage/$folder" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
find "$stage/$folder" -exec touch -h -d "@$epoch" {} +
mkdir -p "$out"
zip=$(cd "$out" && pwd)/quillbarrow-calculators-$version-web.zip
rm -f "$zip"
# Sorted, without the extra fields that hold owners and other times.
(cd "$stage" && find "$folder" -type f | LC_ALL=C sort |
	TZ=UTC zip -q -X -D "$zip" -@)
echo "$zip"
