#!/usr/bin/env bash
# The game's start-up against its own loopback servers, headless, with the hub's local answers: the
# first run's status lines and tracking events come in the road's order, from the title through the
# server information, the start-up bundle the build wrote, fetched once from the asset host, to a
# login the game-server peer answers and the player's data; a second run finds the bundle in the
# cache and fetches no bundle at all, by the asset host's own count. The first run leaves the login's
# two milestones in the installation's record.
#
#   StartUpBundlesTest.sh <build folder> <program>
#
# The program is a test build whose player presses the title's start button.
set -uo pipefail

build=$1
export PIPKAR_PROGRAM=$2
. "$(dirname "$0")/PlayerTestHome.sh"
script="$(dirname "$0")/../../Tools/play-with-peers.sh"
settings="$XDG_DATA_HOME/com.mirven.pipkar/Library/game.settings"
milestones="$XDG_DATA_HOME/com.mirven.pipkar/Documents/FirstTimeData.se"

# Verbose, so that the tracking events of the run's log show in order among its status lines.
play() {
    run_until "Status: loading user data..." -- "$script" "$build" -batchmode -verbose
}

mkdir -p "$(dirname "$settings")"
(umask 077; echo 'first_run_nickname = racer' >"$settings")

play
status=$?
failure=""
if [ "$status" -ne 0 ]; then
    failure="exit status $status"
elif missing=$(in_order "Status: loading..." "Tracking event: 31134" "Status: Login Complete." \
        "Status: loading text resource..." "Status: Complete version check" "Tracking event: 31145" \
        "Status: loading graphic data..." "Status: now loading..." "Tracking event: 31146" \
        "Status: loading user data..." "AssetHost: 1 request for /StringTable.orvex3d"); [ -n "$missing" ]; then
    failure="no \"$missing\" in its place"
elif grep -q "Resource Load Error" "$work/out"; then
    failure="a bundle failed to load"
elif ! grep -q '"activityHash":\[31134,31144[],]' "$milestones" 2>/dev/null; then
    failure="the milestones' record holds no login start and end: $(cat "$milestones" 2>/dev/null)"
fi
verdict "the first run fetches the start-up bundle once, logs in and records the login's milestones" "$failure"

play
status=$?
failure=""
if [ "$status" -ne 0 ]; then
    failure="exit status $status"
elif missing=$(in_order "Status: Complete version check" "Status: loading resources..." \
        "Status: loading user data..." "AssetHost: 1 request for /api/v1/ServerInfo"); [ -n "$missing" ]; then
    failure="no \"$missing\" in its place"
elif grep -q -E '^AssetHost: [0-9]+ requests? for /[^ ]*\.orvex3d$' "$work/out"; then
    failure="a bundle was fetched again"
fi
verdict "the second run fetches no bundle" "$failure"

[ "$failures" -eq 0 ] && echo "all passed"
