#!/bin/sh
# usage: wine_run.sh PREFIX PROGRAM [ARGUMENT...]
#        wine_run.sh PREFIX --start-server | --end-server
# Status 125 when Wine itself could not start or the program outlived the
# time limit (WINE_RUN_SECONDS, 300 by default), the program's own
# otherwise.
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
# The start-up failure described below may take these starts too; each
# gets a second.
wine_step() {
	$fixed_layout "$WINELOADER" "$@" 9>&- ||
		$fixed_layout "$WINELOADER" "$@" 9>&-
}
# Each step is checked by hand: set -e does not act in a tested subshell.
if ! (
	flock 9 || exit
	# Making the prefix starts a server that is not kept while idle, and
	# the one below would then find it and start none. It is let end
	# first, so that a run is served by a server that stays.
	if [ ! -f "$WINEPREFIX/.made" ]; then
		wine_step wineboot -i &&
			wine_step reg add 'HKCU\Software\Wine\Drivers' \
				/v Graphics /d null /f &&
			timeout 120 "$server" -w 9>&- &&
			touch "$WINEPREFIX/.made" || exit
	fi
	# It ends at once, with status 2, when a server runs already.
	status=0
	"$server" -p"$idle_seconds" 9>&- || status=$?
	case $status in
	0) wine_step wineboot ;;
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

# Where the layout cannot be fixed (a container's seccomp profile refuses
# the personality call), that start-up failure is recognised and the
# program started again: status 1 after next to no time on the processor,
# where even a program that fails at its first write has spent tens of
# milliseconds loading. Nothing of the input is taken and nothing written
# before it, so the next start sees them as the first did. Each one is
# said in the prefix's log. A program that outlives the limit is ended,
# so that no test hangs a run: that is a failure of the harness too.
limit=${WINE_RUN_SECONDS:-300}
starts=5
program=$1
times_before=$(mktemp) && times_after=$(mktemp) || {
	echo "wine_run.sh: no room for a temporary file" >&2
	exit $start_up_failed
}
trap 'rm -f "$times_before" "$times_after"' EXIT
# What a terminal sends to its foreground group reaches the program
# itself; what is sent to this script alone is passed on.
trap '' INT QUIT
trap 'kill -TERM "$child" 2>/dev/null' TERM
trap 'kill -HUP "$child" 2>/dev/null' HUP
timed_out=
trap 'timed_out=1; kill -KILL "$child" 2>/dev/null' USR1
# A program started in the background reads /dev/null unless given its
# input again; a closed input stays closed.
if { command exec 9<&0; } 2>/dev/null; then
	input=9
else
	input=-
fi
start=1
while :; do
	times >"$times_before"
	# Ended with this script, should anyone kill it.
	if [ "$input" = 9 ]; then
		setpriv --pdeathsig KILL $fixed_layout "$WINELOADER" "$@" \
			0<&9 9<&- &
	else
		setpriv --pdeathsig KILL $fixed_layout "$WINELOADER" "$@" <&- &
	fi
	child=$!
	(
		trap 'kill "$nap" 2>/dev/null; exit 0' TERM
		sleep "$limit" &
		nap=$!
		wait "$nap" && kill -USR1 $$
	) </dev/null >/dev/null 2>&1 9<&- &
	alarm=$!
	while :; do
		status=0
		wait "$child" 2>/dev/null || status=$?
		kill -0 "$child" 2>/dev/null || break
	done
	kill "$alarm" 2>/dev/null || true
	wait "$alarm" || true
	times >"$times_after"
	if [ -n "$timed_out" ]; then
		echo "wine_run.sh: $program still ran after $limit seconds" \
			"and was ended" >&2
		exit $start_up_failed
	fi
	[ "$status" -eq 1 ] || break
	# The second line of times: the children's user and system time.
	centiseconds=$(awk 'FNR == 2 {
		for (i = 1; i <= 2; i++) {
			split($i, part, "m")
			t[FILENAME] += part[1] * 60 + part[2]
		}
	} END { printf "%d", (t[ARGV[2]] - t[ARGV[1]]) * 100 + 0.5 }' \
		"$times_before" "$times_after")
	[ "$centiseconds" -lt 2 ] || break
	echo "$(date -u '+%Y-%m-%d %H:%M:%S') $program: Wine ended with" \
		"status 1 before the program ran (start $start of $starts)" \
		>>"$WINEPREFIX/wine_run.log"
	if [ "$start" -eq "$starts" ]; then
		echo "wine_run.sh: Wine could not start $program in $starts" \
			"tries" >&2
		exit $start_up_failed
	fi
	start=$((start + 1))
done
if [ "$status" -gt 128 ]; then
	# Ended by a signal: so is this script, for whoever waits for it.
	trap - INT QUIT TERM HUP EXIT
	rm -f "$times_before" "$times_after"
	kill -$((status - 128)) $$
fi
exit "$status"
