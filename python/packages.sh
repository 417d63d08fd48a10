#!/bin/sh
# usage: python/packages.sh BUILD_DIR OUT_DIR
# Makes the Python package's downloads in OUT_DIR from the static C library
# that BUILD_DIR installs: the wheel, which needs nothing installed beside
# it, and python3-quillbarrow_VERSION_ARCH.deb, the wheel's files where
# Debian's Python 3 finds them, with the suite's maintainer, copyright and
# changelog, and Depends worked out by dpkg-shlibdeps. Prints their paths.
# A cross build's (cmake/debian_cross.cmake) are for its architecture:
# the module cross-compiled against the target's libpython3.11-dev.
set -eu
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
package=$(cd "$(dirname "$0")" && pwd)
tree=$(dirname "$package")
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# The files' dates are the latest changelog entry's, as in the suite's
# own package, so that the package is the same from the same source.
: "${SOURCE_DATE_EPOCH:=$(dpkg-parsechangelog -l "$tree/packaging/changelog" \
	-S Timestamp)}"
export SOURCE_DATE_EPOCH

# The build's architecture, as its Debian package names it.
architecture=$(sed -n \
	's/^set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "\(.*\)")$/\1/p' \
	"$build/CPackConfig.cmake")
build_machine=$(dpkg --print-architecture)
architecture=${architecture:-$build_machine}
strip=strip
if [ "$architecture" != "$build_machine" ]; then
	# Python's build tools take the target's compiler, extension suffix
	# and wheel tag from its sysconfig data, which its -dev brings.
	triple=$(dpkg-architecture -a "$architecture" -qDEB_HOST_MULTIARCH)
	case $architecture in
	arm64) _PYTHON_HOST_PLATFORM=linux-aarch64 ;;
	armhf) _PYTHON_HOST_PLATFORM=linux-armv7l ;;
	*) echo "packages.sh: no wheel tag for $architecture" >&2; exit 1 ;;
	esac
	_PYTHON_SYSCONFIGDATA_NAME=_sysconfigdata__$triple
	[ -f "/usr/lib/python3.11/$_PYTHON_SYSCONFIGDATA_NAME.py" ] || {
		echo "packages.sh: libpython3.11-dev:$architecture is missing" >&2
		exit 1
	}
	CC=$triple-gcc
	CXX=$triple-g++
	strip=$triple-strip
	# dpkg-shlibdeps looks for the target's libraries.
	DEB_HOST_ARCH=$architecture
	export _PYTHON_HOST_PLATFORM _PYTHON_SYSCONFIGDATA_NAME CC CXX \
		DEB_HOST_ARCH
fi

cmake --install "$build" --prefix "$work/prefix" --component development \
	>/dev/null
PKG_CONFIG_PATH=$(dirname "$(find "$work/prefix" -name quillbarrow.pc)")
export PKG_CONFIG_PATH
# Built from a copy, so that builds for two architectures at once leave
# each other's files alone; the copy's licence and notices still come
# from the tree.
source=$work/source
mkdir -p "$source"
cp -R "$package" "$source/python"
ln -s "$tree/cmake" "$tree/LICENSE" "$source/"
rm -rf "$source/python/build" "$source/python"/*.egg-info
$python -m build --no-isolation --wheel --outdir "$work/dist" \
	"$source/python" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
wheel=$(ls "$work"/dist/quillbarrow-*.whl)
cp "$wheel" "$out/"

root=$work/root
site=$root/usr/lib/python3/dist-packages
mkdir -p "$site"
$python -m zipfile -e "$wheel" "$site"
# Debian keeps the licences in the copyright file and lists the files
# itself.
rm "$site/quillbarrow/LICENSE" "$site/quillbarrow/THIRD-PARTY.txt" \
	"$site"/quillbarrow-*.dist-info/RECORD
native=$(find "$site" -name '_native*.so')
$strip --strip-unneeded --remove-section=.comment --remove-section=.note \
	"$native"
find "$root" -type d -exec chmod 755 {} +
find "$root" -type f -exec chmod 644 {} +

doc=$root/usr/share/doc/python3-quillbarrow
mkdir -p "$doc"
{
	cat "$tree/packaging/copyright"
	printf '\nFiles: python/*\nCopyright: 2026 Quillbarrow'"'"'s Beer\n'
	printf 'License: Expat\nComment: The module is compiled with the'
	printf ' headers of pybind11,\n copyright 2016 Wenzel Jakob and the'
	printf ' pybind11 contributors, under\n BSD-3-Clause+CLA below.\n\n'
	awk 'BEGIN { RS = ""; ORS = "\n" }
		/^License: BSD-3-Clause\+CLA\n/ { print }' \
		/usr/share/doc/pybind11-dev/copyright
} >"$doc/copyright"
gzip -9 -n -c "$tree/packaging/changelog" >"$doc/changelog.gz"

# What the module needs of the system's shared libraries.
mkdir -p "$work/shlibs/debian"
printf 'Source: quillbarrow\n\nPackage: python3-quillbarrow\nArchitecture: any\n' \
	>"$work/shlibs/debian/control"
shlibs=$(cd "$work/shlibs" && dpkg-shlibdeps -O -e"$native" 2>/dev/null |
	sed -n 's/^shlibs:Depends=//p')

# The wheel's version, the C library's: quillbarrow-VERSION-*.whl.
version=$(basename "$wheel" | cut -d- -f2)
maintainer=$(sed -n 's/^set(CPACK_PACKAGE_CONTACT "\(.*\)")$/\1/p' \
	"$build/CPackConfig.cmake")
mkdir -p "$root/DEBIAN"
cat >"$root/DEBIAN/control" <<CONTROL
Package: python3-quillbarrow
Version: $version
Architecture: $architecture
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: python3 (>= 3.11), python3 (<< 3.12), python3-numpy, $shlibs
Section: python
Priority: optional
Description: brewing models of the quillbarrow calculators for Python 3
 Alcohol by volume and by weight from two specific gravities, the final
 gravity for a wanted alcohol content, and the bitterness of a hop
 addition and the hops for a wanted bitterness, worked out exactly as the
 quillbarrow console calculators work them out, to the same digits.
 Numbers in give floats out, numpy arrays in give arrays out.
CONTROL
(cd "$root" && find usr -type f -exec md5sum {} + | sort -k 2) \
	>"$root/DEBIAN/md5sums"
deb=$out/python3-quillbarrow_${version}_$architecture.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$out/$(basename "$wheel")"
echo "$deb"
