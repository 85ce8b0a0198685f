#!/usr/bin/env bash
# A new player's session (Classes/Tests/SessionRefusal.txt) against its own loopback peers, the
# game server refusing the lobby's first three league summaries and every race finish: each
# summary's refusal reloads the lobby, the back key closes the lobby's options, and the mission
# race's refused finish shows the request-error pop-up over the race, on the screen and taking
# presses, whose Re-login leads back to the title. Headless, in a home of its own.
#
#   RefusalTest.sh <build folder> <program>
set -uo pipefail

build=$(cd "$1" && pwd)
export PIPKAR_PROGRAM=$2
export PIPKAR_PEER_SEED="$(dirname "$0")/SessionSeed.json"
. "$(dirname "$0")/PlayerTestHome.sh"
peers="$(dirname "$0")/../../Tools/play-with-peers.sh"
script="$(dirname "$0")/SessionRefusal.txt"
library="$XDG_DATA_HOME/com.mirven.pipkar/Library"
mkdir -p "$library"
(umask 077; echo 'first_run_nickname = racer' >"$library/game.settings")

mkdir -p "$work/shots"
export PIPKAR_SESSION_SCRIPT="$script" PIPKAR_SESSION_SHOTS="$work/shots" PIPKAR_PEER_REFUSE_FINISHES=1 \
    PIPKAR_PEER_REFUSE_SUMMARIES=3
"$peers" "$build" -batchmode >"$work/out" 2>&1
verdict "refused summaries reload the lobby, the back key closes the options and a refused finish shows its pop-up over the race" \
    "$(session_failure $? "$script")"
# In the middle of the headless 1334 x 750 picture: the pale pop-up, its orange Re-login captioned.
check refusal.png "the refusal's pop-up shows its Re-login over the race" \
    490 255 840 495 holds 226 230 238  610 440 725 480 holds 240 150 40  610 440 725 480 dark

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
