#!/bin/sh
# usage: windows_readme_test.sh FOLDER LAUNCHER RUNNER...
# The examples of README.txt, in the folder that the zip unpacks to, do
# what it says under Wine: each worked example's prompts and results are
# the program's, and a file of answers runs with no key to press in a
# console that no one can type at, hidden or without a window; each
# program that CALCULATORS names has a worked example.
set -eu
folder=$1
launcher=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
	echo "$*"
	failed=$((failed + 1))
}
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
tr -d '\r' <"$folder/README.txt" >"$work/README"

# A worked example starts with "  > program" and holds the program's rows
# indented by two more spaces; rows that end in an entry are typed at a
# prompt, the rows after the last of them are the result.
awk -v work="$work" '
/^  > [a-z]+$/ { program = $2; n++; file = work "/example" n
	print program > (file ".program"); next }
program != "" && /^  / { print substr($0, 3) > (file ".rows"); next }
program != "" && /^$/ { print "" > (file ".rows"); next }
{ program = "" }' "$work/README"
examples=
for rows in "$work"/example*.rows; do
	program=$(cat "${rows%.rows}.program")
	entries=$(sed -n 's/.*: \([-+0-9.e]*\)$/\1/p' "$rows" | tr '\n' ' ')
	printf '%s n' "$entries" |
		"$@" "$folder/$program.exe" | tr -d '\r' >"$rows.out"
	last=$(grep -n ': [-+0-9.e]*$' "$rows" | tail -n 1 | cut -d: -f1)
	# Through a pipe the entries are not echoed: each prompt shows as
	# the program writes it, the results as whole rows.
	sed -n "1,${last}p" "$rows" | sed 's/\(: \)[-+0-9.e]*$/\1/' |
		while IFS= read -r prompt; do
			[ -z "$prompt" ] || grep -qF -- "$prompt" "$rows.out" ||
				echo "$program: no prompt '$prompt'"
		done >"$rows.missing"
	sed -n "$((last + 1)),\$p" "$rows" | grep . |
		while IFS= read -r result; do
			sed 's/ *$//' "$rows.out" | grep -qxF -- "$result" ||
				echo "$program: no result row '$result'"
		done >>"$rows.missing"
	if [ -s "$rows.missing" ]; then
		fail "$(cat "$rows.missing")"
		cat "$rows.out"
	fi
	examples="$examples $program"
done
for program in $CALCULATORS; do
	case "$examples " in
	*" $program "*) ;;
	*) fail "README.txt has no worked example of $program" ;;
	esac
done

# The unattended example: its file, its results and its status.
batch=$(sed -n 's/^With batch.txt holding "\(.*\)", out.txt then$/\1/p' \
	"$work/README")
[ -n "$batch" ] || fail "README.txt shows no file of answers"
printf '%s\r\n' "$batch" >"$work/batch.txt"
for mode in hidden hidden-batch no-window; do
	status=0
	timeout 120 "$@" "$launcher" "$mode" "$(windows_path "$work/batch.txt")" \
		"$(windows_path "$work/out.txt")" \
		"$(windows_path "$folder/abvcalc.exe")" || status=$?
	[ "$status" -eq 0 ] || fail "$mode: status $status"
	for volume in 5.25 5.91; do
		grep -q "Your beer has \* $volume \* percent alcohol by volume" \
			"$work/out.txt" || fail "$mode: no $volume in out.txt"
	done
	grep -q "Quillbarrow's Beer Alcohol calculator" "$work/out.txt" ||
		fail "$mode: no closing block in out.txt"
done
[ "$failed" -eq 0 ]
echo "README.txt: each of its examples does what it says"
