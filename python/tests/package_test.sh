#!/bin/sh
# usage: package_test.sh BUILD_DIR
# The Python package as a user gets it, offline with Debian's Python: the C
# library installed from BUILD_DIR to a scratch prefix, the package
# installed from its folder with pip into a fresh environment and tested
# there, then built as a wheel, which links the static library and holds
# the licences, installed into another fresh environment and tested again
# once the library is gone.
set -eu
build=$(cd "$1" && pwd)
package=$(cd "$(dirname "$0")/.." && pwd)
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

cmake --install "$build" --prefix "$work/prefix" --component development \
	>/dev/null
PKG_CONFIG_PATH=$(dirname "$(find "$work/prefix" -name quillbarrow.pc)")
export PKG_CONFIG_PATH
export QUILLBARROW_VECTORS="$package/../tests/vectors/vectors.tsv"
# Built in the folder, as pip does, from nothing left by an earlier build.
rm -rf "$package/build"
# numpy is Debian's.
offline="--no-index --no-build-isolation --disable-pip-version-check --quiet"

$python -m venv --system-site-packages "$work/folder"
"$work/folder/bin/pip" install $offline "$package"
(cd "$work" && "$work/folder/bin/python" "$package/tests/test_quillbarrow.py")
echo "pip install of the folder: passed"

rm -rf "$package/build"
$python -m build --no-isolation --wheel --outdir "$work/dist" "$package" \
	>/dev/null
$python -m venv --system-site-packages "$work/wheel"
"$work/wheel/bin/pip" install $offline "$work"/dist/quillbarrow-*.whl
# Nothing of the library is left for the wheel to find.
rm -rf "$work/prefix"
native=$(find "$work/wheel" -name '_native*.so')
if readelf -d "$native" | grep NEEDED | grep -q quillbarrow; then
	echo "the wheel's module needs the shared library" >&2
	exit 1
fi
for notice in LICENSE THIRD-PARTY.txt; do
	[ -s "$(dirname "$native")/$notice" ] ||
		{ echo "the wheel holds no $notice" >&2; exit 1; }
done
(cd "$work" && "$work/wheel/bin/python" "$package/tests/test_quillbarrow.py")
# The stubs agree with the module, and promise what a caller expects.
(cd "$work" && "$work/wheel/bin/python" -m mypy.stubtest quillbarrow &&
	"$work/wheel/bin/python" -m mypy --strict --cache-dir "$work/mypy" \
		"$package/tests/types_check.py") >"$work/mypy.log" ||
	{ cat "$work/mypy.log" >&2; exit 1; }
echo "wheel: passed"

# And as python3-quillbarrow, after the wheel: both build in the folder.
sh "$package/tests/debian_package_test.sh" "$build"
