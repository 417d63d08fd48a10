#!/bin/sh
# Each manual page is clean man(7) and shows the sections a reader looks for.
set -eu
pages=$1
status=0
for page in abvcalc fgcalc hopweight ibucalc; do
	source="$pages/$page.1"
	lint=$(mandoc -T lint -W warning "$source" 2>&1) || true
	if [ -n "$lint" ]; then
		echo "$lint"
		status=1
	fi
	rendered=$(mandoc -T ascii "$source" | sed 's/.\x08//g')
	for section in NAME SYNOPSIS DESCRIPTION EXAMPLE "EXIT STATUS" \
		"SEE ALSO"; do
		if ! printf '%s\n' "$rendered" | grep -qx "$section"; then
			echo "$page.1 has no $section section"
			status=1
		fi
	done
	for other in abvcalc fgcalc hopweight ibucalc; do
		[ "$other" = "$page" ] && continue
		if ! printf '%s\n' "$rendered" | grep -q "$other(1)"; then
			echo "$page.1 does not name $other(1)"
			status=1
		fi
	done
done
exit $status
