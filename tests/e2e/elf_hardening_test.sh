#!/bin/sh
# The release programs carry what the hardening flags promise, as readelf
# shows it: position independence (so ASLR moves them), a read-only
# relocation segment bound at start-up, a stack that cannot execute, and
# stack canaries and fortified calls in the suite's own code.
set -eu
build=$1
status=0
fail() { echo "$1"; status=1; }

for program in abvcalc fgcalc hopweight ibucalc; do
	binary="$build/programs/$program"
	header=$(readelf -hW "$binary")
	segments=$(readelf -lW "$binary")
	dynamic=$(readelf -dW "$binary")

	# A static PIE does not link on every target; there the program is a
	# static executable, which has no dynamic section to bind.
	case $header in
	*"Type:"*"DYN ("*) ;;
	*"Machine:"*"X86-64"*) fail "$program is not a PIE" ;;
	*"Type:"*"EXEC ("*) ;;
	*) fail "$program is neither a PIE nor an executable" ;;
	esac
	printf '%s\n' "$segments" | grep -q '^ *GNU_RELRO ' ||
		fail "$program has no GNU_RELRO segment"
	if printf '%s\n' "$segments" | grep -q '^ *DYNAMIC '; then
		printf '%s\n' "$dynamic" |
			grep -Eq '\(FLAGS\) .*BIND_NOW|\(FLAGS_1\) .* NOW( |$)' ||
			fail "$program is not bound at start-up (no BIND_NOW)"
	fi
	stack=$(printf '%s\n' "$segments" | awk '$1 == "GNU_STACK" { print $7 }')
	[ "$stack" = RW ] || fail "$program stack flags '$stack', expected RW"
done

# The canary check and the fortified calls show in the frame's own code
# and its arithmetic core's (the C library linked in has them either way).
symbols=$(nm "$build/frame/libframe.a" "$build/core/libcore.a")
printf '%s\n' "$symbols" | grep -q ' U __stack_chk_fail$' ||
	fail "the frame has no stack protector"
printf '%s\n' "$symbols" | grep -Eq ' U __[a-z]+_chk$' ||
	fail "the frame calls no fortified function"
exit $status
