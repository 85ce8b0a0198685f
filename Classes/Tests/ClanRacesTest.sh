#!/usr/bin/env bash
# The clan's four races in the main program against its own loopback peers, played by the planted
# player (Classes/Tests/SessionPlayer.cpp) in two runs, each a new player of the peer's clan in a home
# of its own, its steps those of ClanRacesStart.txt and then its races': in the clan battle
# (ClanRacesSeed.json) an attack and a revenge (ClanMatchRaces.txt), in the battle's ghost phase
# (ClanRecordSeed.json) the record race and a mission race, whose achieved mission's reward is then
# taken (ClanRecordRaces.txt), every race one lap long (both seeds), as no check needs them longer.
# Each race ends on its result page and leads back to the screen it started from; the checks read
# what the pages and screens showed and what the peer holds at the end. Headless, on a phone's
# screen turned wide (1334 x 750), the pictures kept in <build folder>/clan-races/.
#
#   ClanRacesTest.sh <build folder> <program>
set -uo pipefail

build=$(cd "$1" && pwd)
export PIPKAR_PROGRAM=$2
tests=$(cd "$(dirname "$0")" && pwd)
. "$tests/PlayerTestHome.sh"
export PIPKAR_SESSION_SHOTS="$build/clan-races"
mkdir -p "$PIPKAR_SESSION_SHOTS"
rm -f "$PIPKAR_SESSION_SHOTS"/*.png
ln -s "$PIPKAR_SESSION_SHOTS" "$work/shots"

# play <run> <seed> <races>: one run from the title in a home of its own, started in the background,
# its output in "$work/<run>.out". The program keeps the pace of its frames, so the two runs side by
# side take hardly longer than one.
play() {
    mkdir -p "$work/$1"
    cat "$tests/ClanRacesStart.txt" "$tests/$3" >"$work/$1.txt"
    HOME="$work/$1" XDG_DATA_HOME="$work/$1/share" PIPKAR_PEER_SEED="$tests/$2" \
        PIPKAR_SESSION_SCRIPT="$work/$1.txt" "$tests/../../Tools/play-with-peers.sh" "$build" -batchmode \
        >"$work/$1.out" 2>&1 &
}
# ended <run> <status>: the run's output becomes "$work/out", which the checks after read; every
# step done in its order, and no sanitizer's report.
ended() {
    cp "$work/$1.out" "$work/out"
    local failure
    failure=$(session_failure "$2" "$work/$1.txt")
    if [ -z "$failure" ] && grep -q "Sanitizer" "$work/out"; then
        failure="a sanitizer report"
    fi
    verdict "every step of the $1 run is done in its order" "$failure"
}
# The text a step printed, and the frames a drive step drove.
printed() {
    sed -n "s/^Session: $1 shows \"\(.*\)\"$/\1/p" "$work/out"
}
drove() {
    sed -n "s/^Session: $1 drove \([0-9]*\) frames$/\1/p" "$work/out"
}
# A peer's milliseconds as the pages show a race time.
race_time() {
    awk -v t="$1" 'BEGIN { printf "%02d:%02d.%03d", t / 60000, t / 1000 % 60, t % 1000 }'
}
# peer_holds <line> <kind>: nothing when the peer's closing lines hold the line whole; else what
# they hold of its kind.
peer_holds() {
    grep -q -x -F "GameServerPeer: $1" "$work/out" ||
        echo "the peer holds \"$(grep "^GameServerPeer: $2" "$work/out" | tr '\n' ' ')\""
}
# The result page's green header with its white words over its orange OK, on the race's frame, and
# its coins in their gold.
result_page() {
    check "$1" "$2" 480 160 850 215 holds 60 190 90  480 160 850 215 light  510 505 640 545 holds 245 140 30 \
        510 270 730 310 dark  510 400 730 450 holds 178 115 0
}

play battle ClanRacesSeed.json ClanMatchRaces.txt
battle=$!
play record ClanRecordSeed.json ClanRecordRaces.txt
record=$!
wait "$battle"
ended battle $?
# The attack: APEX's entry, not raced, three attempts left; won on the served track, it stands won on
# the attack tab with no Go, as the peer holds it with an attempt fewer.
failure=""
if [ "$(printed battle-enemy)" != APEX ] || [ "$(printed battle-attempts)" != 3 ]; then
    failure="the third entry is \"$(printed battle-enemy)\" with \"$(printed battle-attempts)\" attempts"
elif [ -z "$(printed attack-result-time)" ]; then
    failure="the attack's page shows no time"
elif [ -z "$(printed attack-again-result)" ] || [ "$(printed attack-again-result)" != "$(printed battle-won)" ]
then
    failure="the entry shows \"$(printed attack-again-result)\", the one won before \"$(printed battle-won)\""
fi
[ -n "$failure" ] || failure=$(peer_holds "the player's attack on entry 803 stands won with 2 attempts left" \
    "the player's attack")
verdict "the attack ends on its page won, and the attack tab shows the entry won as the peer holds it" "$failure"
echo "figure: the attack on APEX took $(printed attack-result-time), driven $(drove attack-drive) frames;" \
    "the tab shows \"$(printed attack-again-result)\""
# The revenge: RAIDER's win over the player's defence, avenged; the defence stands with its
# revenge's points and no revenge button, as the peer holds it.
failure=""
if [ -z "$(printed revenge-result-time)" ]; then
    failure="the revenge's page shows no time"
elif [ -z "$(printed revenge-again-points)" ]; then
    failure="the defence tab shows no revenge's points"
fi
[ -n "$failure" ] || failure=$(peer_holds "the player's revenge on defence 901 stands won" "the player's revenge")
verdict "the revenge ends on its page won, and the defence tab shows the defence avenged as the peer holds it" "$failure"
# The revenge wins back the 120 points RAIDER's win took, shown on the defence and added to the clan's.
failure=""
if [ "$(printed revenge-again-points)" != +120 ]; then
    failure="the defence shows \"$(printed revenge-again-points)\" as its revenge's points"
elif [ "$(printed revenge-clan-points)" != 120 ] || [ "$(printed revenge-again-clan-points)" != 240 ]; then
    failure="the clan's points went from $(printed revenge-clan-points) to $(printed revenge-again-clan-points)"
fi
verdict "the revenge gains the clan the points of the enemy's win, as the defence tab shows" "$failure"
echo "figure: the revenge on RAIDER (\"$(printed revenge-lost)\") took $(printed revenge-result-time)," \
    "driven $(drove revenge-drive) frames; the defence shows \"$(printed revenge-again-points)\""
result_page attack-result.png "the attack's result page shows its header, its time and OK"
result_page revenge-result.png "the revenge's result page shows its header, its time and OK"
# RAIDER's name and car on the defence tab's lost defence, inside the list's clipped width.
check revenge.png "the lost defence shows its enemy's name and car" 600 290 680 310 dark \
    750 278 828 322 holds 80 12 200
# The defence's track name starts right of the track's thumbnail, whose grass right of its loop
# shows whole.
check revenge.png "the defence's track name leaves the track's thumbnail clear" 358 444 366 482 plain 70 140 70

wait "$record"
ended record $?
# The record race: the player's first, a new record against none; back on the practice screen it is
# the player's own time, one more member has a time, and the peer holds it.
failure=""
recorded=$(sed -n "s/^GameServerPeer: the player's clan record is \([0-9]*\) ms$/\1/p" "$work/out")
if [ "$(printed record-own)" != "No Record" ] || [ "$(printed record-result-before)" != "No Record" ]; then
    failure="the player had a record before: \"$(printed record-own)\", \"$(printed record-result-before)\""
elif [ -z "$recorded" ] || [ "$(race_time "$recorded")" != "$(printed record-result-time)" ]; then
    failure="the page shows $(printed record-result-time), the peer holds ${recorded:-no} ms"
elif [ "$(printed record-again-own)" != "$(printed record-result-time)" ]; then
    failure="the practice screen shows $(printed record-again-own) as the player's time"
elif [ "$(printed record-entries)" != 1/29 ] || [ "$(printed record-again-entries)" != 2/29 ]; then
    failure="the members with a time went from $(printed record-entries) to $(printed record-again-entries)"
elif [ "$(printed record-again-level)" != 12 ]; then
    failure="the player's row shows level \"$(printed record-again-level)\", not the seed's 12"
fi
verdict "the record race ends on its page as a new record, which the practice screen and the peer hold" "$failure"
echo "figure: the record race took $(printed record-result-time), driven $(drove record-drive) frames;" \
    "members with a time $(printed record-entries) -> $(printed record-again-entries)"
# The mission race: within the mission's goal, it achieves the mission; back on the mission's detail
# the player's attempt is listed with the page's time, as the peer holds it.
failure=""
attempt=$(sed -n "s/^GameServerPeer: the player's attempt at clan mission 701 took \([0-9]*\) ms, achieving it$/\1/p" \
    "$work/out")
if [ "$(printed mission-result-goal)" != 01:35.000 ]; then
    failure="the page's goal is $(printed mission-result-goal)"
elif [ -z "$attempt" ] || [ "$(race_time "$attempt")" != "$(printed mission-result-time)" ]; then
    held=$(grep "^GameServerPeer: the player's attempt" "$work/out" || echo "no attempt")
    failure="the page shows $(printed mission-result-time), the peer holds $held"
elif [ "$(printed mission-again-time)" != "$(printed mission-result-time)" ] ||
    [ "$(printed mission-again-name)" != RACER ]; then
    failure="the detail lists \"$(printed mission-again-name)\" in $(printed mission-again-time)"
elif [ "$(printed mission-again-level)" != 12 ]; then
    failure="the attempt shows level \"$(printed mission-again-level)\", not the seed's 12"
elif [ "$(printed mission-detail-count)" != 2/4 ] || [ "$(printed mission-again-count)" != 3/4 ]; then
    failure="the attempts went from $(printed mission-detail-count) to $(printed mission-again-count)"
fi
verdict "the mission race ends on its page achieved, and the mission's detail lists the attempt the peer holds" "$failure"
echo "figure: the mission race took $(printed mission-result-time) against the goal" \
    "$(printed mission-result-goal), driven $(drove mission-drive) frames;" \
    "attempts $(printed mission-detail-count) -> $(printed mission-again-count)"
# The mission's reward: its pop-up names it, the clan's badges come with it, and the detail, opened
# again from the peer, holds it taken; the peer paid it once.
failure=""
if [ -z "$(printed mission-reward-text)" ]; then
    failure="the reward's pop-up says nothing"
elif [ "$(printed mission-reward-taken)" = "$(printed mission-reward-open)" ]; then
    failure="the reward's button still says \"$(printed mission-reward-open)\""
elif [ "$(printed mission-badges)" != 1,200 ]; then
    failure="the screen shows $(printed mission-badges) badges after the reward"
elif [ "$(printed mission-reopened-taken)" != "$(printed mission-reward-taken)" ]; then
    failure="the detail again says \"$(printed mission-reopened-taken)\", not \"$(printed mission-reward-taken)\""
elif [ "$(grep -c -x -F "GameServerPeer: the player took the reward of clan mission 701" "$work/out")" != 1 ]
then
    failure="the peer holds \"$(grep "^GameServerPeer: the player took" "$work/out" | tr '\n' ' ')\""
fi
[ -n "$failure" ] || failure=$(peer_holds "the player holds 1200 clan badges" "the player holds [0-9]* clan")
verdict "the mission's reward is paid once and the mission's detail holds it taken" "$failure"
echo "figure: the reward says \"$(printed mission-reward-text)\"; the badges show $(printed mission-badges);" \
    "the button says \"$(printed mission-reopened-taken)\""
result_page record-result.png "the record race's result page shows its header, its time and OK"
result_page mission-result.png "the mission race's result page shows its header, its time and OK"
# The records' names from their first letters, MASTER's and SUBMASTER's, inside the list's clipped width,
# light letters dimmed with the other members' rows.
check record.png "the practice screen's records show their members' names whole" 300 184 345 197 holds 138 141 148 \
    300 268 345 282 holds 138 141 148
# The player's own row, not dimmed: its name and level in white on its dark plate.
check record-again.png "the player's own record writes its name and level in white on its dark row" \
    290 350 362 372 light  290 350 362 372 holds 56 66 87  245 380 275 400 light  245 380 275 400 holds 56 66 87

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
