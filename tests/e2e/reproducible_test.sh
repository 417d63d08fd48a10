#!/bin/sh
# usage: reproducible_test.sh SOURCE [TOOLCHAIN_FILE]
# Two release builds of the same sources in different folders give the same
# .deb, byte for byte: with one SOURCE_DATE_EPOCH given to both, and with
# none, when the changelog's date stands in for it. A cross build's
# package is built with its toolchain file.
set -eu
source=$1
toolchain=${2:+-DCMAKE_TOOLCHAIN_FILE=$2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The second copy's files get the time of copying, as a fresh checkout would.
keep_times=""
for tree in "$work/one" "$work/another/folder"; do
	mkdir -p "$tree"
	tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . |
		tar -C "$tree" -x${keep_times}f -
	keep_times=m
	cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=Release \
		-DBUILD_TESTING=OFF $toolchain >/dev/null
	cmake --build "$tree/build" -j 4 >/dev/null
done

package() {
	(cd "$1/build" && cpack -G DEB -B "$2" >/dev/null)
	ls "$2"/*.deb
}
compare() {
	if ! cmp -s "$1" "$2"; then
		echo "the two builds differ ($3):"
		for deb in "$1" "$2"; do
			mkdir -p "$deb.d" && dpkg-deb -R "$deb" "$deb.d"
		done
		diff -r "$1.d" "$2.d" || true
		dpkg-deb -c "$1" >"$1.list" && dpkg-deb -c "$2" >"$2.list"
		diff "$1.list" "$2.list" || true
		exit 1
	fi
	if dpkg-deb --fsys-tarfile "$1" | grep -aq "$work"; then
		echo "the build folder shows in the package ($3)"
		exit 1
	fi
}

export SOURCE_DATE_EPOCH=1700000000
compare "$(package "$work/one" "$work/given/one")" \
	"$(package "$work/another/folder" "$work/given/another")" \
	"SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"
unset SOURCE_DATE_EPOCH
compare "$(package "$work/one" "$work/default/one")" \
	"$(package "$work/another/folder" "$work/default/another")" \
	"no SOURCE_DATE_EPOCH"
