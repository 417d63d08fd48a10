#!/bin/sh
# usage: wine_run.sh PREFIX PROGRAM [ARGUMENT...]
# Runs a Windows program under 64-bit Wine in the prefix PREFIX, making the
# prefix first if there is none. No desktop is needed: the prefix uses
# Wine's null graphics driver, which otherwise every console session waits
# for, and neither Mono nor Gecko is installed.
set -eu
WINEPREFIX=$1
shift
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Debian's wine script would start a 32-bit Wine of another architecture
# where one happens to be installed; the 64-bit loader is the one wanted.
for loader in /usr/lib/wine/wine64 /usr/bin/wine64; do
	if [ -x "$loader" ]; then
		WINELOADER=$loader
		break
	fi
done
export WINELOADER
unset DISPLAY WAYLAND_DISPLAY
server=$(dirname "$WINELOADER")/wineserver64
[ -x "$server" ] || server=wineserver

if [ ! -f "$WINEPREFIX/.made" ]; then
	mkdir -p "$WINEPREFIX"
	# Tests start side by side; the first makes the prefix, the others
	# wait for it.
	(
		flock 9
		if [ ! -f "$WINEPREFIX/.made" ]; then
			"$WINELOADER" wineboot -i </dev/null >/dev/null 2>&1 9>&-
			"$WINELOADER" reg add 'HKCU\Software\Wine\Drivers' \
				/v Graphics /d null /f </dev/null >/dev/null 2>&1 9>&-
			touch "$WINEPREFIX/.made"
		fi
	) 9>"$WINEPREFIX.lock"
fi
# The server keeps whatever descriptors the program that starts it had,
# and a test waiting for the end of a pipe would wait for the server to
# go. So it is started apart, with none, and kept for a while between
# programs; when one runs already this one ends at once.
"$server" -p"${WINE_SERVER_SECONDS:-20}" </dev/null >/dev/null 2>&1 || true
exec "$WINELOADER" "$@"
