#!/usr/bin/env bash
# A new player's first minutes while the game server is killed with SIGKILL at one of three points
# of a request and started again by Tools/play-with-peers.sh on its ports and state file: before
# its state write the answer is lost and the pop-up's retry asks again; between the write and the
# answer the retry's re-send, the same bytes, gets the answer kept with the write; after the answer
# there is nothing to retry. The request is the lobby's polling, which takes the day's attendance
# (paid once, as the lobby shows it and the peer holds it), or with "shop" a store purchase and then
# a draw, both killed at the same point (the stars credited and the card drawn once). Headless, one
# run a point, each in a home of its own.
#
#   PeerRestartTest.sh <build folder> <program> [polling|shop]
set -uo pipefail

build=$(cd "$1" && pwd)
export PIPKAR_PROGRAM=$2
export PIPKAR_PEER_SEED="$(dirname "$0")/SessionSeed.json"
. "$(dirname "$0")/PlayerTestHome.sh"
peers="$(dirname "$0")/../../Tools/play-with-peers.sh"
polling=0x0D7297E1
purchase=0x06151111
draw=0x02CBD6F1

# play_killed <point> <script> <request>...: the script played by a known player in a home of the
# point's own, the peer killed at that point of each request in turn; the run's output in
# "$work/out", the script played in PIPKAR_SESSION_SCRIPT. Where the kill comes after the answer
# nothing is lost, and the script's retry steps are dropped.
play_killed() {
    local point=$1 script=$2 kills=()
    shift 2
    for request in "$@"; do
        kills+=("$request:$point")
    done
    export HOME="$work/$point" XDG_DATA_HOME="$work/$point/share"
    library="$XDG_DATA_HOME/com.mirven.pipkar/Library"
    mkdir -p "$library"
    (umask 077; echo 'first_run_nickname = racer' >"$library/game.settings")
    export PIPKAR_SESSION_SCRIPT="$script" PIPKAR_SESSION_SHOTS="$work/$point/shots"
    if [ "$point" = after-answer ]; then
        PIPKAR_SESSION_SCRIPT="$work/$point/script.txt"
        grep -v '^retry' "$script" >"$PIPKAR_SESSION_SCRIPT"
    fi
    local IFS=,
    PIPKAR_PEER_KILL="${kills[*]}" "$peers" "$build" -batchmode >"$work/out" 2>&1
}

# restarted <status> <request>...: what went wrong in the killed run: its session's failure, or a
# request's kill or the peer's start after it missing from their order.
restarted() {
    local failure missing="" lines=()
    failure=$(session_failure "$1" "$PIPKAR_SESSION_SCRIPT")
    shift
    for request in "$@"; do
        lines+=("GameServerPeer: killed $point of request $request" "GameServerPeer: started again")
    done
    if [ -z "$failure" ] && missing=$(in_order "${lines[@]}"); [ -n "$missing" ]; then
        failure="no \"$missing\""
    fi
    echo "$failure"
}

polling_kills() {
    for point in before-write after-write after-answer; do
        play_killed "$point" "$(dirname "$0")/SessionRestart.txt" "$polling"
        verdict "killed $point of the polling, the peer is started again and the session goes on" \
            "$(restarted $? "$polling")"

        failure=""
        state="$XDG_DATA_HOME/com.mirven.pipkar/GameServerPeer.state"
        if ! grep -q -x "GameServerPeer: the player holds 20 stars and 5500 coins" "$work/out"; then
            failure="the peer does not hold the 5,500 coins the lobby showed: $(grep '^GameServerPeer: the player' "$work/out")"
        elif ! grep -q '"daysAttended":1,' "$state"; then
            failure="the peer's state does not hold one day attended: $(grep -o '"daysAttended":[0-9]*' "$state")"
        fi
        verdict "killed $point of the polling, the attendance is paid once" "$failure"
    done
}

# The store hands over 33 stars and a premium draw costs 5: the player ends with 48 stars, as the
# lobby shows, and one card more than a new player's five.
shop_kills() {
    for point in before-write after-write after-answer; do
        play_killed "$point" "$(dirname "$0")/SessionRestartShop.txt" "$purchase" "$draw"
        verdict "killed $point of the purchase and of the draw, the peer is started again and the session goes on" \
            "$(restarted $? "$purchase" "$draw")"

        failure=""
        held=$(grep '^GameServerPeer: the player holds [0-9]* of card ' "$work/out" | awk '{ n += $5 } END { print n + 0 }')
        if ! grep -q -x "GameServerPeer: the player holds 48 stars and 5500 coins" "$work/out"; then
            failure="the peer does not hold the 48 stars the lobby showed: $(grep '^GameServerPeer: the player holds .* stars' "$work/out")"
        elif [ "$held" -ne 6 ]; then
            failure="the peer holds $held cards, not a new player's five and the drawn one"
        fi
        verdict "killed $point of the purchase and of the draw, the stars are credited and the card drawn once" "$failure"
    done
}

if [ "${3:-polling}" = shop ]; then
    shop_kills
else
    polling_kills
fi

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
