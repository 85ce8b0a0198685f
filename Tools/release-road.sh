#!/usr/bin/env bash
# The release program's road as a player takes it, from a built release tree: "Start" pressed, the
# start-up against the loopback servers, to the main menu's first screen, twice, each run ending
# with status 0; and the program played through the game's screens by the session's script in the
# program's window under an X server of its own, the growth of its resident memory across the
# screens printed and held (its pictures and each screen's figures land in build/release/session/);
# and the races a player drives in the window on its mouse and keyboard, a mission race won on the
# wheel, a league race retried from its pause panel then driven for three laps on the arrows, and a
# mission race won on the arrows, each to its result page (their pictures in
# build/release/window-races/).
# The sanitized tests play the same session headless, so the release program plays it only where
# the player sees it. The runs mostly wait on their frames' pace, so they run side by side.
# Prints each run's verdicts; the status is non-zero when any of them failed.
set -uo pipefail
cd "$(dirname "$0")/.."

build=build/release
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

Classes/Tests/PlayWithPeersTest.sh "$build" "$build/Classes/PipkarPressesStart" >"$logs/start" 2>&1 &
start=$!
Classes/Tests/WindowRacesTest.sh "$build" "$build/Classes/PipkarSession" >"$logs/races" 2>&1 &
races=$!
PIPKAR_SESSION_MEMORY_BOUND=1 Classes/Tests/SessionTest.sh "$build" "$build/Classes/PipkarSession" \
    Classes/Tests/Session.txt window >"$logs/window" 2>&1
wait "$start" "$races"

status=0
for run in start window races; do
    cat "$logs/$run"
    grep -q '^all passed$' "$logs/$run" || status=1
done
exit "$status"
