#!/bin/sh
# usage: package_test.sh BUILD_DIR
# The Python package as a user gets it, offline with Debian's Python: the C
# library installed from BUILD_DIR to a scratch prefix, the package
# installed from its folder with pip into a fresh environment and tested
# there; then its downloads made. The wheel is installed into another
# fresh environment and tested again once the library is gone, its stubs
# checked by mypy; then the downloads as downloads_test.sh checks them.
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
(cd "$work" && "$work/wheel/bin/python" "$tests")
# The stubs agree with the module, and promise what a caller expects.
(cd "$work" && "$work/wheel/bin/python" -m mypy.stubtest quillbarrow &&
	"$work/wheel/bin/python" -m mypy --strict --cache-dir "$work/mypy" \
		"$package/tests/types_check.py") >"$work/mypy.log" ||
	{ cat "$work/mypy.log" >&2; exit 1; }
echo "wheel: passed"

sh "$package/tests/downloads_test.sh" "$work/out" "$build" \
	"$(dpkg --print-architecture)" $python
