#!/bin/sh
# The shared library's ABI against the stored one of 1.0: the built
# library must be compatible with it, and a library whose one signature
# changed must not be, so that the check is seen to catch one.
# usage: abi_test.sh LIBRARY SOURCE_DIR [--store]
set -eu
library=$1
source=$2
baseline=$source/tests/library/abi/quillbarrow-1.0.dump
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

dump() {
	abi-dumper "$1" -o "$2" -lver "$3" >"$work/dumper.log" 2>&1 || {
		cat "$work/dumper.log"; exit 1
	}
}
compatible() {
	abi-compliance-checker -l quillbarrow -old "$baseline" -new "$1" \
		-report-path "$work/report.html" >"$work/checker.log" 2>&1
}

if [ "${3:-}" = --store ]; then
	dump "$library" "$baseline" 1.0
	exit 0
fi
dump "$library" "$work/built.dump" built
if ! compatible "$work/built.dump"; then
	cat "$work/checker.log"
	echo "the library's ABI is not that of 1.0"
	exit 1
fi

# Every function of the header defined as a stub, with qb_format taking a
# double: an ABI break that the check must report.
sed 's/qb_format(float value/qb_format(double value/' \
	"$source/library/quillbarrow.h" >"$work/quillbarrow.h"
awk '/^(int|const char \*)[ ]*qb_/ { declaration = 1; text = "" }
	declaration { text = text $0 "\n" }
	declaration && /;$/ {
		sub(/;\n$/, "", text)
		value = text ~ /^int/ ? "0" : "\"\""
		print text " { return " value "; }"
		declaration = 0
	}' "$work/quillbarrow.h" >"$work/stub.c"
printf '#include "quillbarrow.h"\n' | cat - "$work/stub.c" >"$work/changed.c"
cc -g -Og -shared -fPIC -I"$work" -o "$work/libquillbarrow.so.1" \
	-Wl,-soname,libquillbarrow.so.1 \
	-Wl,--version-script="$source/library/quillbarrow.map" "$work/changed.c"
dump "$work/libquillbarrow.so.1" "$work/changed.dump" changed
if compatible "$work/changed.dump"; then
	cat "$work/checker.log"
	echo "a changed signature of qb_format passed the ABI check"
	exit 1
fi
grep -q 'qb_format' "$work/report.html" || {
	echo "the ABI report does not name qb_format"; exit 1
}
