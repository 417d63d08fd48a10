#!/bin/sh
# The C library against the naive double formulas, a million rows each:
# see bench/library.c.
# usage: bench/library.sh [build-dir [rows [rounds]]]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -std=gnu11 -Ilibrary bench/library.c -L"$build/library" -lquillbarrow \
	-Wl,-rpath,"$PWD/$build/library" -o "$work/library"
"$work/library" "${2:-1000000}" "${3:-7}"
