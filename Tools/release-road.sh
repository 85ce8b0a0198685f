#!/usr/bin/env bash
# The release program's road as a player takes it, from a built release tree: "Start" pressed, the
# start-up against the loopback servers, to the main menu's first screen, twice, each run ending
# with status 0; and the program played through the game's screens by the session's script,
# headless, the growth of its resident memory across the screens printed (each screen's figures land
# in build/release/session/headless/figures.txt), beside the same session in the program's window
# under an X server of its own, with the same checks (its pictures of every screen land in
# build/release/session/). All three mostly wait on their frames' pace, so they run side by side.
# Prints each run's verdicts; the status is non-zero when any of them failed.
set -uo pipefail
cd "$(dirname "$0")/.."

build=build/release
session=(Classes/Tests/SessionTest.sh "$build" "$build/Classes/PipkarSession" Classes/Tests/Session.txt)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

Classes/Tests/PlayWithPeersTest.sh "$build" "$build/Classes/PipkarPressesStart" >"$logs/start" 2>&1 &
start=$!
"${session[@]}" window >"$logs/window" 2>&1 &
window=$!
PIPKAR_SESSION_MEMORY_BOUND=1 "${session[@]}" >"$logs/headless" 2>&1
wait "$start"
wait "$window"

status=0
for run in start headless window; do
    cat "$logs/$run"
    grep -q '^all passed$' "$logs/$run" || status=1
done
exit "$status"
