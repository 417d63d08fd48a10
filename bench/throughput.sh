#!/bin/sh
# Batch passes through a pipe: each calculator beside the plain C program
# of the same name in this folder, on the same passes. Checks that both
# print the same bytes, times them in turn (output to /dev/null), and
# prints the median time per pass, the ratio of the medians and the
# write(2) calls per pass. A benchmark, not a test: nothing here fails on
# a figure, only on different output.
#
# usage: bench/throughput.sh [build-dir [passes [runs]]]    (needs strace)
# PROGRAMS="abvcalc fgcalc" measures only those; OUTPUT=pipe sends the
# output through cat into /dev/null rather than straight there.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
passes=${2:-1000000}
runs=${3:-7}
for tool in cc strace; do
	command -v "$tool" >/dev/null || {
		echo "needs $tool: apt-get install gcc strace"
		exit 1
	}
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Passes of a few kinds in turn, one per line, the last answered "n".
make_input()
{
	awk -v n="$passes" -v lines="$1" 'BEGIN {
		k = split(lines, line, " [|] ")
		for (i = 1; i < n; ++i)
			print line[(i - 1) % k + 1] " y"
		print line[(n - 1) % k + 1] " n"
	}' >"$work/input"
}

# Milliseconds for one run, input from a pipe, with no controlling terminal.
run_ms()
{
	start=$(date +%s%N)
	if [ "${OUTPUT:-}" = pipe ]; then
		cat "$work/input" | setsid -w "$1" | cat >/dev/null
	else
		cat "$work/input" | setsid -w "$1" >/dev/null
	fi
	end=$(date +%s%N)
	echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# write(2) calls of one run, on a tenth of the passes at most.
writes_per_pass()
{
	head -n "$((passes < 100000 ? passes : 100000))" "$work/input" \
		>"$work/short"
	count=$(setsid -w strace -f -qq -e trace=write -o "$work/trace" \
		"$1" <"$work/short" >/dev/null && grep -c 'write(1' "$work/trace")
	awk -v c="$count" -v n="$(wc -l <"$work/short")" \
		'BEGIN { printf "%.4f", c / n }'
}

printf '%-10s %10s %10s %7s %12s %12s\n' program "C (ns)" "ours (ns)" \
	ratio "C writes" "our writes"
for program in ${PROGRAMS:-$(cat "$build/calculators")}; do
	[ -f "bench/$program.c" ] || { echo "$program: no baseline"; continue; }
	make_input "$(sed -n 's|^/\* Passes of the benchmarks: \(.*\) \*/$|\1|p' \
		"bench/$program.c")"
	cc -O2 -static "bench/$program.c" -o "$work/c-$program"
	ours="$build/programs/$program"
	setsid -w "$work/c-$program" <"$work/input" >"$work/c.out"
	setsid -w "$ours" <"$work/input" >"$work/ours.out"
	cmp -s "$work/c.out" "$work/ours.out" || {
		echo "$program: output differs from bench/$program.c"
		exit 1
	}
	: >"$work/c.ms"
	: >"$work/ours.ms"
	i=0
	while [ "$i" -lt "$runs" ]; do
		run_ms "$work/c-$program" >>"$work/c.ms"
		run_ms "$ours" >>"$work/ours.ms"
		i=$((i + 1))
	done
	c=$(median <"$work/c.ms")
	o=$(median <"$work/ours.ms")
	awk -v p="$program" -v c="$c" -v o="$o" -v n="$passes" \
		-v cw="$(writes_per_pass "$work/c-$program")" \
		-v ow="$(writes_per_pass "$ours")" 'BEGIN {
		printf "%-10s %10.0f %10.0f %7.2f %12s %12s\n",
			p, c * 1e6 / n, o * 1e6 / n, o / c, cw, ow
	}'
done
