#!/usr/bin/env bash
# One new player's session in the main program against its own loopback peers, played by the
# planted player from a script of steps (Classes/Tests/SessionPlayer.cpp): every step is done in its
# order within its frames, the peer holds at the end what the lobby's labels showed, and the
# pictures the script takes show their screens. Headless, on a phone's screen turned wide (1334 x
# 750), the pictures are kept in <build folder>/session/headless/; with "window", in the program's
# 1024 x 768 window under a virtual X server, driven by the X server's own mouse and keyboard, in
# <build folder>/session/. PIPKAR_SESSION_DATA names another data folder for the program than the
# build's, PIPKAR_SESSION_SHOTS another folder for the pictures than <build folder>/session.
#
#   SessionTest.sh <build folder> <program> <script> [window]
set -uo pipefail

# The pictures are written by the program, whose working folder is not the caller's.
build=$(cd "$1" && pwd)
export PIPKAR_PROGRAM=$2
export PIPKAR_SESSION_SCRIPT=$3
# The player starts where a session can reach every screen: the level that opens the crew and the
# leagues; the peer's races are one lap long, as no check needs them longer.
export PIPKAR_PEER_SEED="$(dirname "$0")/SessionSeed.json"
# The clan the session founds, the peer's first new one: the hub's new accounts are its members,
# and a second client in its chat room watches what the session says there.
export PIPKAR_CLAN_ROOM_WATCH=5001
mode=${4:-headless}
. "$(dirname "$0")/PlayerTestHome.sh"
script="$(dirname "$0")/../../Tools/play-with-peers.sh"
export PIPKAR_SESSION_SHOTS="${PIPKAR_SESSION_SHOTS:-$build/session}"
run=("$script" "$build" -batchmode)
if [ "$mode" = window ]; then
    run=("$(dirname "$0")/../../Tools/run-in-virtual-display.sh" "$script" "$build")
else
    PIPKAR_SESSION_SHOTS="$PIPKAR_SESSION_SHOTS/headless"
