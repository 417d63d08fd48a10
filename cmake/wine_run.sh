#!/bin/sh
# usage: wine_run.sh PREFIX PROGRAM [ARGUMENT...]
#        wine_run.sh PREFIX --start-server | --end-server
# Status 125 when Wine itself could not start, the program's own otherwise.
# Runs a Windows program under 64-bit Wine in the prefix PREFIX, making the
# prefix first if there is none. No desktop is needed: the prefix uses
# Wine's null graphics driver, which otherwise every console session waits
# for, and neither Mono nor Gecko is installed. --start-server starts the
# prefix's Wine server afresh, kept for ten idle minutes, for a test run;
# --end-server ends it and every program of it.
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
# Wine maps a page of its own at a fixed address. Where the kernel's
# address randomization put something there first, it ends with status 1
# before the program starts, silently under WINEDEBUG=-all: about one
# start in two thousand under load. Without the randomization, where the
# kernel lets it be turned off, every start finds the address free.
fixed_layout=
if setarch -R true 2>/dev/null; then
	fixed_layout="setarch -R"
fi
server=$(dirname "$WINELOADER")/wineserver64
[ -x "$server" ] || server=wineserver

end_server() {
	# Fails when none runs, which is as good.
	[ ! -d "$WINEPREFIX" ] || "$server" -k 2>/dev/null || true
}
if [ "${1-}" = --end-server ]; then
	end_server
	exit 0
fi
# A server that ends while a program connects to it would leave the
# program to start one of its own, holding the program's descriptors.
idle_seconds=20
if [ "${1-}" = --start-server ]; then
	end_server
	idle_seconds=600
fi

# Wine's server and the session's services keep whatever descriptors the
# program that starts them had, and a test waiting for the end of a pipe
# would wait for them to go. So they are started apart, with none, and the
# server is kept for a while between programs. Programs start side by
# side; one at a time makes the prefix or starts the server. What they
# say goes to a log, shown only when the start-up fails: then this script
# ends with status 125, which no program of the suite gives, so that a
# failure of Wine itself is not taken for a program's status 1.
start_up_failed=125
if ! mkdir -p "$WINEPREFIX" || ! log=$(mktemp); then
	echo "wine_run.sh: no room for the Wine prefix $WINEPREFIX" >&2
	exit $start_up_failed
fi
# Each step is checked by hand: set -e does not act in a tested subshell.
if ! (
	flock 9 || exit
	# Making the prefix starts a server that is not kept while idle, and
	# the one below would then find it and start none. It is let end
	# first, so that a run is served by a server that stays.
	if [ ! -f "$WINEPREFIX/.made" ]; then
		$fixed_layout "$WINELOADER" wineboot -i 9>&- &&
			$fixed_layout "$WINELOADER" reg add 'HKCU\Software\Wine\Drivers' \
				/v Graphics /d null /f 9>&- &&
			timeout 120 "$server" -w 9>&- &&
			touch "$WINEPREFIX/.made" || exit
	fi
	# It ends at once, with status 2, when a server runs already.
	status=0
	"$server" -p"$idle_seconds" 9>&- || status=$?
	case $status in
	0) $fixed_layout "$WINELOADER" wineboot 9>&- ;;
	2) ;;
	*) echo "wineserver ended with status $status"; exit 1 ;;
	esac
) </dev/null >"$log" 2>&1 9>"$WINEPREFIX.lock"; then
	echo "wine_run.sh: Wine could not start in $WINEPREFIX:" >&2
	cat "$log" >&2
	rm -f "$log"
	exit $start_up_failed
fi
rm -f "$log"
[ "${1-}" != --start-server ] || exit 0
exec $fixed_layout "$WINELOADER" "$@"
