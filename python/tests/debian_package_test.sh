#!/bin/sh
# usage: debian_package_test.sh BUILD_DIR
# python3-quillbarrow: its control fields, lintian --pedantic finding
# nothing to warn of, and the package's tests passing against the files
# unpacked from it, with Debian's Python and numpy.
set -eu
build=$1
package=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

deb=$(sh "$package/debian_package.sh" "$build" "$work/out")
check() {
	if [ "$2" != "$3" ]; then
		echo "$1: '$2', expected '$3'" >&2
		exit 1
	fi
}
check Package "$(dpkg-deb -f "$deb" Package)" python3-quillbarrow
check Version "$(dpkg-deb -f "$deb" Version)" \
	"$(sed -n 's/^version = "\(.*\)"$/\1/p' "$package/pyproject.toml")"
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
	PYTHONPATH="$work/root/usr/lib/python3/dist-packages" \
	QUILLBARROW_VECTORS="$package/../tests/vectors/vectors.tsv" \
	/usr/bin/python3 "$package/tests/test_quillbarrow.py")
echo "python3-quillbarrow: passed"
