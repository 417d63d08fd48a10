#!/bin/sh
# usage: package_test.sh BUILD SOURCE [EMULATOR...]
# cpack -G DEB makes a package with proper control fields, its licence,
# the notices of what the programs hold, and its changelog, that lintian
# finds nothing wrong with, and a program unpacked from it runs: under
# EMULATOR for a package of another architecture.
set -eu
build=$1
source=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)

field() { dpkg-deb -f "$deb" "$1"; }
check() {
	if [ "$2" != "$3" ]; then
		echo "$1: '$2', expected '$3'"
		exit 1
	fi
}
check Package "$(field Package)" quillbarrow-calculators
check Version "$(field Version)" \
	"$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
check Section "$(field Section)" utils
architecture=$(sed -n \
	's/^set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "\(.*\)")$/\1/p' \
	"$build/CPackConfig.cmake")
check Architecture "$(field Architecture)" \
	"${architecture:-$(dpkg --print-architecture)}"
case $(field Maintainer) in
*" <"*@*">") ;;
*) echo "Maintainer: '$(field Maintainer)'"; exit 1 ;;
esac
dpkg-deb -x "$deb" "$work/root"
# dpkg-shlibdeps computes Depends from the shared libraries the programs
# need: libc6 for a dynamic build, nothing for a static one.
if readelf -d "$work/root/usr/bin/abvcalc" | grep -q NEEDED; then
	case $(field Depends) in
	*libc6*) ;;
	*) echo "Depends without libc6: '$(field Depends)'"; exit 1 ;;
	esac
else
	check Depends "$(field Depends)" ""
	# A static build names the sources of the C library and GCC's
	# libraries it holds, with their exact versions.
	case $(field Built-Using) in
	*"gcc-"[0-9]*" (= "?*"), glibc (= "?*")") ;;
	*) echo "Built-Using: '$(field Built-Using)'"; exit 1 ;;
	esac
fi
[ -n "$(field Description)" ] || { echo "no Description"; exit 1; }

out=$(printf '1.050 1.010 n' | setsid "$@" "$work/root/usr/bin/abvcalc")
case $out in
*"Your beer has * 5.25 * percent alcohol by volume"*) ;;
*) echo "packaged abvcalc printed:"; echo "$out"; exit 1 ;;
esac
[ -f "$work/root/usr/share/man/man1/ibucalc.1.gz" ] ||
	{ echo "no manual page in the package"; exit 1; }

# lintian --pedantic may say only what is for information; the programs
# being static PIEs is an override that explains itself.
report=$(lintian --pedantic --display-info "$deb" 2>/dev/null) || {
	echo "lintian failed:"; echo "$report"; exit 1
}
if printf '%s\n' "$report" | grep -v '^I: ' | grep -q .; then
	echo "lintian --pedantic:"; echo "$report"; exit 1
fi

doc="$work/root/usr/share/doc/quillbarrow-calculators"
# The copyright is DEP-5 and carries the licence word for word.
head -n 1 "$doc/copyright" | grep -qx \
	'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
	{ echo "copyright is not machine-readable"; exit 1; }
sed -n '/^License: Expat$/,/^$/p' "$doc/copyright" | tail -n +2 |
	sed '/^$/d; s/^ //; s/^\.$//' >"$work/licence"
sed -n '/^Permission/,$p' "$source/LICENSE" | cmp -s - "$work/licence" ||
	{ echo "copyright and LICENSE tell different licences"; exit 1; }
# The changelog's latest entry is the version being packaged.
check "changelog version" \
	"$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)" \
	"$(field Version)"

# What the programs hold, where the binary shows it, against the notice
# of it in the copyright file; the header-only parts leave no such text.
while read -r mark words; do
	strings "$work/root/usr/bin/abvcalc" | grep -q -- "$mark" ||
		{ echo "abvcalc holds no '$mark'"; exit 1; }
	grep -q -- "$words" "$doc/copyright" ||
		{ echo "copyright lacks '$words'"; exit 1; }
done <<'MARKS'
Fatal.glibc.error GNU C Library
St9bad_alloc GCC Runtime Library Exception
N3fmt2v9 Victor Zverovich
MARKS
for words in "License: BSL-1.0" "Daniel Lemire" \
	"License: Expat-with-fmt-exception"; do
	grep -q -- "$words" "$doc/copyright" ||
		{ echo "copyright lacks '$words'"; exit 1; }
done
