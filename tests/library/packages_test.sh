#!/bin/sh
# cpack makes the library's Debian packages: libquillbarrow1 with the
# shared library alone, libquillbarrow-dev with what a program is built
# with, depending on it; the manual page's example builds against the two
# unpacked, through pkg-config.
set -eu
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack --config library/CPackLibraryConfig.cmake \
	-B "$work/out" >/dev/null)
library=$(ls "$work"/out/libquillbarrow1_*.deb)
development=$(ls "$work"/out/libquillbarrow-dev_*.deb)

case $(dpkg-deb -f "$library" Depends) in
*libstdc++6*) ;;
*) echo "libquillbarrow1 Depends: $(dpkg-deb -f "$library" Depends)"; exit 1 ;;
esac
[ "$(dpkg-deb -f "$development" Depends)" = "libquillbarrow1 (= 1.0.0)" ] ||
	{ echo "libquillbarrow-dev Depends: $(dpkg-deb -f "$development" Depends)"; exit 1; }
files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { print $6 }' | sort; }
expected=$(printf '%s\n' ./usr/lib/libquillbarrow.so.1 \
	./usr/lib/libquillbarrow.so.1.0.0 \
	./usr/share/doc/libquillbarrow1/copyright)
[ "$(files "$library")" = "$expected" ] ||
	{ echo "libquillbarrow1 holds:"; files "$library"; exit 1; }
for file in ./usr/include/quillbarrow.h ./usr/lib/libquillbarrow.a \
	./usr/lib/libquillbarrow.so ./usr/lib/pkgconfig/quillbarrow.pc \
	./usr/lib/cmake/quillbarrow/quillbarrowConfig.cmake \
	./usr/share/man/man3/quillbarrow.3.gz; do
	files "$development" | grep -qx "$file" ||
		{ echo "libquillbarrow-dev lacks $file"; exit 1; }
done

dpkg-deb -x "$library" "$work/root"
dpkg-deb -x "$development" "$work/root"
awk '/^\.SH EXAMPLE/ { on = 1 } on && /^\.EE/ { exit }
	inside { print } on && /^\.EX/ { inside = 1 }' \
	"$source/library/quillbarrow.3" | sed 's/\\e/\\/g' >"$work/brew.c"
export PKG_CONFIG_PATH="$work/root/usr/lib/pkgconfig"
# shellcheck disable=SC2046 # the flags are words
cc "$work/brew.c" $(pkg-config --cflags --libs quillbarrow) -o "$work/brew"
LD_LIBRARY_PATH="$work/root/usr/lib" "$work/brew" | grep -qx \
	'5.25 percent alcohol by volume'
