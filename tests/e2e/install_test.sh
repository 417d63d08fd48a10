#!/bin/sh
# cmake --install puts the programs that CALCULATORS names, their manual
# pages, the README, the copyright and changelog in place, and nothing
# else: lintian's overrides are for the package only.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
found=$(cd "$prefix" && find . -type f | sort)
expected=$({
	for program in $CALCULATORS; do
		echo "./bin/$program"
		echo "./share/man/man1/$program.1.gz"
	done
	printf '%s\n' ./share/doc/quillbarrow-calculators/README.md \
		./share/doc/quillbarrow-calculators/changelog.gz \
		./share/doc/quillbarrow-calculators/copyright
} | sort)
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
