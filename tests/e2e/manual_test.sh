#!/bin/sh
# Each manual page is clean man(7), shows the sections a reader looks for,
# and its script examples, and the README's, run as they say. CALCULATORS
# names the programs.
set -eu
pages=$1
programs=$2
readme=$3
status=0

# Runs each detached example of text, which answers everything from the
# pipe and must end by itself, with status 0 and a result.
run_examples() {
	where=$1
	examples=$(printf '%s\n' "$2" |
		sed -n 's/^ *\(printf .* | setsid -w [a-z]*\)$/\1/p')
	[ -n "$examples" ] || { echo "$where shows no setsid example"; return 1; }
	printf '%s\n' "$examples" | while IFS= read -r example; do
		out=$(PATH="$programs:$PATH" timeout 10 sh -c "$example" 2>&1) ||
			{ echo "$where: '$example' failed"; exit 1; }
		case $out in
		*" * "*) ;;
		*) echo "$where: '$example' printed no result"; exit 1 ;;
		esac
	done
}
for page in $CALCULATORS; do
	source="$pages/$page.1"
	lint=$(mandoc -T lint -W warning "$source" 2>&1) || true
	if [ -n "$lint" ]; then
		echo "$lint"
		status=1
	fi
	rendered=$(mandoc -T ascii "$source" | sed 's/.\x08//g')
	for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLE \
		"HOW IT IS WORKED OUT" "SEE ALSO"; do
		if ! printf '%s\n' "$rendered" | grep -qx "$section"; then
			echo "$page.1 has no $section section"
			status=1
		fi
	done
	for other in $CALCULATORS; do
		[ "$other" = "$page" ] && continue
		if ! printf '%s\n' "$rendered" | grep -q "$other(1)"; then
			echo "$page.1 does not name $other(1)"
			status=1
		fi
	done
	run_examples "$page.1" "$rendered" || status=1
done
run_examples README.md "$(cat "$readme")" || status=1
exit $status
