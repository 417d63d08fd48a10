#!/bin/sh
# usage: downloads_test.sh OUT_DIR BUILD_DIR ARCHITECTURE PYTHON...
# The wheel and python3-quillbarrow that packages.sh made in OUT_DIR from
# BUILD_DIR, for the Debian ARCHITECTURE, as PYTHON (a command: Python 3.11
# of that architecture) takes them. The wheel's tag and module name are
# the ones that Python expects, its module links the static library and
# it holds the licences; the Debian package's fields are checked and
# lintian --pedantic must find nothing to warn of. The tests run on the
# files unpacked from each, PYTHONPATH after them.
set -eu
out=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
architecture=$3
shift 3
package=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
export QUILLBARROW_VECTORS="$package/../tests/vectors/vectors.tsv"
tests=$package/tests/test_quillbarrow.py
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
check() {
	if [ "$2" != "$3" ]; then
		echo "$1: '$2', expected '$3'" >&2
		exit 1
	fi
}
# Runs the tests with the files unpacked in $1 found first.
run_tests() {
	site=$1
	shift
	(cd "$work" && PYTHONPATH="$site${PYTHONPATH:+:$PYTHONPATH}" "$@" "$tests")
}

# What pip on that Python looks for: quillbarrow-VERSION-TAG.whl, and the
# module by the suffix its imports look for.
"$@" -S -c 'import sys, sysconfig
print("cp%d%d" % sys.version_info[:2],
      sysconfig.get_platform().replace("-", "_").replace(".", "_"),
      sysconfig.get_config_var("EXT_SUFFIX"))' >"$work/python"
read -r abi platform suffix <"$work/python"
wheel=$(ls "$out"/quillbarrow-*.whl)
check wheel "$(basename "$wheel")" \
	"quillbarrow-$version-$abi-$abi-$platform.whl"
/usr/bin/python3 -m zipfile -e "$wheel" "$work/wheel"
native=$work/wheel/quillbarrow/_native$suffix
[ -f "$native" ] || {
	echo "the wheel holds no _native$suffix:" $(ls "$work/wheel/quillbarrow")
	exit 1
} >&2
if readelf -d "$native" | grep NEEDED | grep -q quillbarrow; then
	echo "the wheel's module needs the shared library" >&2
	exit 1
fi
for notice in LICENSE THIRD-PARTY.txt; do
	[ -s "$work/wheel/quillbarrow/$notice" ] ||
		{ echo "the wheel holds no $notice" >&2; exit 1; }
done
run_tests "$work/wheel" "$@"
echo "wheel for $architecture: passed"

deb=$out/python3-quillbarrow_${version}_$architecture.deb
check Package "$(dpkg-deb -f "$deb" Package)" python3-quillbarrow
check Version "$(dpkg-deb -f "$deb" Version)" "$version"
check Architecture "$(dpkg-deb -f "$deb" Architecture)" "$architecture"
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
[ -f "$work/root/usr/lib/python3/dist-packages/quillbarrow/_native$suffix" ] ||
	{ echo "python3-quillbarrow holds no _native$suffix" >&2; exit 1; }
run_tests "$work/root/usr/lib/python3/dist-packages" "$@"
echo "python3-quillbarrow for $architecture: passed"
