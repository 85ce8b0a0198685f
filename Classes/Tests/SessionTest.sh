#!/usr/bin/env bash
# One new player's session in the main program against its own loopback peers, played by the
# planted player from a script of steps (Classes/Tests/SessionPlayer.cpp): every step is done in its
# order within its frames, the peer holds at the end what the lobby's labels showed, and the
# pictures the script takes show their screens. Headless, on a phone's screen turned wide (1334 x
# 750), the pictures are kept in <build folder>/session/headless/; with "window", in the program's
# 1024 x 768 window under a virtual X server, in <build folder>/session/.
#
#   SessionTest.sh <build folder> <program> <script> [window]
set -uo pipefail

# The pictures are written by the program, whose working folder is not the caller's.
build=$(cd "$1" && pwd)
export PIPKAR_PROGRAM=$2
export PIPKAR_SESSION_SCRIPT=$3
# The player starts where a session can reach every screen: the level that opens the crew and the
# leagues.
export PIPKAR_PEER_SEED="$(dirname "$0")/SessionSeed.json"
mode=${4:-headless}
. "$(dirname "$0")/PlayerTestHome.sh"
script="$(dirname "$0")/../../Tools/play-with-peers.sh"
library="$XDG_DATA_HOME/com.mirven.pipkar/Library"
mkdir -p "$library"
(umask 077; echo 'first_run_nickname = racer' >"$library/game.settings")
export PIPKAR_SESSION_SHOTS="$build/session"
run=("$script" "$build" -batchmode)
if [ "$mode" = window ]; then
    run=("$(dirname "$0")/../../Tools/run-in-virtual-display.sh" "$script" "$build")
else
    PIPKAR_SESSION_SHOTS="$PIPKAR_SESSION_SHOTS/headless"
