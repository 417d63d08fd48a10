#!/bin/sh
# Every relative link of the README and of docs/ leads somewhere: to a file
# or folder of the tree and, after a #, to a heading of the Markdown file
# it names, as GitHub makes the heading's anchor.
set -eu
source=$1
cd "$source"
links=$(mktemp)
trap 'rm -f "$links"' EXIT
status=0

# The anchors of a Markdown file's headings, one a line.
anchors() {
	awk '/^ *```/ { code = !code } !code && /^#+ / {
		sub(/^#+ +/, "")
		text = tolower($0)
		gsub(/[^a-z0-9 _-]/, "", text)
		gsub(/ /, "-", text)
		print text
	}' "$1"
}

for file in README.md docs/*.md; do
	# Each link's target, after its line number, outside code blocks and
	# code spans.
	awk '/^ *```/ { code = !code; next } !code {
		line = $0
		gsub(/`[^`]*`/, "", line)
		while (match(line, /\]\([^)]*\)/)) {
			print NR " " substr(line, RSTART + 2, RLENGTH - 3)
			line = substr(line, RSTART + RLENGTH)
		}
		if (match(line, /^\[[^]]*\]: +[^ ]+/)) {
			sub(/^\[[^]]*\]: +/, "", line)
			print NR " " line
		}
	}' "$file" >"$links"
	while read -r line target; do
		case $target in
		http://* | https://* | mailto:*) continue ;;
		esac
		path=${target%%#*}
		anchor=
		case $target in *'#'*) anchor=${target#*#} ;; esac
		if [ -z "$path" ]; then
			resolved=$file
		else
			resolved=$(dirname "$file")/$path
		fi
		if [ ! -e "$resolved" ]; then
			echo "$file:$line: the link to $target leads nowhere"
			status=1
		elif [ -n "$anchor" ] && ! anchors "$resolved" | grep -qx "$anchor"; then
			echo "$file:$line: $resolved has no heading for #$anchor"
			status=1
		fi
	done <"$links"
done
[ "$status" -eq 0 ] && echo "links: every relative link resolves"
exit $status
