#!/bin/sh
# Standard input as a stream: the same passes typed ahead on one line and
# one per line, 10^5 and 10^6 of them, with the ratio of the median times
# (a filter's cost grows with its input, not with the length of its lines),
# and the peak resident memory on those and on hostile inputs. A benchmark,
# not a test: nothing here fails on a figure.
#
# usage: bench/stream.sh [build-dir]    (needs hyperfine and /usr/bin/time)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
binary="$build/programs/abvcalc"
for tool in hyperfine /usr/bin/time; do
	command -v "$tool" >/dev/null || {
		echo "needs $tool: apt-get install hyperfine time"
		exit 1
	}
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Peak resident memory in KiB of abvcalc reading standard input, with no
# controlling terminal, as a service manager or CI runs it.
peak()
{
	setsid -w /usr/bin/time -f %M "$binary" 2>&1 >/dev/null | tail -n 1
}

printf '%-8s %14s %14s %6s %12s %12s\n' passes "one line (ms)" \
	"N lines (ms)" ratio "peak 1 (KiB)" "peak N (KiB)"
for passes in 100000 1000000; do
	yes '1.050 1.010 y' | head -n "$passes" >"$work/lines"
	tr '\n' ' ' <"$work/lines" >"$work/line"
	setsid -w hyperfine --warmup 1 --runs 10 --style none \
		--export-csv "$work/times.csv" \
		"$binary < $work/line" "$binary < $work/lines" >/dev/null 2>&1
	one=$(awk -F, 'NR == 2 { print $4 }' "$work/times.csv")
	many=$(awk -F, 'NR == 3 { print $4 }' "$work/times.csv")
	peak_one=$(peak <"$work/line")
	peak_many=$(peak <"$work/lines")
	awk -v n="$passes" -v o="$one" -v m="$many" -v po="$peak_one" \
		-v pm="$peak_many" 'BEGIN {
		printf "%-8d %14.0f %14.0f %6.2f %12d %12d\n",
			n, o * 1e3, m * 1e3, o / m, po, pm
	}'
done

echo
printf '%-44s %12s\n' input "peak (KiB)"
show() { printf '%-44s %12s\n' "$1" "$2"; }
show "256 MiB of NUL bytes" "$(head -c 268435456 /dev/zero | peak)"
show "64 MiB line of letters" \
	"$(head -c 67108864 /dev/zero | tr '\0' x | peak)"
show "a 20-million-digit entry" "$( (printf 1.05
	head -c 20000000 /dev/zero | tr '\0' 0
	printf ' 1.010 n') | peak)"
show "64 MiB of passes with no line break" \
	"$(yes '1.050 1.010 y' | tr "\n" " " | head -c 67108864 | peak)"
