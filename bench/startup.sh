#!/bin/sh
# Start-up speed: each calculator run on a finished input with no console,
# beside a minimal statically linked C program that prints one line. Prints
# the ratio of their median times and each calculator's peak resident
# memory. A benchmark, not a test: nothing here fails on a time.
#
# usage: bench/startup.sh [build-dir]    (needs hyperfine and /usr/bin/time)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
for tool in hyperfine /usr/bin/time cc; do
	command -v "$tool" >/dev/null || {
		echo "needs $tool: apt-get install hyperfine time gcc"
		exit 1
	}
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -static bench/hello.c -o "$work/hello"

# Each program's first pass of the benchmarks, answered no.
for program in $(cat "$build/calculators"); do
	[ -f "bench/$program.c" ] || continue
	sed -n 's|^/\* Passes of the benchmarks: \([^|]*\) [|].*|\1 n|p' \
		"bench/$program.c" | tr -d '\n' >"$work/$program.in"
done


printf '%-10s %12s %12s %7s %10s\n' program "median (us)" "C (us)" ratio "peak (KiB)"
for program in $(cat "$build/calculators"); do
	[ -f "bench/$program.c" ] || { echo "$program: no baseline"; continue; }
	binary="$build/programs/$program"
	# setsid: no controlling terminal, as a service manager or CI runs it.
	setsid -w hyperfine --warmup 100 --runs 1000 --style none \
		--export-csv "$work/$program.csv" \
		"$work/hello < $work/$program.in" \
		"$binary < $work/$program.in" >/dev/null 2>&1
	c=$(awk -F, 'NR == 2 { print $4 }' "$work/$program.csv")
	ours=$(awk -F, 'NR == 3 { print $4 }' "$work/$program.csv")
	peak=$(setsid -w /usr/bin/time -f %M "$binary" <"$work/$program.in" \
		2>&1 >/dev/null | tail -n 1)
	awk -v p="$program" -v o="$ours" -v c="$c" -v k="$peak" 'BEGIN {
		printf "%-10s %12.0f %12.0f %7.2f %10d\n", p, o * 1e6, c * 1e6, o / c, k
	}'
done
