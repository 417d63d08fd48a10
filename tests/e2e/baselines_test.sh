#!/bin/sh
# The plain C baselines in bench/ copy the calculators' texts, so that the
# benchmarks compare like with like: each must print the very bytes of its
# calculator on the same passes. A difference is shown with the line of
# the baseline that holds the stale text. CALCULATORS names the programs.
set -eu
source=$1
programs=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# Where the two outputs part: the first's word there with the words either
# side of it, and the second's word there, one a line.
parting_words() {
	awk -v RS='\001' 'NR == 1 { a = $0 } NR > 1 { b = $0 } END {
		i = 1
		while (substr(a, i, 1) == substr(b, i, 1) && i <= length(a))
			++i
		print before(a, start(a, i)) "\n" word(a, i) "\n" \
			word(a, end(a, i) + 1) "\n" word(b, i)
	}
	function start(text, at) {
		while (at > 1 && substr(text, at - 1, 1) !~ /[ \n]/)
			--at
		return at
	}
	function end(text, at) {
		while (at <= length(text) && substr(text, at, 1) !~ /[ \n]/)
			++at
		return at
	}
	function word(text, at) {
		if (substr(text, at, 1) ~ /[ \n]/)
			return ""
		return substr(text, start(text, at), end(text, at) - start(text, at))
	}
	function before(text, at) {
		if (at < 3 || substr(text, at - 1, 1) != " ")
			return ""
		return word(text, at - 2)
	}' "$1" "$2"
}

# The lines of file with phrase inside a string literal.
lines_quoting() {
	pattern="\"[^\"]*$(printf '%s' "$2" | sed 's/[][\.*^$/]/\\&/g')"
	grep -n "$pattern" "$1" | cut -d: -f1
}

for program in $CALCULATORS; do
	baseline=bench/$program.c
	if [ ! -f "$source/$baseline" ]; then
		echo "$program has no baseline in bench/: it is not benchmarked"
		continue
	fi
	# The benchmarks' passes, answered yes, then Yes, then no.
	passes=$(sed -n 's|^/\* Passes of the benchmarks: \(.*\) [|] \(.*\) [|] \(.*\) \*/$|\1 y \2 Y \3 n|p' \
		"$source/$baseline")
	cc -O2 -o "$work/$program" "$source/$baseline"
	# Without a terminal, as the benchmarks run both; also with the input
	# ending at the question and at an entry, the baselines' other ends.
	for input in "$passes" "${passes% *}" "${passes%% *}"; do
		printf '%s\n' "$input" | setsid -w "$work/$program" >"$work/c.out"
		printf '%s\n' "$input" | setsid -w "$programs/$program" \
			>"$work/ours.out"
		cmp -s "$work/c.out" "$work/ours.out" && continue
		status=1
		words=$(parting_words "$work/c.out" "$work/ours.out")
		previous=$(printf '%s\n' "$words" | sed -n 1p)
		stale=$(printf '%s\n' "$words" | sed -n 2p)
		next=$(printf '%s\n' "$words" | sed -n 3p)
		real=$(printf '%s\n' "$words" | sed -n 4p)
		# The stale word with as many of its neighbours as one string of
		# the baseline holds.
		lines=
		for phrase in "$previous $stale $next" "$previous $stale" \
			"$stale $next" "$stale"; do
			lines=$(lines_quoting "$source/$baseline" "$phrase")
			[ -n "$lines" ] && break
		done
		for line in ${lines:-?}; do
			echo "$baseline:$line: prints \"$stale\" where $program prints \"$real\" (input: $input)"
		done
		diff "$work/c.out" "$work/ours.out" | head -n 8 || true
		break
	done
done
[ "$status" -eq 0 ] && echo "baselines: the texts of bench/*.c are the programs'"
exit $status
