#!/bin/sh
# usage: package_test.sh BUILD_DIR
# The Python package as a user gets it, offline with Debian's Python: the C
# library installed from BUILD_DIR to a scratch prefix, the package
# installed from its folder with pip into a fresh environment and tested
# there; then its downloads made. The wheel, which links the static library
# and holds the licences, is installed into another fresh environment and
# tested again once the library is gone, its stubs checked by mypy; the
# Debian package's fields are checked, lintian --pedantic must find
# nothing to warn of, and the tests run on the files unpacked from it.
set -eu
build=$(cd "$1" && pwd)
package=$(cd "$(dirname "$0")/.." && pwd)
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
export QUILLBARROW_VECTORS="$package/../tests/vectors/vectors.tsv"
tests=$package/tests/test_quillbarrow.py

cmake --install "$build" --prefix "$work/prefix" --component development \
	>/dev/null
PKG_CONFIG_PATH=$(dirname "$(find "$work/prefix" -name quillbarrow.pc)")
export PKG_CONFIG_PATH
# Built in the folder, as pip does, from nothing left by an earlier build;
# numpy is Debian's.
rm -rf "$package/build"
offline="--no-index --no-build-isolation --disable-pip-version-check --quiet"
$python -m venv --system-site-packages "$work/folder"
"$work/folder/bin/pip" install $offline "$package"
(cd "$work" && "$work/folder/bin/python" "$tests")
echo "pip install of the folder: passed"

sh "$package/packages.sh" "$build" "$work/out" >/dev/null
# Nothing of the library is left for the downloads to find.
rm -rf "$work/prefix"

$python -m venv --system-site-packages "$work/wheel"
"$work/wheel/bin/pip" install $offline "$work"/out/quillbarrow-*.whl
native=$(find "$work/wheel" -name '_native*.so')
if readelf -d "$native" | grep NEEDED | grep -q quillbarrow; then
	echo "the wheel's module needs the shared library" >&2
	exit 1
fi
for notice in LICENSE THIRD-PARTY.txt; do
	[ -s "$(dirname "$native")/$notice" ] ||
		{ echo "the wheel holds no $notice" >&2; exit 1; }
done
(cd "$work" && "$work/wheel/bin/python" "$tests")
# The stubs agree with the module, and promise what a caller expects.
(cd "$work" && "$work/wheel/bin/python" -m mypy.stubtest quillbarrow &&
	"$work/wheel/bin/python" -m mypy --strict --cache-dir "$work/mypy" \
		"$package/tests/types_check.py") >"$work/mypy.log" ||
	{ cat "$work/mypy.log" >&2; exit 1; }
echo "wheel: passed"

deb=$(ls "$work"/out/python3-quillbarrow_*.deb)
check() {
	if [ "$2" != "$3" ]; then
		echo "$1: '$2', expected '$3'" >&2
		exit 1
	fi
}
check Package "$(dpkg-deb -f "$deb" Package)" python3-quillbarrow
check Version "$(dpkg-deb -f "$deb" Version)" \
	"$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
check Architecture "$(dpkg-deb -f "$deb" Architecture)" \
	"$(dpkg --print-architecture)"
case $(dpkg-deb -f "$deb" Depends) in
*python3-numpy*libstdc++6*) ;;
*) echo "Depends: '$(dpkg-deb -f "$deb" Depends)'" >&2; exit 1 ;;
esac
report=$(lintian --pedantic "$deb" 2>/dev/null) || {
	echo "lintian failed:"; echo "$report"; exit 1
} >&2
if printf '%s\n' "$report" | grep -E '^[EWP]:'; then
	exit 1
fi
dpkg-deb -x "$deb" "$work/root"
(cd "$work" &&
	PYTHONPATH="$work/root/usr/lib/python3/dist-packages" $python "$tests")
echo "python3-quillbarrow: passed"
