#!/bin/sh
# The installed library as a program outside the tree meets it: the
# manual page's example compiles through pkg-config, through
# find_package and against the static library, and prints what the page
# says, as the README's C example does; the shared library exports its
# qb_ functions alone.
set -eu
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
page=$source/library/quillbarrow.3

cmake --install "$build" --prefix "$prefix" >/dev/null
mandoc -Tlint -W warning "$page"

# The page's first example is the program, its last what it prints.
examples() {
	awk '/^\.SH EXAMPLE/ { on = 1 } on && /^\.EE/ { block++ ; inside = 0 }
		inside { print block + 0 "\t" $0 } on && /^\.EX/ { inside = 1 }' "$page" |
		sed 's/\\e/\\/g; s/\\-/-/g'
}
examples | awk -F '\t' '$1 == 0 { sub(/^0\t/, ""); print }' >"$work/brew.c"
examples | awk -F '\t' '$1 == 2 { sub(/^2\t/, ""); print }' >"$work/expected"
[ -s "$work/brew.c" ] && [ -s "$work/expected" ]

check() {
	"$@" >"$work/printed"
	diff -u "$work/expected" "$work/printed"
}

libdir=$(cd "$prefix" && find . -name 'libquillbarrow.so.1' | sed 's|/libquillbarrow.so.1$||')
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
# shellcheck disable=SC2046 # the flags are words
cc -std=c99 -Wall -Werror "$work/brew.c" $(pkg-config --cflags --libs quillbarrow) \
	-o "$work/brew-pkg-config"
LD_LIBRARY_PATH="$prefix/$libdir" check "$work/brew-pkg-config"

# shellcheck disable=SC2046
cc -std=c99 -Wall -Werror "$work/brew.c" $(pkg-config --cflags quillbarrow) \
	"$prefix/$libdir/libquillbarrow.a" $(pkg-config --static --libs-only-l quillbarrow |
	sed 's/-lquillbarrow//') -o "$work/brew-static"
if readelf -d "$work/brew-static" | grep -q 'libquillbarrow'; then
	echo "the static build needs the shared library"; exit 1
fi
check "$work/brew-static"

# The README's C example, from its heading to the end of its block.
awk '/^### C$/ { on = 1; next } on && /^```$/ { exit } inside { print }
	on && /^```c$/ { inside = 1 }' "$source/README.md" >"$work/readme.c"
# shellcheck disable=SC2046
cc -std=c99 -Wall -Werror "$work/readme.c" $(pkg-config --cflags --libs quillbarrow) \
	-o "$work/readme"
printed=$(LD_LIBRARY_PATH="$prefix/$libdir" "$work/readme")
[ "$printed" = "2.62 percent by volume" ] ||
	{ echo "the README's example printed: $printed"; exit 1; }

cmake -S "$source/tests/library/outside" -B "$work/cmake" \
	-DCMAKE_PREFIX_PATH="$prefix" -DBREW_SOURCE="$work/brew.c" \
	-DCMAKE_C_FLAGS="-Wall -Werror" >/dev/null
cmake --build "$work/cmake" >/dev/null
check "$work/cmake/brew"

exported=$(nm -D --defined-only "$prefix/$libdir/libquillbarrow.so.1" |
	awk '{ print $3 }' | sed 's/@.*//' | sort)
others=$(printf '%s\n' "$exported" | grep -v '^qb_' | grep -v '^QUILLBARROW_1\.0$' || true)
if [ -n "$others" ]; then
	echo "exported beside the qb_ functions:"; echo "$others"; exit 1
fi
