#!/bin/sh
# usage: wine_run.sh PREFIX PROGRAM [ARGUMENT...]
#        wine_run.sh PREFIX --end-server
# Runs a Windows program under 64-bit Wine in the prefix PREFIX, making the
# prefix first if there is none; or ends the prefix's Wine server and
# every program of it. No desktop is needed: the prefix uses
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

if [ "${1-}" = --end-server ]; then
	# Fails when none runs, which is as good.
	[ ! -d "$WINEPREFIX" ] || "$server" -k || true
	exit 0
fi

# Wine's server and the session's services keep whatever descriptors the
# program that starts them had, and a test waiting for the end of a pipe
# would wait for them to go. So they are started apart, with none, and the
# server is kept for a while between programs. Programs start side by
# side; one at a time makes the prefix or starts the server.
mkdir -p "$WINEPREFIX"
(
	flock 9
	if [ ! -f "$WINEPREFIX/.made" ]; then
		"$WINELOADER" wineboot -i 9>&-
		"$WINELOADER" reg add 'HKCU\Software\Wine\Drivers' \
			/v Graphics /d null /f 9>&-
		touch "$WINEPREFIX/.made"
	fi
	# It ends at once, with status 2, when a server runs already.
	if "$server" -p"${WINE_SERVER_SECONDS:-20}" 9>&-; then
		"$WINELOADER" wineboot 9>&-
	fi
) </dev/null >/dev/null 2>&1 9>"$WINEPREFIX.lock"
exec "$WINELOADER" "$@"
