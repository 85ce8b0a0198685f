#!/usr/bin/env bash
# A new player's first minutes while the game server is killed with SIGKILL at one of three points
# of the lobby's polling, which takes the day's attendance, and started again by
# Tools/play-with-peers.sh on its ports and state file: before its state write the answer is lost
# and the pop-up's retry asks again; between the write and the answer the retry's re-send, the same
# bytes, gets the answer kept with the write; after the answer there is nothing to retry. Each time
# the attendance is paid once, as the lobby shows it and the peer holds it. Headless, one run a
# point, each in a home of its own.
#
#   PeerRestartTest.sh <build folder> <program>
set -uo pipefail

build=$(cd "$1" && pwd)
export PIPKAR_PROGRAM=$2
export PIPKAR_PEER_SEED="$(dirname "$0")/SessionSeed.json"
. "$(dirname "$0")/PlayerTestHome.sh"
peers="$(dirname "$0")/../../Tools/play-with-peers.sh"
restart="$(dirname "$0")/SessionRestart.txt"
polling=0x0D7297E1

for point in before-write after-write after-answer; do
    export HOME="$work/$point" XDG_DATA_HOME="$work/$point/share"
    library="$XDG_DATA_HOME/com.mirven.pipkar/Library"
    mkdir -p "$library"
    (umask 077; echo 'first_run_nickname = racer' >"$library/game.settings")
    export PIPKAR_SESSION_SCRIPT="$restart" PIPKAR_SESSION_SHOTS="$work/$point/shots"
    if [ "$point" = after-answer ]; then
        PIPKAR_SESSION_SCRIPT="$work/$point/script.txt"
        grep -v '^retry' "$restart" >"$PIPKAR_SESSION_SCRIPT"
    fi
    PIPKAR_PEER_KILL="$polling:$point" "$peers" "$build" -batchmode >"$work/out" 2>&1
    failure=$(session_failure $? "$PIPKAR_SESSION_SCRIPT")
    if [ -z "$failure" ] && missing=$(in_order "GameServerPeer: killed $point of request $polling" \
        "GameServerPeer: started again"); [ -n "$missing" ]; then
        failure="no \"$missing\""
    fi
    verdict "killed $point of the polling, the peer is started again and the session goes on" "$failure"

    failure=""
    state="$XDG_DATA_HOME/com.mirven.pipkar/GameServerPeer.state"
    if ! grep -q -x "GameServerPeer: the player holds 20 stars and 5500 coins" "$work/out"; then
        failure="the peer does not hold the 5,500 coins the lobby showed: $(grep '^GameServerPeer: the player' "$work/out")"
    elif ! grep -q '"daysAttended":1,' "$state"; then
        failure="the peer's state does not hold one day attended: $(grep -o '"daysAttended":[0-9]*' "$state")"
    fi
    verdict "killed $point of the polling, the attendance is paid once" "$failure"
done

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
