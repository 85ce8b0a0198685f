#!/usr/bin/env bash
# The game against its own loopback servers from its launch to the lobby prints only the lines a
# list of patterns allows (one extended regular expression a line, matched whole), and the docs show
# that list as it is; the memory overview, the tracking events and the downloads' cache lines are in
# the run's log in the library folder instead.
#
#   LaunchToLobbyOutputTest.sh <build folder> <program> <patterns> <docs page>
#
# The program is a test build whose player presses the title's start button.
set -uo pipefail

build=$1
export PIPKAR_PROGRAM=$2
patterns=$3
docs=$4
. "$(dirname "$0")/PlayerTestHome.sh"
settings="$XDG_DATA_HOME/com.mirven.pipkar/Library/game.settings"
log="$XDG_DATA_HOME/com.mirven.pipkar/Library/Logs/Pipkar.log"
mkdir -p "$(dirname "$settings")"
(umask 077; echo 'first_run_nickname = racer' >"$settings")

run_until "The main menu shows the screen UIMain/Main" -- "$(dirname "$0")/../../Tools/play-with-peers.sh" "$build" -batchmode
status=$?
grep -v '^#' "$patterns" >"$work/patterns"
unlisted=$(grep -v -x -E -f "$work/patterns" "$work/out")
failure=""
if [ "$status" -ne 0 ]; then
    failure="exit status $status"
elif ! grep -q -x "The main menu shows the screen UIMain/Main" "$work/out"; then
    failure="the lobby was not reached"
elif [ -n "$unlisted" ]; then
    failure="lines no pattern allows:"$'\n'"$unlisted"
fi
verdict "the run to the lobby prints only listed lines" "$failure"

failure=""
for line in '^Memory overview$' '^Tracking event: [0-9]+$' '^starting www download: ' ' cached to ' '^loading from cache: '; do
    if ! grep -q -E "$line" "$log" 2>/dev/null; then
        failure="no line matching $line"
        break
    fi
done
verdict "the run's log holds the memory overview, the tracking events and the downloads' lines" "$failure"

sed -n '/^```text$/,/^```$/p' "$docs" | sed '1d;$d' >"$work/shown"
if ! diff -u "$patterns" "$work/shown"; then
    echo "FAILED: $docs does not show the list as it is"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "all passed"
