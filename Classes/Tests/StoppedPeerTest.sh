#!/usr/bin/env bash
# The game against its own loopback servers with the game-server peer stopped (SIGSTOP) before the
# title's start button is pressed: the login gets no answer, and within the server information's
# answer time-out of the status line before it the request-error pop-up is drawn with its message
# and its "retry" button, read back from its frame; once the peer is continued, "retry" logs in
# and the road goes on to the main menu's lobby.
#
#   StoppedPeerTest.sh <build folder> <program>
#
# The program is a test build whose player presses the title's start button and, once the file
# PIPKAR_RETRY_FILE names exists, the pop-up's "retry".
set -uo pipefail

build=$1
export PIPKAR_PROGRAM=$2
. "$(dirname "$0")/PlayerTestHome.sh"
script="$(dirname "$0")/../../Tools/play-with-peers.sh"
export PIPKAR_TITLE_SHOTS="$work/shots" PIPKAR_RETRY_FILE="$work/retry"
mkdir -p "$work/shots"
# The nickname a new player's first run types, as this test's player types none.
mkdir -p "$XDG_DATA_HOME/com.mirven.pipkar/Library"
(umask 077; echo 'first_run_nickname = racer' >"$XDG_DATA_HOME/com.mirven.pipkar/Library/game.settings")
# The answer time-out play-with-peers.sh serves, in seconds.
timeout=$(sed -n 's/.*"request_timeout": \([0-9]*\).*/\1/p' "$script")
timeout=$((timeout / 1000))

: >"$work/out"
"$script" "$build" -batchmode >"$work/out" 2>&1 &
pid=$!
peer=""
# The script starts its peers before the program, which plays the splash and the title before the
# press: the peer is stopped once the program runs.
until pgrep -P "$pid" -f -x "$PIPKAR_PROGRAM -batchmode" >/dev/null; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
# The peer runs below the script's keeper of it, which starts it again if it is killed.
peer=$(pgrep -P "$(pgrep -d, -P "$pid")" -f GameServerPeer)
[ -n "$peer" ] && kill -STOP "$peer"
shown='^Title: the error pop-up shows "The login did not succeed\. Please try again\." with "retry" [0-9.]+ s after the status line$'
await_output "$work/out" '^Title: the error pop-up shows ' "$pid"

failure=""
line=$(grep -m 1 -E "$shown" "$work/out")
if [ -z "$peer" ]; then
    failure="the game-server peer was not found"
elif ! kill -0 "$peer" 2>/dev/null; then
    failure="the game-server peer ended while it was stopped"
elif [ -z "$line" ]; then
    failure="no pop-up with the login's message and \"retry\""
elif ! awk -v after="$(echo "$line" | sed 's/.* \([0-9.]*\) s after.*/\1/')" -v limit="$timeout" \
        'BEGIN { exit !(after <= limit + 1) }'; then
    failure="the pop-up came later than the answer time-out: $line"
elif grep -q "^Status: loading user data\.\.\.$" "$work/out"; then
    failure="the stopped peer answered"
fi
verdict "the stopped peer's login shows the request-error pop-up with \"retry\"" "$failure"
# The picture is whole once it reads.
until [ -f "$work/shots/error.png" ] && [ -z "$(python3 "$(dirname "$0")/PictureCheck.py" "$work/shots/error.png" 2>&1)" ]; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
# 1200 units wide on 750 pixels, the origin at (375, 667).
check error.png "the pop-up is drawn: its panel, message and retry button with its label" \
    260 700 "the pop-up's panel" 226 230 238  406 723 "the retry button" 240 150 40 \
    261 600 489 687 dark  340 715 400 732 dark

[ -n "$peer" ] && kill -CONT "$peer"
touch "$PIPKAR_RETRY_FILE"
lobby="The main menu shows the screen UIMain/Main"
# Until the lobby, or a second pop-up: the retry failed.
until grep -q -x -F "$lobby" "$work/out" || [ "$(grep -c '^Title: the error pop-up shows ' "$work/out")" -gt 1 ]; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
failure=""
pressed=$(grep -m 1 "^Title: pressing the error pop-up's retry at " "$work/out")
if [ -z "$pressed" ]; then
    failure="\"retry\" was not pressed"
elif missing=$(in_order "$pressed" "The player's data is received" "$lobby"); [ -n "$missing" ]; then
    failure="no \"$missing\" in its place"
fi
verdict "once the peer is back, \"retry\" logs in and reaches the lobby" "$failure"
kill -TERM "$pid" 2>/dev/null
wait "$pid"

[ "$failures" -eq 0 ] && echo "all passed"
