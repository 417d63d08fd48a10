#!/bin/sh
# usage: CALCULATORS="NAME..." command_line_test.sh PROGRAM_DIR VERSION
#        [EMULATOR...]
# Each program answers --version with one line, its name, the package and
# VERSION, and --help with a short usage naming its manual page, both
# with status 0 and without starting a calculation; the first of the two
# counts, and any other argument is ignored, the dialogue starting as
# ever. A version that cannot be written is a write error. A Windows
# program's properties say the version too.
set -eu
dir=$1
version=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
	echo "$*"
	failed=1
}
# The program's file, a Windows one where the folder holds .exe files.
path_of() {
	if [ -e "$dir/$1.exe" ]; then
		echo "$dir/$1.exe"
	else
		echo "$dir/$1"
	fi
}
# Runs PROGRAM with the arguments, input from $input; the output without
# Windows' carriage returns in $work/out, the status in $status.
run() {
	program=$(path_of "$1")
	shift
	status=0
	printf '%s' "$input" | "$@" "$program" $arguments >"$work/raw" \
		2>"$work/err" || status=$?
	tr -d '\r' <"$work/raw" >"$work/out"
}
input=
for name in $CALCULATORS; do
	for arguments in "--version" "--version --help" "-x --version"; do
		run "$name" "$@"
		if [ "$status" -ne 0 ] || [ -s "$work/err" ] ||
			[ "$(cat "$work/out")" != \
				"$name (quillbarrow-calculators) $version" ]; then
			fail "$name $arguments: status $status, output and errors:"
			cat "$work/out" "$work/err"
		fi
	done
	arguments="--help --version"
	run "$name" "$@"
	if [ "$status" -ne 0 ] || [ -s "$work/err" ] ||
		[ "$(head -n 1 "$work/out")" != \
			"Usage: $name [--help | --version]" ] ||
		! grep -q "manual page $name(1)" "$work/out"; then
		fail "$name --help: status $status, output and errors:"
		cat "$work/out" "$work/err"
	fi
done

# Another argument, or one after "--", starts the dialogue as ever.
input='1.050 1.010 n'
for arguments in "-v" "input.txt" "-- --version"; do
	run abvcalc "$@"
	if [ "$status" -ne 0 ] || ! grep -q '\* 5\.25 \*' "$work/out"; then
		fail "abvcalc $arguments: status $status, output and errors:"
		cat "$work/out" "$work/err"
	fi
done

status=0
"$@" "$(path_of abvcalc)" --version >/dev/full 2>"$work/err" </dev/null || status=$?
if [ "$status" -ne 1 ] || ! grep -q '^abvcalc: write error' "$work/err"; then
	fail "abvcalc --version >/dev/full: status $status, errors:"
	cat "$work/err"
fi
# The Windows programs carry the version in their properties too.
for name in $CALCULATORS; do
	[ -e "$dir/$name.exe" ] || continue
	for field in FileVersion ProductVersion; do
		shown=$(strings -el "$dir/$name.exe" | grep -x -A 1 "$field" |
			tail -n 1)
		[ "$shown" = "$version" ] ||
			fail "$name.exe: $field '$shown', expected '$version'"
	done
done
[ "$failed" -eq 0 ] && echo "--version and --help answered, other arguments ignored"
exit "$failed"
