#!/bin/sh
# usage: packaging/release_files.sh DIST [TAG]
# Gathers the downloads of a release in DIST from the tested build folders
# that scripts/check leaves: the Debian packages for amd64 (build), arm64
# (build-aarch64) and armhf (build-armhf), the Windows zip
# (build-windows), the site as a zip (build-web), and SHA256SUMS over
# them all. With TAG (v1.0.0), first checks that it names the version
# that was built.
set -eu
cd "$(dirname "$0")/.."
dist=$1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
if [ -n "${2-}" ] && [ "$2" != "v$version" ]; then
	echo "release_files.sh: the tag $2 is not the version built, $version" >&2
	exit 1
fi
rm -rf "$dist"
mkdir -p "$dist"
dist=$(cd "$dist" && pwd)
packages=$(mktemp -d)
trap 'rm -rf "$packages"' EXIT
for build in build build-aarch64 build-armhf; do
	(cd "$build" && cpack -G DEB -B "$packages/$build" >/dev/null)
	cp "$packages/$build"/*.deb "$dist/"
done
(cd build-windows && cpack -G ZIP -B "$packages/windows" >/dev/null)
cp "$packages/windows"/*.zip "$dist/"
sh packaging/site_zip.sh build-web "$dist" >/dev/null

(cd "$dist" && sha256sum -- *.deb *.zip >SHA256SUMS && sha256sum -c --quiet SHA256SUMS)
expected="SHA256SUMS quillbarrow-calculators-$version-web.zip quillbarrow-calculators-$version-win64.zip quillbarrow-calculators_${version}_amd64.deb quillbarrow-calculators_${version}_arm64.deb quillbarrow-calculators_${version}_armhf.deb"
listed=$(cd "$dist" && LC_ALL=C ls | tr '\n' ' ')
if [ "$listed" != "$expected " ]; then
	echo "release_files.sh: $dist holds $listed" >&2
	exit 1
fi
echo "release files in $dist:"
cat "$dist/SHA256SUMS"
