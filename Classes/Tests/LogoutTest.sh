#!/usr/bin/env bash
# A new player's session (Classes/Tests/SessionLogout.txt) against its own loopback peers: logged
# out from the lobby and back at the title, the player's "Start" signs in afresh and reaches the
# lobby again. Headless, in a home of its own.
#
#   LogoutTest.sh <build folder> <program>
set -uo pipefail

build=$(cd "$1" && pwd)
export PIPKAR_PROGRAM=$2
export PIPKAR_PEER_SEED="$(dirname "$0")/SessionSeed.json"
. "$(dirname "$0")/PlayerTestHome.sh"
peers="$(dirname "$0")/../../Tools/play-with-peers.sh"
script="$(dirname "$0")/SessionLogout.txt"

mkdir -p "$work/shots"
export PIPKAR_SESSION_SCRIPT="$script" PIPKAR_SESSION_SHOTS="$work/shots"
"$peers" "$build" -batchmode >"$work/out" 2>&1
verdict "a player logged out from the lobby starts again and reaches the lobby" \
    "$(session_failure $? "$script")"

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
