#!/bin/sh
# The library's Windows zip holds the DLL, which needs no DLL but the
# system's, its import library and the header, and a program built
# against them gets the library's digits under Wine.
set -eu
zip=$1
objdump=$2
cc=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
top=$(ls "$work")
for file in bin/libquillbarrow.dll lib/libquillbarrow.dll.a \
	lib/libquillbarrow.a include/quillbarrow.h \
	share/doc/quillbarrow/copyright; do
	[ -f "$work/$top/$file" ] || { echo "the zip lacks $file"; exit 1; }
done
others=$("$objdump" -p "$work/$top/bin/libquillbarrow.dll" |
	sed -n 's/^.*DLL Name: //p' |
	grep -viE '^(kernel32|msvcrt|advapi32|user32|ntdll)\.dll$' || true)
[ -z "$others" ] || { echo "the DLL needs:"; echo "$others"; exit 1; }

cat >"$work/brew.c" <<'PROGRAM'
#include <stdio.h>
#include <quillbarrow.h>
int main(void)
{
	float ibu;
	char text[QB_FORMAT_SIZE];
	if (qb_bitterness(5, 1, 5, 60, &ibu) != QB_OK)
		return 1;
	qb_format(ibu, 2, text, sizeof text);
	printf("%s\n", text);
	return 0;
}
PROGRAM
"$cc" "$work/brew.c" -I"$work/$top/include" \
	"$work/$top/lib/libquillbarrow.dll.a" -o "$work/$top/bin/brew.exe"
printed=$("$@" "$work/$top/bin/brew.exe" | tr -d '\r')
[ "$printed" = 20.15 ] || { echo "brew.exe printed: $printed"; exit 1; }
