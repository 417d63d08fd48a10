#!/bin/sh
# usage: packaging/release_files.sh DIST [TAG]
#        packaging/release_files.sh --check-tag TAG
#        packaging/release_files.sh --notes
# Gathers the downloads of a release in DIST from the tested build folders
# that scripts/check leaves: the Debian packages for amd64 (build), arm64
# (build-aarch64) and armhf (build-armhf), a tarball of the same static
# programs for each, the Windows zip (build-windows), the site as a zip
# (build-web), the C library's packages and zip, the Python and
# JavaScript packages, and SHA256SUMS over them all. With TAG, first checks that
# it names the version: vX.Y.Z, or vX.Y.Z-rcN for a pre-release of it.
# --check-tag does only that, at once, and says prerelease=true or false;
# --notes writes the release notes, from the version's changelog entry.
set -eu
cd "$(dirname "$0")/.."
# The one place the version is written.
version=$(sed -n 's/^[[:space:]]*VERSION \([0-9][0-9.]*\)$/\1/p' \
	CMakeLists.txt | head -n 1)

check_tag() {
	case $1 in
	"v$version") prerelease=false ;;
	"v$version"-rc*[!0-9]* | "v$version-rc") prerelease= ;;
	"v$version"-rc[1-9]*) prerelease=true ;;
	*) prerelease= ;;
	esac
	if [ -z "$prerelease" ]; then
		echo "release_files.sh: the tag $1 is neither v$version nor" \
			"v$version-rcN, for the version $version of CMakeLists.txt" >&2
		exit 1
	fi
}

case ${1-} in
--check-tag)
	check_tag "$2"
	echo "prerelease=$prerelease"
	exit 0
	;;
--notes)
	# The changelog's entry, without its signature, and how to check.
	entry=$(dpkg-parsechangelog -l packaging/changelog -S Version)
	if [ "$entry" != "$version" ]; then
		echo "release_files.sh: the changelog's latest entry is $entry," \
			"the version $version" >&2
		exit 1
	fi
	dpkg-parsechangelog -l packaging/changelog -S Changes |
		sed '1,/^\.$/d; s/^\.$//'
	cat <<-EOF

	Downloads for Linux (amd64, arm64 and armhf as .deb packages, and
	x86_64, aarch64 and armv7 as tarballs), Windows and the web, and the
	brewing models as a library for C (libquillbarrow1 and
	libquillbarrow-dev, a zip for Windows), Python (wheels and
	python3-quillbarrow) and JavaScript (the npm tarball). Check
	those you took, in the folder that holds them and SHA256SUMS, with
	\`sha256sum -c --ignore-missing SHA256SUMS\`.
	EOF
	exit 0
	;;
esac

dist=$1
[ -z "${2-}" ] || check_tag "$2"
built=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
if [ "$built" != "$version" ]; then
	echo "release_files.sh: build holds version $built, the sources" \
		"$version" >&2
	exit 1
fi
rm -rf "$dist"
mkdir -p "$dist"
dist=$(cd "$dist" && pwd)
packages=$(mktemp -d)
trap 'rm -rf "$packages"' EXIT
if [ -z "${SOURCE_DATE_EPOCH-}" ]; then
	SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/changelog \
		-S Timestamp)
fi
export SOURCE_DATE_EPOCH

# The static programs, their manual pages, the README and the notices
# of what the programs hold, in one folder, for Linux systems without
# dpkg; stamped like the packages, so that it repeats.
tarball() {
	name=quillbarrow-calculators-$version-linux-$2
	stage=$packages/$name
	cmake --install "$1" --prefix "$packages/install-$2" --strip >/dev/null
	mkdir -p "$stage/man"
	cp "$packages/install-$2"/bin/* "$stage/"
	cp "$packages/install-$2"/share/man/man1/* "$stage/man/"
	doc=$packages/install-$2/share/doc/quillbarrow-calculators
	cp "$doc/README.md" LICENSE "$stage/"
	cp "$doc/copyright" "$stage/NOTICES"
	tar -C "$packages" --sort=name --owner=0 --group=0 --numeric-owner \
		--mode=u+rwX,go=rX \
		--mtime="@$SOURCE_DATE_EPOCH" --clamp-mtime -cf - "$name" |
		gzip -9 -n >"$dist/$name.tar.gz"
}
for build in build:x86_64 build-aarch64:aarch64 build-armhf:armv7; do
	(cd "${build%:*}" && cpack -G DEB -B "$packages/${build%:*}" >/dev/null)
	cp "$packages/${build%:*}"/*.deb "$dist/"
	tarball "${build%:*}" "${build#*:}"
done
(cd build-windows && cpack -G ZIP -B "$packages/windows" >/dev/null)
cp "$packages/windows"/*.zip "$dist/"
sh packaging/site_zip.sh build-web "$dist" >/dev/null

# The C library's packages and the Python package as a wheel and a .deb
# for each architecture, the library's Windows zip, and the JavaScript
# package as the tarball npm installs, its module the one the web build
# tested.
for build in build build-aarch64 build-armhf; do
	(cd "$build" && cpack --config library/CPackLibraryConfig.cmake \
		-B "$packages/library-$build" >/dev/null)
	cp "$packages/library-$build"/*.deb "$dist/"
	sh python/packages.sh "$build" "$dist" >/dev/null
done
cp "build-windows/library/libquillbarrow-$version-win64.zip" "$dist/"
[ -f js/build/package/quillbarrow.wasm ] || sh js/build.sh
(cd js/build/package && npm pack --silent --pack-destination "$dist" >/dev/null)

(cd "$dist" && sha256sum -- *.deb *.tar.gz *.zip *.whl *.tgz >SHA256SUMS &&
	sha256sum -c --quiet SHA256SUMS)
expected="SHA256SUMS libquillbarrow-$version-win64.zip"
for arch in amd64 arm64 armhf; do
	expected="$expected libquillbarrow-dev_${version}_$arch.deb"
	expected="$expected libquillbarrow1_${version}_$arch.deb"
	expected="$expected python3-quillbarrow_${version}_$arch.deb"
done
for name in linux-aarch64.tar.gz linux-armv7.tar.gz linux-x86_64.tar.gz \
	web.zip win64.zip; do
	expected="$expected quillbarrow-calculators-$version-$name"
done
for arch in amd64 arm64 armhf; do
	expected="$expected quillbarrow-calculators_${version}_$arch.deb"
done
for machine in aarch64 armv7l x86_64; do
	expected="$expected quillbarrow-$version-cp311-cp311-linux_$machine.whl"
done
expected="$expected quillbarrow-$version.tgz"
expected=$(printf '%s\n' $expected | LC_ALL=C sort | tr '\n' ' ')
listed=$(cd "$dist" && LC_ALL=C ls | tr '\n' ' ')
if [ "$listed" != "$expected" ]; then
	echo "release_files.sh: $dist holds $listed" >&2
	exit 1
fi
echo "release files in $dist:"
cat "$dist/SHA256SUMS"
