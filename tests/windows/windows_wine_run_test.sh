#!/bin/sh
# usage: windows_wine_run_test.sh WINE_RUN PREFIX
# When Wine itself cannot start, wine_run.sh says so on standard error
# and ends with status 125, never with a status a program gives: here
# for a prefix that cannot be made and for one that Wine refuses, being
# another user's.
set -eu
run=$1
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