fi
mkdir -p "$PIPKAR_SESSION_SHOTS"
rm -f "$PIPKAR_SESSION_SHOTS"/*.png

"${run[@]}" >"$work/out" 2>&1
status=$?
failure=$(session_failure "$status" "$PIPKAR_SESSION_SCRIPT")
if [ -z "$failure" ] && grep -q "Sanitizer" "$work/out"; then
    failure="a sanitizer report"
fi
verdict "every step of the session is done in its order" "$failure"

failure=""
if ! grep -q -x "GameServerPeer: the player holds 20 stars and 5500 coins" "$work/out"; then
    failure="the peer does not hold the stars and coins the lobby showed: $(grep '^GameServerPeer: ' "$work/out")"
elif ! grep -q -x 'Session: stage-title shows "Stage 1"' "$work/out"; then
    failure="the stage list is not the first stage's"
fi
verdict "the peer holds what the lobby showed after the attendance reward" "$failure"

# Each screen's title is its own, and the car pressed in the garage is the one it then describes.
failure=""
for line in 'prac-title shows "Practice"' 'mail-title shows "Mailbox"' 'garage-car shows "Dust Hopper"' \
    'garage-chosen shows "Pebble Runner"'; do
    grep -q -x "Session: $line" "$work/out" || failure="no \"$line\": $(grep -m 1 "^Session: ${line%% *} " "$work/out")"
done
verdict "the practice, the mailbox and the garage show their titles and the chosen car" "$failure"

# The pictures: each screen's key buttons have their colour where the builder put them, on a
# picture of more colours than one, at the places of the run's screen.
ln -s "$PIPKAR_SESSION_SHOTS" "$work/shots"
orange="240 150 40"
blue="30 110 200"
# The frame round the chosen car.
yellow="255 217 51"
if [ "$mode" = window ]; then
    title="420 412 600 455 holds $orange  450 160 575 240 holds $blue"
    lobby="90 690 mission $orange  820 690 garage $orange  550 80 bar 56 77 115  665 40 740 75 light"
    mission="100 65 back $orange  500 300 map 96 150 90"
    practice="42 45 135 90 holds $orange  85 120 240 165 holds $orange"
    garage="32 25 147 70 holds $orange  733 688 848 732 holds $orange  665 25 725 50 light  188 132 334 236 holds $yellow"
    options="795 130 925 175 holds $orange  112 272 205 298 dark"
    parts="45 55 150 95 holds $orange  105 525 330 590 holds $orange  440 65 470 90 dark"
else
    title="560 410 770 455 holds $orange  600 160 735 240 holds $blue"
    lobby="250 680 mission $orange  975 680 garage $orange  700 60 bar 56 77 115  815 40 890 75 light"
    mission="270 65 back $orange  600 300 map 96 151 89"
    practice="210 45 300 85 holds $orange  255 120 405 160 holds $orange"
    garage="200 25 310 65 holds $orange  885 672 990 712 holds $orange  820 25 880 50 light  350 130 500 235 holds $yellow"
    options="940 125 1070 175 holds $orange  290 270 380 295 dark"
    parts="212 56 315 94 holds $orange  275 522 495 585 holds $orange  600 65 625 88 dark"
fi
check title.png "the title shows its start button under its logo" $title
check lobby.png "the lobby shows its menu bar, Mission and Garage, and the coins" $lobby
check mission.png "the mission map shows its back button on the map" $mission
check practice.png "the practice shows its back button and its first track's button" $practice
check garage.png "the garage shows its back and tuning buttons, the coins, and the chosen car framed" $garage
check options.png "the options show their close button and the player's nickname" $options
check parts.png "the parts show their back button, the first page's draw and the trophies" $parts
# == rc ==
# == ec ==
# == so ==
# == ps ==
# The same player again, headless, in the same home: the second run finds the player known (no new
# registration, no nickname asked), the bundles cached (none fetched again), the settings kept,
# and the coins the first run left, which the peer still holds.
if [ "$mode" = headless ]; then
    mv "$work/out" "$work/first"
    settings_kept() { grep -E '^(auth_link_key|lobby_link_key|store_receipt_key|first_run_nickname) *=' "$library/game.settings"; }
    kept=$(settings_kept)
    PIPKAR_SESSION_SCRIPT="$(dirname "$0")/SessionAgain.txt" "$script" "$build" -batchmode >"$work/out" 2>&1
    failure=$(session_failure $? "$(dirname "$0")/SessionAgain.txt")
    verdict "a second run goes from \"Start\" to the lobby" "$failure"

    failure=""
    held=$(grep -m 1 '^GameServerPeer: the player holds' "$work/first")
    players=$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))["players"]))' \
        "$XDG_DATA_HOME/com.mirven.pipkar/GameServerPeer.state")
    registered=$(sed -n 's/^GameServerPeer: players registered in this run: //p' "$work/out")
    shown=$(sed -n 's/^Session: lobby-coins shows "\(.*\)"$/\1/p' "$work/out" | tr -d ,)
    if [ "$registered" != 0 ] || [ "$players" -ne 1 ]; then
        failure="the second run registered ${registered:-?} players, the peer knows $players"
    elif fetched=$(grep '^AssetHost: .* request.* for /.*\.orvex3d$' "$work/out"); then
        failure="bundles fetched again: $fetched"
    elif [ "$(settings_kept)" != "$kept" ]; then
        failure="the settings changed: $(settings_kept)"
    elif ! grep -q -x -F "$held" "$work/out"; then
        failure="the peer ended the first run with \"$held\", the second with \"$(grep '^GameServerPeer: the player' "$work/out")\""
    elif [ "$held" != "GameServerPeer: the player holds $(sed -n 's/^Session: lobby-stars shows "\(.*\)"$/\1/p' "$work/out") stars and $shown coins" ]; then
        failure="the lobby showed $shown coins, the peer held \"$held\""
    fi
    verdict "the second run meets the player known, the bundles cached, the settings and the coins kept" "$failure"
fi
[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
