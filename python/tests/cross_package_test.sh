#!/bin/sh
# usage: cross_package_test.sh BUILD_DIR ARCHITECTURE NUMPY EMULATOR...
# A cross build's Python downloads, made by packages.sh and checked by
# downloads_test.sh with the target's own Python under EMULATOR: a main
# over the target's libpython3.11 (which its -dev brings beside the build
# machine's), Debian's standard library, and the target's numpy unpacked
# in NUMPY, as scripts/check leaves it, since its package cannot be
# installed beside the build machine's.
set -eu
build=$(cd "$1" && pwd)
architecture=$2
numpy=$3/usr/lib/python3/dist-packages
shift 3
package=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

if [ ! -d "$numpy/numpy" ]; then
	echo "no numpy for $architecture in $numpy: scripts/check unpacks" \
		"python3-numpy:$architecture there" >&2
	# Skipped, but not in CI, which must test the package.
	[ -z "${CI-}" ] || exit 1
	exit 77
fi
triple=$(dpkg-architecture -a "$architecture" -qDEB_HOST_MULTIARCH)
"$triple-gcc" -O2 -I/usr/include/python3.11 -o "$work/python3" \
	"$package/tests/interpreter.c" -lpython3.11
sh "$package/packages.sh" "$build" "$work/out" >/dev/null
# -S: the build machine's site folders hold its own numpy.
PYTHONPATH=$numpy sh "$package/tests/downloads_test.sh" "$work/out" \
	"$build" "$architecture" "$@" "$work/python3" -S
