#!/bin/sh
# cmake --install puts the four programs, their manual pages, the README,
# the copyright and changelog, and the C library with its header and
# package files in place, and nothing else: lintian's overrides are for the
# package only.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
# The CMake package's targets file is named after the build type.
found=$(cd "$prefix" && find . -type f | sort |
	sed 's/quillbarrowTargets-.*\.cmake$/quillbarrowTargets-TYPE.cmake/')
expected=$(printf '%s\n' \
	./bin/abvcalc ./bin/fgcalc ./bin/hopweight ./bin/ibucalc \
	./include/quillbarrow.h \
	./lib/cmake/quillbarrow/quillbarrowConfig.cmake \
	./lib/cmake/quillbarrow/quillbarrowConfigVersion.cmake \
	./lib/cmake/quillbarrow/quillbarrowTargets-TYPE.cmake \
	./lib/cmake/quillbarrow/quillbarrowTargets.cmake \
	./lib/libquillbarrow.a ./lib/libquillbarrow.so.1.0.0 \
	./lib/pkgconfig/quillbarrow.pc \
	./share/doc/libquillbarrow-dev/copyright \
	./share/doc/libquillbarrow1/copyright \
	./share/doc/quillbarrow-calculators/README.md \
	./share/doc/quillbarrow-calculators/changelog.gz \
	./share/doc/quillbarrow-calculators/copyright \
	./share/man/man1/abvcalc.1.gz ./share/man/man1/fgcalc.1.gz \
	./share/man/man1/hopweight.1.gz ./share/man/man1/ibucalc.1.gz \
	./share/man/man3/quillbarrow.3.gz)
if [ "$found" != "$expected" ]; then
	echo "installed:"; echo "$found"
	echo "expected:"; echo "$expected"
	exit 1
fi

# The installed programs run from there.
out=$(printf '1.050 5 n' | setsid "$prefix/bin/fgcalc")
case $out in
*"in your beer is * 1.012 * "*) ;;
*) echo "installed fgcalc printed:"; echo "$out"; exit 1 ;;
esac
