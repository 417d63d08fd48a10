#!/bin/sh
# usage: windows_wine_run_test.sh WINE_RUN PREFIX PROGRAM
# When Wine itself cannot start, wine_run.sh says so on standard error
# and ends with status 125, never with a status a program gives: here
# for a prefix that cannot be made and for one that Wine refuses, being
# another user's. And a program it starts runs without address
# randomization, under which Wine fails a start now and then.
set -eu
run=$1
test_prefix=$2
program=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/file"
prefixes="$work/file/prefix"
if [ "$(id -u)" -eq 0 ]; then
	mkdir "$work/foreign"
	chown nobody "$work/foreign"
	prefixes="$prefixes $work/foreign"
fi
for prefix in $prefixes; do
	status=0
	sh "$run" "$prefix" abvcalc.exe </dev/null >"$work/out" 2>"$work/err" ||
		status=$?
	if [ "$status" -ne 125 ] || ! grep -q '^wine_run.sh: ' "$work/err"; then
		echo "$prefix: status $status, standard error:"
		cat "$work/err"
		exit 1
	fi
done
echo "a Wine that cannot start ends with status 125 and says why"

if ! setarch -R true 2>/dev/null; then
	echo "this kernel keeps address randomization on: layout not checked"
	exit 0
fi
# The program waits at its first prompt while the answers stay open.
mkfifo "$work/answers"
sh "$run" "$test_prefix" "$program" <"$work/answers" >/dev/null 2>&1 &
started=$!
exec 8>"$work/answers"
name=$(basename "$program")
tries=0
until tr '\0' '\n' <"/proc/$started/cmdline" 2>/dev/null | head -n 1 |
	grep -q "$name\$"; do
	tries=$((tries + 1))
	if [ "$tries" -gt 300 ]; then
		echo "$name did not start within 30 seconds"
		exit 1
	fi
	sleep 0.1
done
personality=$(cat "/proc/$started/personality")
exec 8>&-
wait "$started" || true
if [ $((0x$personality & 0x40000)) -eq 0 ]; then
	echo "$name runs with address randomization (personality $personality)"
	exit 1
fi
echo "a program runs with one address layout"
