#!/bin/sh
# usage: windows_zip_test.sh BUILD LINUX_PROGRAMS LAUNCHER RUNNER...
# The zip for Windows users holds one folder, named as its README says,
# with the programs that CALCULATORS names, the README, the licence and the licences of
# what the programs hold, the texts with CR LF line breaks; it repeats
# byte for byte with one SOURCE_DATE_EPOCH; each program imports only
# system DLLs, with ASLR and DEP; a program unpacked from it under Wine
# prints the Linux build's digits; and the README's examples do what it
# says (windows_readme_test.sh, with LAUNCHER).
set -eu
build=$1
linux=$2
launcher=$3
shift 3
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
top=$(cd "$work/unpacked" && ls)
[ "$top" = quillbarrow-calculators ] || fail "the zip unpacks into: $top"
folder=$work/unpacked/$top
grep -q "^  Downloads.quillbarrow-calculators-[0-9.]*-win64.$top$(printf '\r')\$" \
	"$folder/README.txt" || fail "README.txt names another folder"
listed=$(cd "$folder" && find . -type f | sort | tr '\n' ' ')
licences="./LICENSES/GPL-3.txt ./LICENSES/boost.txt ./LICENSES/fast_float.txt ./LICENSES/fmt.txt ./LICENSES/gcc.txt ./LICENSES/mingw-w64.txt"
programs=$(printf './%s.exe\n' $CALCULATORS | sort | tr '\n' ' ')
[ "$listed" = "./LICENSE.txt $licences ./README.txt $programs" ] ||
	fail "the zip holds: $listed"

for text in "$folder"/*.txt "$folder"/LICENSES/*.txt; do
	lines=$(wc -l <"$text")
	crlf=$(grep -c "$(printf '\r')\$" "$text" || true)
	[ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] ||
		fail "$text: $crlf of $lines lines end in CR LF"
done

# What the programs hold, where the binary shows it, against the notice
# that covers it: a text of the library in the .exe and a line of its
# licence file.
while read -r mark notice words; do
	strings "$folder/abvcalc.exe" | grep -q -- "$mark" ||
		fail "abvcalc.exe holds no '$mark'"
	grep -q -- "$words" "$folder/LICENSES/$notice" ||
		fail "LICENSES/$notice lacks '$words'"
	grep -q "($notice" "$folder/README.txt" ||
		fail "README.txt does not name LICENSES/$notice"
done <<'MARKS'
winpthreads/src mingw-w64.txt mingw-w64-libraries/winpthreads/
Mingw-w64.runtime.failure mingw-w64.txt Files: mingw-w64-crt/
St9bad_alloc gcc.txt GCC RUNTIME LIBRARY EXCEPTION
N3fmt2v9 fmt.txt Victor Zverovich
MARKS
# Compiled in from headers, they leave no text of their own in a program.
for notice in boost.txt:"Boost Software License" fast_float.txt:"Lemire"; do
	grep -q "${notice#*:}" "$folder/LICENSES/${notice%%:*}" &&
		grep -q "(${notice%%:*}" "$folder/README.txt" ||
		fail "LICENSES/${notice%%:*} lacks '${notice#*:}' or is not named"
done

for program in $CALCULATORS; do
	exe=$folder/$program.exe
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
printf '%s' "$input" | "$@" "$folder/abvcalc.exe" >"$work/windows.out"
printf '%s' "$input" | "$linux/abvcalc" >"$work/linux.out"
tr -d '\r' <"$work/windows.out" | cmp -s - "$work/linux.out" ||
	fail "abvcalc.exe from the zip prints other digits"
grep -q '\* 2.62 \*' "$work/linux.out" || fail "no result printed"
echo "the zip holds one folder; abvcalc.exe from it prints the Linux digits"

sh "$(dirname "$0")/windows_readme_test.sh" "$folder" "$launcher" "$@"
