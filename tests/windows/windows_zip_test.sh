#!/bin/sh
# usage: windows_zip_test.sh BUILD LINUX_PROGRAMS RUNNER...
# The zip for Windows users holds the four programs, the README and the
# licence and nothing else, the texts with CR LF line breaks; it repeats
# byte for byte with one SOURCE_DATE_EPOCH; each program imports only
# system DLLs, with ASLR and DEP; and a program unpacked from it under
# Wine prints the Linux build's digits.
set -eu
build=$1
linux=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
	echo "$*"
	exit 1
}

package() {
	(cd "$build" && SOURCE_DATE_EPOCH=1700000000 \
		cpack -G ZIP -B "$1" >/dev/null)
	ls "$1"/quillbarrow-calculators-*-win64.zip
}
zip=$(package "$work/one")
again=$(package "$work/two")
cmp -s "$zip" "$again" || fail "two runs of cpack give different zips"

mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
listed=$(cd "$work/unpacked" && find . -type f | sort | tr '\n' ' ')
[ "$listed" = "./LICENSE.txt ./README.txt ./abvcalc.exe ./fgcalc.exe ./hopweight.exe ./ibucalc.exe " ] ||
	fail "the zip holds: $listed"
[ -z "$(cd "$work/unpacked" && find . ! -type f ! -name .)" ] ||
	fail "the zip holds folders"

for text in README.txt LICENSE.txt; do
	lines=$(wc -l <"$work/unpacked/$text")
	crlf=$(grep -c "$(printf '\r')\$" "$work/unpacked/$text" || true)
	[ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] ||
		fail "$text: $crlf of $lines lines end in CR LF"
done

for program in abvcalc fgcalc hopweight ibucalc; do
	exe=$work/unpacked/$program.exe
	dlls=$(x86_64-w64-mingw32-objdump -p "$exe" |
		sed -n 's/^[[:space:]]*DLL Name: //p' | sort | tr '\n' ' ')
	[ "$dlls" = "ADVAPI32.dll KERNEL32.dll msvcrt.dll " ] ||
		fail "$program.exe imports $dlls"
	flags=$(x86_64-w64-mingw32-objdump -p "$exe")
	for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
		echo "$flags" | grep -q "^[[:space:]]*$flag\$" ||
			fail "$program.exe is built without $flag"
	done
done

input='1.050 1.010 y 1.030 1.010 n'
printf '%s' "$input" | "$@" "$work/unpacked/abvcalc.exe" >"$work/windows.out"
printf '%s' "$input" | "$linux/abvcalc" >"$work/linux.out"
tr -d '\r' <"$work/windows.out" | cmp -s - "$work/linux.out" ||
	fail "abvcalc.exe from the zip prints other digits"
grep -q '\* 2.62 \*' "$work/linux.out" || fail "no result printed"
echo "the zip holds six files; abvcalc.exe from it prints the Linux digits"
