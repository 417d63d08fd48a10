#!/bin/sh
# usage: windows_wine_run_test.sh WINE_RUN PREFIX PROGRAM
# When Wine itself cannot start, wine_run.sh says so on standard error
# and ends with status 125, never with a status a program gives: here
# for a prefix that cannot be made and for one that Wine refuses, being
# another user's, and for a program that outlives the time limit. A
# program it starts runs without address randomization, under which Wine
# fails a start now and then; where the randomization cannot be turned
# off, as under a container's seccomp profile, that failure is started
# again: here made on purpose, the page Wine maps at start taken first.
# WINE_STARTS sets how many starts (40; one in twenty fails).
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

# A program that waits for ever at its first prompt.
mkfifo "$work/answers"
status=0
WINE_RUN_SECONDS=1 sh "$run" "$test_prefix" "$program" <"$work/answers" \
	>/dev/null 2>"$work/err" &
started=$!
exec 8>"$work/answers"
wait "$started" || status=$?
exec 8>&-
if [ "$status" -ne 125 ] || ! grep -q 'still ran after 1 seconds' "$work/err"
then
	echo "a program past the limit: status $status, standard error:"
	cat "$work/err"
	exit 1
fi
echo "a program that outlives the limit is ended, with status 125"

# The Wine process that runs the program, once it is the one waiting.
wine_of() {
	tries=0
	# Its first child; the second keeps the time.
	until wine=$(cat "/proc/$1/task/$1/children" 2>/dev/null) &&
		wine=${wine%% *} && [ -n "$wine" ] &&
		{ tr '\0' '\n' <"/proc/$wine/cmdline"; } 2>/dev/null |
		head -n 1 | grep -q "$(basename "$2")\$"; do
		tries=$((tries + 1))
		if [ "$tries" -gt 300 ]; then
			echo "$2 did not start within 30 seconds" >&2
			return 1
		fi
		sleep 0.1
	done
	echo "$wine"
}
if setarch -R true 2>/dev/null; then
	sh "$run" "$test_prefix" "$program" <"$work/answers" >/dev/null 2>&1 &
	started=$!
	exec 8>"$work/answers"
	wine=$(wine_of "$started" "$program")
	personality=$(cat "/proc/$wine/personality")
	exec 8>&-
	wait "$started" || true
	if [ $((0x$personality & 0x40000)) -eq 0 ]; then
		echo "the program runs with address randomization" \
			"(personality $personality)"
		exit 1
	fi
	echo "a program runs with one address layout"
elif [ -n "${CI-}" ]; then
	echo "setarch -R fails here: the address layout is not fixed"
	exit 1
else
	echo "this kernel keeps address randomization on: layout not checked"
fi

# Docker's default seccomp profile lets personality() through only for a
# few values, none with ADDR_NO_RANDOMIZE, so the layout cannot be fixed:
# the same rule, as a seccomp filter the starts below run under.
cat >"$work/docker_personality.py" <<'PYTHON'
import errno, os, sys
import seccomp
rule = seccomp.SyscallFilter(defaction=seccomp.ALLOW)
rule.add_rule(seccomp.ERRNO(errno.EPERM), "personality",
              seccomp.Arg(0, seccomp.MASKED_EQ, 0x0040000, 0x0040000))
rule.load()
os.execvp(sys.argv[1], sys.argv[1:])
PYTHON
under_docker_rule="/usr/bin/python3 $work/docker_personality.py"
if $under_docker_rule setarch -R true 2>/dev/null; then
	echo "the filter lets setarch -R through"
	exit 1
fi
# Loaded into Wine, this takes the page Wine maps its shared user data at
# before Wine can, when the flag file is there (and removes it): Wine's
# second image, the one that maps it, is the one with WINELOADERNOEXEC.
cat >"$work/take.c" <<'C'
#define _GNU_SOURCE
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>
__attribute__((constructor)) static void take_shared_user_data(void)
{
	const char *flag = getenv("TAKE_PAGE");
	if (flag && getenv("WINELOADERNOEXEC") && unlink(flag) == 0)
		mmap((void *)0x7ffe0000, 0x10000, PROT_NONE,
		     MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
}
C
cc -shared -fPIC -o "$work/take.so" "$work/take.c"
log="$test_prefix/wine_run.log"
touch "$log"
before=$(wc -l <"$log")
starts=${WINE_STARTS:-40}
failed=0
start=1
while [ "$start" -le "$starts" ]; do
	[ $((start % 20)) -ne 1 ] || touch "$work/flag"
	status=0
	printf '1.050\n1.010\nn' |
		TAKE_PAGE="$work/flag" LD_PRELOAD="$work/take.so" \
		$under_docker_rule sh "$run" "$test_prefix" "$program" \
		>"$work/out" 2>&1 ||
		status=$?
	if [ "$status" -ne 0 ] || ! grep -q '\* 5\.25 \*' "$work/out"; then
		failed=$((failed + 1))
		echo "start $start: status $status"
		cat "$work/out"
	fi
	start=$((start + 1))
done
taken=$(( (starts + 19) / 20 ))
again=$(($(wc -l <"$log") - before))
# Without the fixed layout Wine may also fail a start of its own accord.
if [ "$failed" -ne 0 ] || [ "$again" -lt "$taken" ] || [ -e "$work/flag" ]
then
	echo "$failed of $starts starts failed; $again started again" \
		"for $taken pages taken"
	exit 1
fi
echo "a start that Wine fails without its layout is made again, and logged"