fi
run+=(${PIPKAR_SESSION_DATA:+-data "$PIPKAR_SESSION_DATA"})
mkdir -p "$PIPKAR_SESSION_SHOTS"
rm -f "$PIPKAR_SESSION_SHOTS"/*.png

"${run[@]}" >"$work/out" 2>&1
status=$?
failure=$(session_failure "$status" "$PIPKAR_SESSION_SCRIPT")
if [ -z "$failure" ] && grep -q "Sanitizer" "$work/out"; then
    failure="a sanitizer report"
fi
verdict "every step of the session is done in its order" "$failure"
# In the window the player's presses, keys and text go through the X server, as a person's do.
if [ "$mode" = window ]; then
    failure=""
    grep -q -E '^Session: [0-9]+ steps in the window$' "$work/out" ||
        failure="the session was not played on the window's mouse and keyboard"
    verdict "the session is played on the window's mouse and keyboard" "$failure"
fi
# The coins the league race's finish paid, which the peer holds at the end over what the earlier
# screens left it.
leaguePaid=$(sed -n 's/^Session: league-result-coins shows "\(.*\)"$/\1/p' "$work/out" | tr -d ,+)
# The race item the stage race took, which the peer charged at the cost the item shop showed.
itemCost=$(sed -n 's/^Session: item-cost shows "\(.*\)"$/\1/p' "$work/out" | tr -d ,)

failure=""
if ! [[ "${itemCost:-}" =~ ^[1-9][0-9]*$ ]]; then
    failure="the race item's cost is \"${itemCost:-}\", not its price"
elif ! grep -q -x "GameServerPeer: the player holds 38 stars and $((6000 - itemCost + ${leaguePaid:-0})) coins" "$work/out"; then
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

# Each screen's figures as its picture was taken: its resident memory, CPU a frame and the time from
# one frame to the next (in the window, the pace of the frames it shows: the menus' 30 a second,
# a race's 60), in a table beside the pictures; the times are printed, never held to a bound. On the
# release program (PIPKAR_SESSION_MEMORY_BOUND=1), where no sanitizer holds freed memory back, the
# growth of resident memory from the third screen to the twentieth (or the last, in a shorter
# session) is printed and held within a tenth, and from two thirds of the screens to the last within
# a twentieth: the last third races the stage's race and a practice race, whose track, cars and
# ghost the game keeps loaded afterwards (about 5 MB), and meets a few pages for the first time;
# a screen that leaks on each visit goes past that.
grep '^Session figures: ' "$work/out" |
    awk 'BEGIN { print "screen\tresident MB\tCPU ms a frame\tframe to frame ms" }
        { printf "%s\t%.1f\t%.2f\t%.2f\n", $3, $4 / 1024, $5 / 1000, $7 / 1000 }' \
        >"$PIPKAR_SESSION_SHOTS/figures.txt"
# A screen's figures are its own: taken over a whole span of frames after the step before it, not
# over the frames of what it showed a moment before (a pop-up just closed).
failure=$(grep '^Session figures: ' "$work/out" | awk '$6 != 30 { printf "%s over %s frames ", $3, $6 }')
verdict "each screen's figures are taken over 30 frames of that screen alone" "$failure"
# hold_growth <from> <to> <bound> <case>: the resident memory at the screen <to> over that at the
# screen <from>, printed and held at the bound or less; a screen is the third, the twentieth (the
# last, in a shorter session), the one two thirds through or the last.
hold_growth() {
    local growth grown ratio from
    growth=$(grep '^Session figures: ' "$work/out" | awk -v from="$1" -v to="$2" '
        { resident[NR] = $4; name[NR] = $3 }
        END {
            if (NR < 4) exit
            n = NR
            a = int(place(from))
            b = int(place(to))
            printf "%s %.3f %s\n", name[b], resident[b] / resident[a], name[a]
        }
        function place(screen) {
            if (screen == "third")
                return 3
            if (screen == "twentieth")
                return n < 20 ? n : 20
            return screen == "two-thirds" ? n * 2 / 3 : n
        }')
    read -r grown ratio from <<<"$growth"
    echo "figure: resident memory at $grown is $ratio of $from's (held at $3 or less)"
    local failure=""
    awk -v ratio="$ratio" -v bound="$3" 'BEGIN { exit !(ratio != "" && ratio <= bound) }' ||
        failure="resident memory at ${grown:-the last screen} is ${ratio:-not measured} of ${from:-the first screen held}'s"
    verdict "$4" "$failure"
}
if [ "${PIPKAR_SESSION_MEMORY_BOUND:-0}" = 1 ]; then
    hold_growth third twentieth 1.1 "resident memory after the twentieth screen stays within a tenth of the third's"
    hold_growth two-thirds last 1.05 "resident memory over the session's last third stays within a twentieth"
fi

# The pictures: each screen's key buttons have their colour where the builder put them, on a
# picture of more colours than one, at the places of the run's screen.
ln -s "$PIPKAR_SESSION_SHOTS" "$work/shots"
orange="240 150 40"
blue="30 110 200"
# The frame round the chosen car.
yellow="255 217 51"
# The coupon page's background, which the asset host serves.
couponGround="192 48 48"
# An options toggle's ground, the button's orange dimmed, which an off toggle's mark leaves bare.
toggleGround="144 90 24"
if [ "$mode" = window ]; then
    title="420 412 600 455 holds $orange  450 160 575 240 holds $blue"
    lobby="90 690 mission $orange  820 690 garage $orange  550 80 bar 56 77 115  665 40 740 75 light"
    mission="35 65 back $orange  500 300 map 96 150 90"
    practice="42 45 135 90 holds $orange  85 120 240 165 holds $orange"
    garage="32 25 147 70 holds $orange  733 688 848 732 holds $orange  665 25 725 50 light  188 132 334 236 holds $yellow"
    options="795 130 925 175 holds $orange  112 272 205 298 dark  209 149 219 159 light  338 153 controls $toggleGround
        583 360 594 371 light  213 365 korean $toggleGround"
    parts="45 55 150 95 holds $orange  105 525 330 590 holds $orange  440 65 470 90 dark  333 280 663 400 holds $couponGround"
else
    title="560 410 770 455 holds $orange  600 160 735 240 holds $blue"
    lobby="250 680 mission $orange  975 680 garage $orange  700 60 bar 56 77 115  815 40 890 75 light"
    mission="210 65 back $orange  600 300 map 96 151 89"
    practice="210 45 300 85 holds $orange  255 120 405 160 holds $orange"
    garage="200 25 310 65 holds $orange  885 672 990 712 holds $orange  820 25 880 50 light  350 130 500 235 holds $yellow"
    options="940 125 1070 175 holds $orange  290 270 380 295 dark  371 145 381 156 light  497 150 controls $toggleGround
        736 352 747 362 light  375 356 korean $toggleGround"
    parts="212 56 315 94 holds $orange  275 522 495 585 holds $orange  600 65 625 88 dark  500 280 830 400 holds $couponGround"
fi
check title.png "the title shows its start button under its logo" $title
check lobby.png "the lobby shows its menu bar, Mission and Garage, and the coins" $lobby
# The lobby's ground reaches both sides of the screen, the chat's handle on its left edge; opened,
# the chat's frame stands on the left over the lobby, dimmed beside it.
lobbyGround="226 230 238"
dimmedGround="136 138 143"
if [ "$mode" = window ]; then
    lobbyEdges="3 200 left $lobbyGround  1020 200 right $lobbyGround  5 490 40 585 holds $orange"
    lobbyChat="130 180 170 220 holds $lobbyGround  973 480 dimmed $dimmedGround"
else
    lobbyEdges="3 200 left $lobbyGround  1330 200 right $lobbyGround  5 480 40 570 holds $orange"
    lobbyChat="130 180 170 220 holds $lobbyGround  1229 375 dimmed $dimmedGround"
fi
check lobby.png "the lobby's ground reaches the screen's sides, the chat's handle on its left edge" $lobbyEdges
check lobby-chat.png "the lobby's chat opens on the left over the dimmed lobby" $lobbyChat
check mission.png "the mission map shows its back button on the map" $mission
check practice.png "the practice shows its back button and its first track's button" $practice
check garage.png "the garage shows its back and tuning buttons, the coins, and the chosen car framed" $garage
check options.png "the options show their close button, the nickname, and marks on the account tab and English only" $options
check parts.png "the parts show their back button, the first page's draw over its background and the trophies" $parts
# The practice's list holds the peer's track, named, under the grey of a track no mission has met.
failure=""
grep -q -x 'Session: prac-track-locked' "$work/out" || failure="the practice lists no locked first track"
verdict "the practice lists the peer's track, locked for a new player" "$failure"
# The stage's first race takes the player to its car, its race items and the race: the stage's Go
# and title, the car choice's START round the framed car, the items' GO and AUTO by the coins, and
# the race's display, its nitro and brake buttons and its speed.
failure=""
for line in 'stage-car shows "Dust Hopper"' 'race-picture'; do
    grep -q -x "Session: $line" "$work/out" || failure="no \"$line\""
done
verdict "the stage's first race starts with the player's car" "$failure"
# The display's nitro button, held once the countdown is over, spends some of the full tank and
# the car is under way. In the window, whose frames keep the display's pace, a hold that begins as
# the race does is sometimes not counted (not yet traced), more often on a loaded machine: there
# the read-outs are only printed, and the headless run checks them.
failure=""
claim="the race's nitro button, held, spends the nitro and the car moves"
[ "$mode" = window ] && claim="the race's nitro and speed read-outs show after the hold"
if ! left=$(grep -m 1 '^Session: race-nitro-left shows ' "$work/out"); then
    failure="no nitro shown after the hold"
elif [ "$mode" = window ]; then
    echo "figure: after the hold, ${left#Session: race-}; $(grep -m 1 '^Session: race-speed shows ' "$work/out" | sed 's/^Session: race-//')"
elif [ "$left" = 'Session: race-nitro-left shows "100%"' ]; then
    failure="the held nitro button spent nothing: $left"
elif ! grep -q -x -E 'Session: race-speed shows "[1-9][0-9]* km/h"' "$work/out"; then
    failure="the car stands: $(grep -m 1 '^Session: race-speed shows ' "$work/out")"
fi
verdict "$claim" "$failure"
# The race ends on its rank panel and the mission page, which says how the mission went; its OK
# leads back to the stage's list.
failure=""
if ! grep -q -x -E 'Session: result-says shows "(Mission cleared!|Mission failed)"' "$work/out"; then
    failure="the mission page says no result: $(grep -m 1 '^Session: result-says ' "$work/out")"
elif ! grep -q -x 'Session: back-stage' "$work/out"; then
    failure="the mission page's OK does not lead back to the stage"
fi
verdict "the stage race ends on its rank panel and the mission page, whose OK leads back to the stage" "$failure"
# The peer holds what the mission page showed: stage 1's record of the clear before, its first race
# finished at the rank of its place when the page says the mission was cleared and nothing finished
# when it says failed, and the coins the race items showed less the item's cost with the page's gain
# (and the league race's pay, later).
failure=""
progress=$(python3 -c 'import json, sys
held = json.load(open(sys.argv[1]))["stageProgress"]
print(held["currentStage"], held["stages"], held["finishedRaces"])' \
    "$XDG_DATA_HOME/com.mirven.pipkar/GameServerPeer.state" 2>&1)
says=$(sed -n 's/^Session: result-says shows "\(.*\)"$/\1/p' "$work/out")
gain=$(sed -n 's/^Session: result-coins shows "\(.*\)"$/\1/p' "$work/out" | tr -d ,+)
# The race items' step waits for their 6,000 coins.
before=6000
held=$(sed -n 's/^GameServerPeer: the player holds [0-9]* stars and \([0-9]*\) coins$/\1/p' "$work/out")
finished="\[\]"
[ "$says" = "Mission cleared!" ] && finished="\[\[1, [1-5]\]\]"
if ! grep -q -x -E "1 \[\[1, 1, 3\]\] $finished" <<<"$progress"; then
    failure="the page says \"$says\", the peer holds the current stage, stage records and finished races $progress"
elif [ -z "$gain" ] || [ "${held:-none}" != "$((before - ${itemCost:-0} + gain + ${leaguePaid:-0}))" ]; then
    failure="the items showed $before coins, the item cost ${itemCost:-nothing}, the page a gain of \"$gain\", the league ${leaguePaid:-no} more, the peer holds ${held:-no} coins"
fi
verdict "the peer holds the stage's progress and the coins the mission page showed" "$failure"
# After the stage race the practice lists the peer's track open, with no record yet, and its race
# starts under the display's arrows, which the options switched to.
failure=""
for line in 'prac-race-unlocked' 'prac-race-record shows "No Record"' 'prac-race-picture'; do
    grep -q -x "Session: $line" "$work/out" || failure="no \"$line\": $(grep -m 1 "^Session: ${line%% *}" "$work/out")"
done
verdict "the practice lists the peer's track open after the stage race and its race starts under the arrows" "$failure"
# The practice race, driven to its finish on the arrows, ends on the result page with this run's
# time and no record before it; the practice then shows that time as the track's record, which the
# device keeps in its practice record with the run's ghost in a file of its own beside it.
failure=""
time=$(sed -n 's/^Session: prac-result-time shows "\(.*\)"$/\1/p' "$work/out")
documents="$XDG_DATA_HOME/com.mirven.pipkar/Documents"
if ! grep -q -x 'Session: prac-again-back' "$work/out"; then
    failure="the practice race did not lead to its result, the practice and the lobby"
elif [ -z "$time" ] || [ "$time" = "No Record" ]; then
    failure="the result page shows no time: \"$time\""
elif ! grep -q -x 'Session: prac-result-before shows "No Record"' "$work/out"; then
    failure="the result page shows a record before the first run: $(grep -m 1 '^Session: prac-result-before ' "$work/out")"
elif ! grep -q -x "Session: prac-again-record shows \"$time\"" "$work/out"; then
    failure="the practice shows $(grep -m 1 '^Session: prac-again-record ' "$work/out"), not the run's $time"
elif ! kept=$(python3 -c 'import json, os, sys
record = json.load(open(os.path.join(sys.argv[1], "practiceData.mv")))
(key, ghost), = record["ghostData"].items()
minutes, seconds = sys.argv[2].split(":")
assert record["raceTime"][key] == round((int(minutes) * 60 + float(seconds)) * 1000), record["raceTime"]
data = open(os.path.join(sys.argv[1], ghost), "rb").read()
# The ghost file: the serialized header, a byte array of the ghost and its end mark.
count = int.from_bytes(data[22:26], "little")
assert ghost == key + ".ghost" and len(data) == count + 28 and count > 0 and data[17] == 15 and data[-1] == 11' \
    "$documents" "$time" 2>&1); then
    failure="the device keeps no practice record of the run's time with its ghost file: $kept"
fi
verdict "the practice race is driven to its finish, its time shown as the new record and kept with its ghost" "$failure"
echo "figure: the practice race drove $(sed -n 's/^Session: prac-drive drove \([0-9]*\) frames$/\1/p' "$work/out") frames to its finish ($mode)"
goOrange="221 111 0"
nitro="250 160 30"
nitroCharge="255 230 60"
# The auto race's mark, where the steering would be.
autoGreen="40 200 70"
# The player's car 2011 as the builder paints its skin: the model's pink and the glass of its
# windows, where the camera holds the car.
carPaint="240 110 150"
carGlass="35 60 95"
if [ "$mode" = window ]; then
    practiceTrack="20 510 170 560 holds 63 74 93"
    stage="770 150 870 215 holds $goOrange  370 42 470 72 light"
    racecar="445 550 540 585 holds $orange  40 136 176 232 holds $yellow"
    items="520 600 620 636 holds $orange  385 600 485 636 holds $orange  138 582 190 598 dark"
    gauge="580 614 712 634"
    race="880 498 958 538 holds $nitro  880 652 958 730 holds 220 40 40  572 570 676 600 light  35 668 138 714 holds $autoGreen"
    racingCar="225 370 545 610 holds $carPaint  225 370 545 610 holds $carGlass"
    rank="290 590 445 630 holds $nitro  290 590 445 630 light"
    result="350 555 480 600 holds $orange  350 555 480 600 light"
    pracRace="10 660 220 720 holds 183 183 192  880 652 958 730 holds 220 40 40"
else
    practiceTrack="180 500 330 550 holds 63 74 93"
    stage="915 145 1015 210 holds $goOrange  530 40 625 70 light"
    racecar="595 535 700 570 holds $orange  205 131 341 228 holds $yellow"
    items="670 585 775 620 holds $orange  540 585 645 620 holds $orange  300 570 350 585 dark"
    gauge="730 600 865 618"
    race="1192 486 1270 526 holds $nitro  1192 636 1270 714 holds 220 40 40  725 558 830 588 light  33 652 135 698 holds $autoGreen"
    racingCar="380 360 700 600 holds $carPaint  380 360 700 600 holds $carGlass"
    rank="450 575 600 615 holds $nitro  450 575 600 615 light"
    result="510 540 640 585 holds $orange  510 540 640 585 light"
    pracRace="10 645 220 705 holds 183 183 192  1192 636 1270 714 holds 220 40 40  725 558 830 588 light"
fi
check practice.png "the practice shows its first track locked" $practiceTrack
check stage.png "the stage shows its title and its first race's Go" $stage
check racecar.png "the race's car choice shows START and the chosen car framed" $racecar
check items.png "the race items show GO and AUTO by the coins" $items
check race.png "the race shows its display: the auto mark, nitro, brake and the speed" $race
# The nitro gauge's fill: orange, or, while a pickup the car drove through flashes it, one of the
# flash's yellows (its frames reach the picture at any point of the flash).
gauge_failure=""
for fill in "$nitro" "$nitroCharge" "255 222 43"; do
    gauge_failure=$(python3 "$(dirname "$0")/PictureCheck.py" "$work/shots/race.png" $gauge holds $fill)
    [ -z "$gauge_failure" ] && break
done
verdict "the race shows its nitro gauge filled" "$gauge_failure"
# The camera follows the car with a lag that grows with a frame's length, so on a loaded machine the
# car stands further from the screen's middle: the region takes the lag of the longest frames.
check race.png "the race shows the player's toy car: its paint and its windows" $racingCar
check rank.png "the rank panel shows its next button, captioned" $rank
check result.png "the mission page shows its OK, captioned" $result
check prac-race.png "the practice race shows its arrows, its brake and the speed" $pracRace
# The practice's result page: its OK in orange under the times; then the practice again.
pracResult="520 505 625 545 holds 245 140 30  570 270 770 310 dark"
[ "$mode" = window ] && pracResult="370 515 460 560 holds 245 140 30  370 278 655 318 dark"
check prac-result.png "the practice's result page shows its OK under the run's time" $pracResult
check prac-again.png "the practice shows its back button and its first track's button after the race" $practice
# The mailbox's welcome reward paid 500 coins, the tuning with the experience card took 500 of
# them and raised the car to the level 3 it showed, the store's purchase credited 33 stars, and the
# premium draw took 5 of them for the card it revealed, which the garage then built: the peer holds
# the tuned car and the built one, and neither the card the tuning spent nor the one the build did.
# The coupon draw of a player without coupons says so.
failure=""
for line in 'mail-first shows "Welcome bonus"' 'parts-once shows "Draw once"' \
    'parts-no-coupons-text shows "Not enough coupons"' 'parts-drawn shows "Storm Dart"' \
    'build-ask-text shows "Build Storm Dart from its card?"' 'shop-first shows "X 33"' 'shop-ask-text shows "Buy 33 gems?"' \
    'shop-paid-text shows "Thank you! Purchase delivered."'; do
    grep -q -x "Session: $line" "$work/out" || failure="no \"$line\": $(grep -m 1 "^Session: ${line%% *} " "$work/out")"
done
if [ -z "$failure" ] && ! grep -q -x "GameServerPeer: the player holds car 2021 at level 1 with 0 experience" "$work/out"; then
    failure="the peer does not hold the car built from the drawn card: $(grep '^GameServerPeer: .* car ' "$work/out")"
elif [ -z "$failure" ] && grep -q "^GameServerPeer: the player holds .* of card \(1998\|2021\)$" "$work/out"; then
    failure="the peer still holds a card the tuning or the build spent: $(grep '^GameServerPeer: .* card ' "$work/out")"
elif [ -z "$failure" ] && ! grep -q -x "GameServerPeer: the player holds car 1011 at level 3 with 500 experience" "$work/out"; then
    failure="the peer's tuned car is not the one the tuning showed: $(grep '^GameServerPeer: .* car ' "$work/out")"
fi
verdict "the mail's reward, the tuning, the purchase, the draw and the build show on the screens and at the peer" "$failure"
# The reward's pop-up over the mailbox, its button and the mail's title; the tuning's gain in the
# gauge's blue beside its start button; the shop's first row with its count and price; the drawn
# card's name above its two buttons; the built car at level 1 with its name and its OK.
gain="0 153 255"
if [ "$mode" = window ]; then
    reward="445 453 579 507 holds $orange  320 310 505 335 dark"
    tuning="500 395 565 412 holds $gain  742 553 858 598 holds $orange"
    reveal="282 649 454 695 holds $orange  570 649 742 695 holds $orange  560 160 655 182 dark"
    built="262 447 378 492 holds $orange  656 182 752 200 dark  210 345 230 365 dark"
    shop="118 198 906 275 holds $orange  240 218 305 252 dark  755 218 826 252 dark"
else
    reward="601 443 733 494 holds $orange  480 303 660 325 dark"
    tuning="655 385 718 402 holds $gain  892 541 1003 584 holds $orange"
    reveal="442 634 611 679 holds $orange  723 634 892 679 holds $orange  714 157 806 178 dark"
    built="423 437 536 482 holds $orange  808 178 900 196 dark  372 337 392 356 dark"
    shop="283 193 1051 268 holds $orange  400 218 465 246 dark  900 218 975 246 dark"
fi
check mail-reward.png "the mail's reward shows in its pop-up over the mailbox" $reward
check tuning.png "the tuning shows the card's gain and its start button" $tuning
check shop.png "the shop opened from the parts shows its first row's count and price" $shop
check parts-reveal.png "the draw reveals the card's name with its build and confirm buttons" $reveal
check build.png "the garage shows the car built from the drawn card" $built
# The nickname typed into the panel is the one the peer registered and the options and the lobby
# show; the clan founded under a typed name is the peer's, with the player as its master, and the
# one its main screen shows.
failure=""
if ! grep -q -x "GameServerPeer: the player is named RACER" "$work/out"; then
    failure="the peer did not register the typed nickname: $(grep '^GameServerPeer: ' "$work/out")"
elif ! grep -q -x 'Session: clan-founded-name shows "PEBBLES"' "$work/out"; then
    failure="the clan's main screen does not show the founded clan: $(grep -m 1 '^Session: clan-founded-name ' "$work/out")"
elif ! grep -q -x "GameServerPeer: the player masters the clan PEBBLES" "$work/out"; then
    failure="the peer holds no clan the player masters under the typed name: $(grep '^GameServerPeer: ' "$work/out")"
fi
verdict "the typed nickname and the founded clan are the peer's" "$failure"
# The options showed French while its toggle was on and English once English was pressed back, so
# the peer, told only of a change on closing, holds English for the player.
language=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["language"])' \
    "$XDG_DATA_HOME/com.mirven.pipkar/GameServerPeer.state" 2>/dev/null)
failure=""
[ "$language" = 15301 ] || failure="the peer holds the language ${language:-(none)} for the player, not English (15301)"
verdict "the options' language is English again, and the peer holds English" "$failure"
# The line the session sent from the clan's chat reached the second client in the clan's room.
failure=""
if ! grep -q -x -F 'ClanRoomWatch: received {"type":0,"msg":"Hello from Pebbles"}' "$work/out"; then
    failure="the clan room's second client received no line from the session: $(grep '^ClanRoomWatch: ' "$work/out")"
fi
verdict "the line sent from the clan's chat is seen by a second client in the clan's room" "$failure"
# check_placed <picture> <case> <checks in the window> <checks headless>: the picture's checks at
# the places of the run's screen.
check_placed() {
    if [ "$mode" = window ]; then
        check "$1" "$2" $3
    else
        check "$1" "$2" $4
    fi
}
# A new player's nickname panel: its hint over the white field the finger types into.
check_placed nickname.png "the nickname panel shows its hint and its field" \
    "365 385 660 418 holds 255 255 255  265 315 710 335 dark" "505 375 830 410 holds 255 255 255  395 298 885 320 dark"
# The scout shows the crew it found, and the stars it cost are gone at the peer as on the screen.
failure=""
if ! grep -q -E '^Session: scout-crew shows "[A-Z][a-z]+"$' "$work/out"; then
    failure="the scout shows no crew's name: $(grep -m 1 '^Session: scout-crew ' "$work/out")"
fi
verdict "the crew scout shows the scouted crew" "$failure"
# The crew's top buttons have their captions drawn in their middles.
check_placed crew.png "the crew shows its back and scout buttons with their captions" \
    "56 71 200 121 holds $orange  98 75 158 100 dark  824 71 968 121 holds $orange  866 75 926 100 dark" \
    "222 69 362 118 holds $orange  262 75 322 100 dark  972 69 1112 118 holds $orange  1012 75 1072 100 dark"
# The crew's and the friends' screens stand on their grey-blue ground to the screen's edges, the
# scout's result on its dark blue, never on the black behind the screens.
ground="158 173 199"
edges() {
    if [ "$mode" = window ]; then
        echo "4 4 corner $1  1019 384 side $1  512 763 foot $1"
    else
        echo "4 4 corner $1  1329 375 side $1  667 745 foot $1"
    fi
}
for picture in crew.png scout.png friend.png; do
    check "$picture" "${picture%.png} stands on its ground to the screen's edges" $(edges "$ground")
done
check scout-result.png "the scout's result stands on its ground to the screen's edges" $(edges "51 64 115")
# The friend screen's Back and Invite with their captions; its channel panel's e-mail and SMS
# buttons, the peer's two channels, side by side with their captions over the panel.
check_placed friend.png "the friend screen shows its back and invite buttons with their captions" \
    "32 94 166 136 holds $orange  74 102 124 128 dark  858 94 992 136 holds $orange  900 102 950 128 dark" \
    "200 92 330 134 holds $orange  240 100 290 126 dark  1005 92 1135 134 holds $orange  1045 100 1095 126 dark"
check_placed friend-channels.png "the channel panel shows the e-mail and SMS buttons with their captions" \
    "368 334 502 376 holds $orange  366 336 430 356 dark  522 334 656 376 holds $orange  520 336 585 356 dark" \
    "527 326 657 368 holds $orange  525 328 590 348 dark  677 326 807 368 holds $orange  675 328 740 348 dark"
# The league screen is the season's class's, lists the peer's shortest track first and that track's
# ranking from its fastest rival, and GO takes the player's car to the league race; before the
# player's first race the player's row of the standings, fourth, shows no points.
failure=""
for line in 'league-title shows "Rookie"' 'league-track shows "Toy Town Loop"' 'league-track-first shows "Mira"' \
    'league-own-points shows "0"' 'league-car' 'league-again-title shows "Rookie"' \
    'league-reminder-text shows "Race a track to enter the league'"'"'s standings!"'; do
    grep -q -x "Session: $line" "$work/out" || failure="no \"$line\": $(grep -m 1 "^Session: ${line%% *} " "$work/out")"
done
verdict "the league screen shows the season's class, its tracks and the player's standing before a race" "$failure"
# The class pop-up over the league screen, its class highlighted by its OK; the league screen's back
# and GO, its title and the player's row.
check_placed league-class.png "the league's class pop-up shows the player's class and its OK" \
    "605 590 705 620 holds $orange  300 182 430 202 light" "750 570 865 612 holds $orange  455 178 595 198 light"
check_placed league.png "the league screen shows its back and GO buttons, its title and the player's row" \
    "50 40 130 75 holds $orange  860 680 970 720 holds $orange  140 40 220 70 light  600 450 690 490 light" \
    "215 40 295 72 holds $orange  1000 665 1120 705 holds $orange  305 42 380 65 light  755 445 835 472 light"
# The period's day is marked, dark under its caption in the screen's light blue.
dayMarker="10 18 36"
dayLit="64 215 255"
check_placed league.png "the league screen marks the period's day under its caption" \
    "660 60 718 70 holds $dayMarker  660 40 718 58 holds $dayLit" "812 56 870 68 holds $dayMarker  812 36 870 54 holds $dayLit"
# The clan screens' titles stand right of their back buttons, on the screen.
check_placed clan.png "the no-clan screen shows its back button and its title beside it" \
    "51 88 166 142 holds $orange  186 95 250 120 dark" "217 86 329 139 holds $orange  348 92 420 118 dark"
check_placed clan-create.png "the clan's creation shows its back button and its title beside it" \
    "51 88 166 142 holds $orange  186 95 350 120 dark" "217 86 329 139 holds $orange  348 92 520 118 dark"
# The founded clan's name starts inside the screen, at its block's left.
check_placed clan-founded.png "the clan's main screen shows the clan's name on the screen" \
    "105 180 200 205 dark" "270 175 365 200 dark"
# The clan's chat stands framed over the clan's main screen, between its bars: Ranking and Manage
# below it stay in sight.
chatFrame="56 77 115"
check_placed clan-chat.png "the clan's chat opens over the clan's main screen, its bars' buttons in sight" \
    "382 154 392 614 holds $chatFrame  402 630 454 676 holds $orange  699 630 822 676 holds $orange" \
    "540 150 550 600 holds $chatFrame  560 615 610 660 holds $orange  850 611 970 663 holds $orange"
# The trophy shop dims the parts screen under it: the parts' back button shows in the dim's shade.
check_placed shop.png "the trophy shop stands over the parts screen, dimmed" "46 57 150 95 holds 108 68 18" \
    "212 56 315 94 holds 108 68 18"
# The tuning shows the green gauge of the top speed a card adds past the statistic's own fill.
check_placed tuning.png "the tuning shows the gauge of a card's gain" "857 268 992 281 holds 102 217 102" \
    "1004 262 1136 274 holds 102 217 102"
# The tuning shows the car's picture under its badges.
check_placed tuning.png "the tuning shows the car's picture" "240 250 385 320 holds 40 12 200" \
    "404 244 554 319 holds 40 12 200"
# The practice's record of the track raced is dark on its pale ground.
check_placed prac-again.png "the practice shows the track's record to be read" "239 210 357 236 dark" \
    "400 205 515 230 dark"
# The cup lists its first class on the peer's shortest track with the chances the peer holds for
# it, unraced; its ranking holds the player's row, and its start leads to the race's car choice
# with a car of the class's grade (the step waits for its name).
failure=""
state="$XDG_DATA_HOME/com.mirven.pipkar/GameServerPeer.state"
held=$(python3 -c 'import json, sys
chances = {(c[0], c[1]): c[2] for c in json.load(open(sys.argv[1]))["cupChances"]}
print(chances.get((False, 1), 3))' "$state" 2>/dev/null)
for line in 'cup-chances shows "3"' 'cup-rank shows "-"' 'cup-detail-time shows "No Record"' 'cup-car'; do
    grep -q -x "Session: $line" "$work/out" || failure="no \"$line\": $(grep -m 1 "^Session: ${line%% *} " "$work/out")"
done
verdict "the cup shows its class unraced and the class's ranking, and starts to the car choice" "$failure"
# The cup's auto race took a battery charge and a chance, both as the peer holds them (the
# mission's auto race took a second charge); its result
# page and rank change show the race's time and the player's row, and back on the cup the class
# shows the chances the peer holds, the player first with the time the peer recorded.
failure=""
after=$(python3 -c 'import json, sys
state = json.load(open(sys.argv[1]))
chances = {(c[0], c[1]): c[2] for c in state["cupChances"]}
best = {(c[0], c[1]): c[2] for c in state["cupBestTimes"]}
print(chances.get((False, 1), "none"), best.get((False, 1), 0), state["battery"][0], len(state["cupRaces"]))' "$state" 2>/dev/null)
read -r held best battery open <<<"$after"
# The peer's season: levels at 50, 100 and 150 points; the cup shows the points within the level.
read -r points pointsHeld <<<"$(python3 -c 'import json, sys
points = json.load(open(sys.argv[1]))["cupPoints"]
level = next((l for l in (1, 2, 3) if 50 * l > points), 3)
print(points, "%d/50" % (points - 50 * (level - 1)))' "$state" 2>/dev/null)"
shown=$(sed -n 's/^Session: cup-result-time shows "\(.*\)"$/\1/p' "$work/out")
bestShown=$(python3 -c 'import sys; t = int(sys.argv[1]); print("%02d:%02d.%03d" % (t // 60000, t // 1000 % 60, t % 1000))' "${best:-0}" 2>/dev/null)
if [ "$battery" != 3 ] || [ "$open" != 0 ]; then
    failure="the peer holds ${battery:-no} battery charges and ${open:-no} open cup races after the cup's and the mission's auto races"
elif ! grep -q -x "Session: cup-again-chances shows \"$held\"" "$work/out"; then
    failure="the cup shows $(grep -m 1 '^Session: cup-again-chances ' "$work/out"), the peer holds ${held:-nothing} chances"
elif [ -z "$shown" ] || [ "$shown" != "$bestShown" ]; then
    failure="the result page shows the time \"$shown\", the peer recorded $bestShown"
elif ! grep -q -x 'Session: cup-change-name shows "RACER"' "$work/out"; then
    failure="the rank change shows $(grep -m 1 '^Session: cup-change-name ' "$work/out")"
elif ! grep -q -x 'Session: cup-again-rank shows "1"' "$work/out"; then
    failure="the cup shows $(grep -m 1 '^Session: cup-again-rank ' "$work/out") after the race"
elif [ "${points:-0}" -le 60 ] || ! grep -q -x 'Session: cup-points shows "10/50"' "$work/out"; then
    failure="the peer holds ${points:-no} cup points after the race, from 60 before it ($(grep -m 1 '^Session: cup-points ' "$work/out"))"
elif ! grep -q -x "Session: cup-again-points shows \"$pointsHeld\"" "$work/out"; then
    failure="the cup shows $(grep -m 1 '^Session: cup-again-points ' "$work/out") after the race, the peer holds $points points"
fi
verdict "the cup's auto race runs on a battery charge to its result and rank change, and the cup shows what the peer holds" "$failure"
# The cup's Back, its first class's red item with the track's name and the second class's blue
# item beside it, the first wholly on the screen, the screen's ground left of it; the chosen tab
# (the cup's) in orange with its white label, the other on its grey ground. The ranking's Back,
# the player's orange row with its name, ending on the screen, the chosen class in its red within
# its pale selection line, with its track, and Start.
cupRed="255 56 56"
cupBlue="56 156 255"
cupGrey="226 230 238"
cupGround="158 173 199"
check_placed cup.png "the cup shows its back button, its chosen tab and its two classes with the track's name" \
    "25 42 150 90 holds $orange  20 250 180 590 holds $cupRed  230 250 450 560 holds $cupBlue  0 370 100 390 dark  8 400 list-margin $cupGround  40 122 178 166 holds $orange  80 131 136 160 light  320 160 other-tab $cupGrey" \
    "195 42 315 88 holds $orange  120 250 330 560 holds $cupRed  390 250 600 560 holds $cupBlue  115 360 265 382 dark  95 400 list-margin $cupGround  205 119 340 161 holds $orange  245 128 300 156 light  480 155 other-tab $cupGrey"
check_placed cup-detail.png "the cup's ranking shows the player's row, the chosen class and Start" \
    "25 42 150 90 holds $orange  785 675 965 725 holds $orange  300 110 970 150 holds $orange  545 130 580 150 dark  30 200 270 580 holds $cupGrey  30 355 190 377 dark  1000 125 row-margin $cupGround" \
    "195 42 315 88 holds $orange  935 660 1110 710 holds $orange  460 110 1115 150 holds $orange  700 128 740 146 dark  184 250 440 570 holds $cupGrey  200 250 420 560 holds $cupRed  198 347 350 367 dark"
# The cup's class shows its on-road dry track's icon in the atlas's slate, not a blank; in the
# ranking the title stands right of Back, nothing of it written over the button right of its caption.
roadIcon="90 90 100"
check_placed cup.png "the cup's class shows its track's road icon" "86 456 road-icon $roadIcon" \
    "170 445 road-icon $roadIcon"
check_placed cup-detail.png "the cup's title stands clear of its back button" "115 42 153 90 clear  165 45 360 70 dark" \
    "292 42 318 90 clear  330 45 520 70 dark"
# The stage's first race shows its track's road icon and the car grade the peer recommends.
check_placed stage.png "the stage's race shows its road icon and recommended grade" \
    "376 209 road-icon $roadIcon  723 153 grade 200 200 200" "535 205 road-icon $roadIcon  872 150 grade 200 200 200"
# The practice's track stands whole on the screen, the screen's ground left of it.
check_placed prac-again.png "the practice's track stands inside the screen" \
    "50 543 ground 226 230 238  100 500 track 89 128 191" "200 530 ground 226 230 238  260 500 track 89 128 191"
# The race under its display's place in white; the result page's green header over its orange
# Next; the rank change's blue row with the player's name in white.
cupGreen="60 190 90"
cupRowBlue="90 153 232"
check_placed cup-race.png "the cup's race shows its display's place over the track" \
    "320 31 402 92 light" "480 30 560 90 light"
check_placed cup-result.png "the cup's result page shows its header and Next" \
    "330 115 690 165 holds $cupGreen  355 555 480 595 holds $orange" \
    "490 115 840 165 holds $cupGreen  510 540 640 585 holds $orange"
check_placed cup-change.png "the cup's rank change shows the player's row and name" \
    "330 320 690 370 holds $cupRowBlue  370 325 460 355 light" \
    "490 315 840 360 holds $cupRowBlue  536 322 612 346 light"
# The league race, driven to its finish on the arrows, ends on the league page with the time the
# peer recorded for the track and no record before it; the race's ranking, of the track, shows the
# player second with that time, between the seeded rival faster than any player and the one slower;
# the class's standings and the league screen after them show the points the peer holds for the
# player, in the row of the rank the peer gives it.
failure=""
time=$(sed -n 's/^Session: league-result-time shows "\(.*\)"$/\1/p' "$work/out")
recorded=$(python3 -c 'import json, sys
(race, ms, car, level), = json.load(open(sys.argv[1]))["leagueRecords"]
print("%02d:%02d.%03d" % (ms // 60000, ms // 1000 % 60, ms % 1000))' "$state" 2>/dev/null)
held=$(sed -n 's/^GameServerPeer: the player stands \([0-9]*\) in the league with \([0-9]*\) points$/\1 \2/p' "$work/out")
points=$(sed -n 's/^Session: league-standings-points shows "\(.*\)"$/\1/p' "$work/out")
again=$(sed -n 's/^Session: league-race-points shows "\(.*\)"$/\1/p' "$work/out")
if [ -z "$time" ] || [ "$time" != "$recorded" ]; then
    failure="the league page shows the time \"$time\", the peer recorded ${recorded:-none}"
elif ! grep -q -x "Session: league-change-time shows \"$time\"" "$work/out"; then
    failure="the race's ranking shows $(grep -m 1 '^Session: league-change-time ' "$work/out"), not the race's $time"
elif [ "$held" != "4 $points" ] || [ "$again" != "$points" ]; then
    failure="the standings' fourth row shows ${points:-no} points and the league screen's ${again:-no}, the peer holds \"${held:-nothing}\" (rank, points)"
fi
for line in 'league-result-before shows "No Record"' 'league-change-track shows "Toy Town Loop"' \
    'league-change-rank shows "2"' 'league-standings-class shows "Rookie"'; do
    grep -q -x "Session: $line" "$work/out" || failure="no \"$line\": $(grep -m 1 "^Session: ${line%% *} " "$work/out")"
done
verdict "the league race is driven to its result, ranking and standings, which show what the peer holds" "$failure"
# The display counts the race's cars as its ranking counts its players: the rival before the
# player, the player third, nothing in the fourth slot (the ranking's picture below).
failure=""
grep -q -x 'Session: league-race-total shows "/3"' "$work/out" ||
    failure="the display counts $(grep -m 1 '^Session: league-race-total ' "$work/out"), the ranking three players"
verdict "the league race's display counts the players its ranking counts" "$failure"
# The league page shows the coins and coupons the finish paid; the lobby after the race shows its
# coins before with the page's, which the peer holds at the end and keeps in its state file.
failure=""
coupons=$(sed -n 's/^Session: league-result-coupons shows "\(.*\)"$/\1/p' "$work/out" | tr -d ,+)
coins=$(sed -n 's/^Session: league-race-coins shows "\(.*\)"$/\1/p' "$work/out" | tr -d ,)
paid=$(sed -n 's/^Session: league-lobby-paid shows "\(.*\)"$/\1/p' "$work/out" | tr -d ,)
heldCoins=$(sed -n 's/^GameServerPeer: the player holds [0-9]* stars and \([0-9]*\) coins$/\1/p' "$work/out")
kept=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["balances"][1])' "$state" 2>/dev/null)
if [ "${leaguePaid:-0}" -le 0 ] || [ "${coupons:-0}" -le 0 ]; then
    failure="the league page shows a gain of ${leaguePaid:-no} coins and ${coupons:-no} coupons"
elif [ -z "$coins" ] || [ "$paid" != "$((coins + leaguePaid))" ]; then
    failure="the lobby shows ${coins:-no} coins before the league race and ${paid:-no} after it, the page a gain of $leaguePaid"
elif [ "$heldCoins" != "$paid" ] || [ "$kept" != "$paid" ]; then
    failure="the lobby shows $paid coins after the league race, the peer holds ${heldCoins:-no} and keeps ${kept:-no}"
fi
verdict "the league race's finish pays the coins and coupons its page shows, held and kept by the peer" "$failure"
echo "figure: the league race drove $(sed -n 's/^Session: league-drive drove \([0-9]*\) frames$/\1/p' "$work/out") frames to its finish in $time; the player stands ${held% *} with ${held#* } points ($mode)"
# The league page's green header over its time and its orange Next; the race's ranking with the
# fastest rival's dark row over the player's blue one, the player's name in white, nothing drawn in
# the fourth slot under the three players' rows, and Next; the standings' blue row of the player,
# fourth, with its name and points in white, and Next.
leagueRowBlue="90 153 232"
leagueRowDark="60 64 80"
leaguePanel="232 234 242"
check_placed league-result.png "the league page shows its header, the race's time and Next" \
    "330 125 690 185 holds $cupGreen  365 235 570 265 dark  355 555 480 595 holds $orange" \
    "490 120 840 180 holds $cupGreen  520 225 725 262 dark  510 540 640 585 holds $orange"
check_placed league-change.png "the race's ranking shows the player's row under the rival's and no empty row" \
    "310 205 710 255 holds $leagueRowDark  310 282 710 332 holds $leagueRowBlue  372 292 442 318 light  500 485 fourth-slot $leaguePanel  350 685 480 725 holds $orange" \
    "470 200 860 250 holds $leagueRowDark  470 275 860 325 holds $leagueRowBlue  530 285 600 310 light  660 470 fourth-slot $leaguePanel  510 665 640 710 holds $orange"
check_placed league-standings.png "the standings show the player's row with its name and points" \
    "310 435 710 485 holds $leagueRowBlue  372 447 442 470 light  550 445 600 472 light  350 685 480 725 holds $orange" \
    "470 425 860 475 holds $leagueRowBlue  530 435 600 460 light  700 432 760 462 light  510 665 640 710 holds $orange"
# Both rankings' rows show their players' flags, the first rival's (KR) and the slower one's (GB),
# in the colours the asset host's flags have.
flagKR="70 185 120"
flagGB="220 35 120"
check_placed league-change.png "the race's ranking shows each row's flag" \
    "343 221 379 238 holds $flagKR  343 375 379 391 holds $flagGB" "495 216 530 232 holds $flagKR  495 366 530 382 holds $flagGB"
check_placed league-standings.png "the standings show each row's flag" \
    "343 221 379 238 holds $flagKR  343 298 379 314 holds $flagGB" "495 216 530 232 holds $flagKR  495 291 530 307 holds $flagGB"
# The same player again, headless, in the same home: the second run finds the player known (no new
# registration, no nickname asked), the bundles cached (none fetched again), the settings kept,
# and the coins the first run left, which the peer still holds.
if [ "$mode" = headless ]; then
    mv "$work/out" "$work/first"
    library="$XDG_DATA_HOME/com.mirven.pipkar/Library"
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
    if [ -z "$kept" ]; then
        failure="the first run left no link keys or nickname in $library/game.settings"
    elif [ "$registered" != 0 ] || [ "$players" -ne 1 ]; then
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
