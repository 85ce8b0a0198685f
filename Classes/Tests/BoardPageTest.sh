#!/usr/bin/env bash
# The lobby's board played in the program's window by the planted session player against the
# loopback peers: its page opens in the web view over the window (and closes, as the script has it),
# and the program then quits with status 0 and no report of a sanitizer, the web view's libraries
# keeping what they allocate for the life of the process.
#
#   BoardPageTest.sh <build folder> <program> <script>
set -uo pipefail

build=$(cd "$1" && pwd)
export PIPKAR_PROGRAM=$2
export PIPKAR_SESSION_SCRIPT=$3
export PIPKAR_PEER_SEED="$(dirname "$0")/SessionSeed.json"
. "$(dirname "$0")/PlayerTestHome.sh"
export PIPKAR_SESSION_SHOTS="$work/shots"
mkdir -p "$PIPKAR_SESSION_SHOTS"

"$(dirname "$0")/../../Tools/run-in-virtual-display.sh" "$(dirname "$0")/../../Tools/play-with-peers.sh" "$build" \
    >"$work/out" 2>&1
status=$?
failure=$(session_failure "$status" "$PIPKAR_SESSION_SCRIPT")
if [ -z "$failure" ] && grep -q "Sanitizer" "$work/out"; then
    failure="a sanitizer report"
fi
verdict "the board's page opens in the web view and the program ends without a sanitizer's report" "$failure"
# The page as the X server showed it over the window: the header's white title on its dark bar, the
# first category's dark text below it, and the page's own white ground where the lobby stood.
check board.png "the board's page stands over the window with its title and categories" \
    300 22 700 32 holds 51 51 51  5 25 80 55 light  5 62 200 100 dark  300 400 700 700 plain 255 255 255
[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
