#!/usr/bin/env bash
# The main program places the demo bundle's swing in the demo's running level, under a home of its
# own: the clone's animation plays its clip, whose event reaches the game's reporter with the
# bundle's own text (the level's swing says only "swung").
#
#   PlayerBundledSwingTest.sh <asset host program> <program> <served folder> <demo data folder>
set -uo pipefail

host=$1
program=$2
served=$3
demo=$4
. "$(dirname "$0")/PlayerTestHome.sh"

"$host" "$served" -- "$program" -data "$demo" -batchmode -frames 120 -asset swing \
    -bundle @URL@/countdown.orvex3d >"$work/out" 2>&1
status=$?
problem=""
if [ "$status" -ne 0 ]; then
    problem="exit status $status"
elif grep -q "Sanitizer" "$work/out"; then
    problem="a sanitizer report"
elif ! in_order "Bundle: placed 'swing' in the level as Swinger(Clone)" "ClipEventReporter: swung from the bundle"; then
    problem="the lines above are missing or out of order"
fi
verdict "the bundled swing's event reaches its script" "$problem"
exit "$failures"
