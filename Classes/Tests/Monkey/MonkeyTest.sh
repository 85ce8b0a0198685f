#!/usr/bin/env bash
# The main program played in its window, under a virtual X server, by the seeded random player
# (Classes/Tests/Monkey/MonkeyPlayer.cpp) against its own loopback peers: each seed a new player in a
# home of its own, for the count of actions. A seed fails on its player's own verdict (an input the
# game never saw, an error pop-up that cannot be closed, a screen with no way back), on a crash or
# any other non-zero status, or on a sanitizer's report; its action list, written as it plays, is
# kept in <build folder>/monkey/seed-<seed>.txt (PIPKAR_MONKEY_LISTS another folder), and a replay
# plays such a list again. A game the player quits from its own dialog ends that seed early.
#
#   MonkeyTest.sh <build folder> <program> <actions> <seed>...
#   MonkeyTest.sh <build folder> <program> --replay <list>
set -uo pipefail

build=$(cd "$1" && pwd)
export PIPKAR_PROGRAM=$2
shift 2
here=$(cd "$(dirname "$0")/.." && pwd)
# The player starts where the session reaches every screen.
export PIPKAR_PEER_SEED="$here/SessionSeed.json"
. "$here/PlayerTestHome.sh"
lists=${PIPKAR_MONKEY_LISTS:-$build/monkey}
mkdir -p "$lists"
replay=""
if [ "$1" = --replay ]; then
    replay=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
    seeds=(replay)
else
    export PIPKAR_MONKEY_ACTIONS=$1
    shift
    seeds=("$@")
fi
run=("$here/../../Tools/run-in-virtual-display.sh" "$here/../../Tools/play-with-peers.sh" "$build")

# monkey_failure <status>: what failed in the seed whose output is in "$work/out"; nothing when it
# played its actions through or its player quit the game.
monkey_failure() {
    local line
    if line=$(grep -m 1 -E '^Monkey: (seed .* failed at|cannot play)' "$work/out"); then
        echo "${line#Monkey: }"
    elif grep -q -E '==ERROR: |WARNING: ThreadSanitizer|runtime error: ' "$work/out"; then
        echo "a sanitizer report"
    elif [ "$1" -ne 0 ]; then
        echo "exit status $1"
    elif ! grep -q '^Monkey: seed ' "$work/out"; then
        echo "the player never started"
    fi
}

all_screens=$(mktemp)
trap 'rm -rf "$work" "$all_screens"' EXIT
for seed in "${seeds[@]}"; do
    rm -rf "$HOME" && mkdir -p "$HOME"
    export PIPKAR_MONKEY_SEED=${seed/replay/0} PIPKAR_MONKEY_LIST="$lists/seed-$seed.txt"
    [ -z "$replay" ] || export PIPKAR_MONKEY_REPLAY=$replay
    # Named before it plays, so that a run the test's time limit ends (a hang) names its seed too.
    echo "seed $seed plays, its actions in $PIPKAR_MONKEY_LIST"
    "${run[@]}" >"$work/out" 2>&1
    status=$?
    cp "$work/out" "$lists/seed-$seed.out"
    failure=$(monkey_failure "$status")
    grep '^Monkey: reached ' "$work/out" | sed 's/^Monkey: reached //' >>"$all_screens"
    played=$(grep -c -E '^[0-9]+'$'\t' "$PIPKAR_MONKEY_LIST" 2>/dev/null)
    ended=""
    grep -q -E '^Monkey: seed .* actions done' "$work/out" || ended=" (ended there)"
    echo "seed $seed: $played actions$ended, $(grep -c '^Monkey: reached ' "$work/out") screens reached"
    if [ -n "$failure" ]; then
        failure="$failure; its actions in $PIPKAR_MONKEY_LIST, replayed by $0 $build $PIPKAR_PROGRAM --replay $PIPKAR_MONKEY_LIST"
    fi
    verdict "seed $seed plays without a fault" "$failure"
done
echo "screens reached: $(sort -u "$all_screens" | wc -l)"
sort -u "$all_screens" | sed 's/^/reached: /'
[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
