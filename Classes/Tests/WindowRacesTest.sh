#!/usr/bin/env bash
# The races a new player drives in the program's window under an X server of its own, through the
# X server's own mouse and keyboard (Classes/Tests/WindowRaces.txt, played by the planted player of
# Classes/Tests/SessionPlayer.cpp) against the loopback peers: a mission race from the garage's START
# on the display's wheel with F, a league race retried from its pause panel then driven for three
# laps on the arrows with Space, and a mission race on the display's arrows, each to its result
# page. Its pictures are kept in <build folder>/window-races/.
#
#   WindowRacesTest.sh <build folder> <program>
set -uo pipefail

build=$(cd "$1" && pwd)
export PIPKAR_PROGRAM=$2
export PIPKAR_SESSION_SCRIPT="$(dirname "$0")/WindowRaces.txt"
# The league's races are three laps long; the mission stages keep their own laps.
export PIPKAR_PEER_SEED="$(dirname "$0")/WindowRacesSeed.json"
. "$(dirname "$0")/PlayerTestHome.sh"
verdict "every race is driven to its result page in its order" "$(play_in_window "$build" window-races)"
verdict "the races are driven on the window's mouse and keyboard" "$(played_in_window)"

# The league race runs its three laps to the finish and its result page shows the race's time.
failure=""
for line in 'league-laps shows "1/3"' 'league-finish-laps shows "3/3"'; do
    grep -q -x "Session: $line" "$work/out" || failure="no \"$line\": $(grep -m 1 "^Session: ${line%% *} " "$work/out")"
done
grep -q -x -E 'Session: league-result-time shows "[0-9]{2}:[0-9]{2}\.[0-9]{3}"' "$work/out" ||
    failure="the league page shows no time: $(grep -m 1 '^Session: league-result-time ' "$work/out")"
verdict "the league race on the arrows runs its three laps to its result page" "$failure"

# The pause panel over the race: the way back, the retry, the way into the options and the end of
# the race, each captioned; its options over the race in its place, their flip switched on by its
# press, the wheel chosen on their scheme selector in the arrows' place under them, their sound and
# quality tabs each showing its page, with their way back; the retry a new race's countdown from
# the garage.
caption() { echo "380 $(($1 - 35)) 640 $(($1 - 5)) light"; }
check pause.png "the pause panel shows its four buttons, each captioned, over the dimmed race" \
    600 253 way-back 40 90 200  $(caption 253)  600 335 retry 30 150 70  $(caption 335) \
    600 415 options 90 100 120  $(caption 415)  600 497 end 210 36 36  $(caption 497)
# The options in the window's units (1024 by 768: the display's 800 units high at 0.96 a pixel).
on="40 200 70" off="226 230 238" orange="215 162 3" grey="109 112 116" pale="214 218 226" form="30 36 52"
check pause-options.png "the options show in the pause panel's place on their controls page, the flip switched on, the speed unit off" \
    430 45 590 80 light  253 125 controls-tab $on  600 662 close 40 90 200  472 645 552 680 light \
    262 432 flip-on $on  550 432 mph-off $off  320 415 400 445 light  610 415 670 445 light \
    301 278 previous-leads $orange  723 278 next-leads-nowhere $grey  484 278 arrows-picture $pale  512 304 no-wheel $form
# The race's wheel shows at once, dimmed under the panel on the side the switched flip gives it;
# its ring holds its grey whichever way the wheel stands turned.
check pause-scheme.png "previous chooses the wheel: its picture, the arrows' colours swapped, the race's wheel under the panel" \
    512 304 wheel-picture $pale  301 278 previous-leads-nowhere $grey  723 278 next-leads $orange \
    815 524 875 536 holds 89 90 94
check pause-sound.png "the sound tab shows the volumes and their mutes, captioned" \
    445 125 sound-tab $on  253 125 controls-tab-off $off  600 201 music-volume $on  262 278 music-unmuted $off \
    235 185 330 215 light  235 340 330 365 light  320 260 390 290 light
check pause-quality.png "the quality tab shows the frame rate, the level and its switches, captioned" \
    637 125 quality-tab $on  262 355 engine-on $on  550 355 particles-on $on  262 432 shadows-on $on \
    280 185 430 210 light  540 185 575 210 light  540 260 610 290 light
failure=""
grep -q -x "Session: retry-laps shows \"1/3\"" "$work/out" ||
    failure="the retried race's laps: $(grep -m 1 '^Session: retry-laps ' "$work/out")"
verdict "the pause's retry leaves for the garage, whose start counts a new race down" "$failure"

# Space held from the start brakes: the car gains no speed while it is held; F flips the wheel's
# controls, the wheel then on the right and the brake on the left.
speed() { sed -n "s/^Session: $1 shows \"\([0-9]*\) km\/h\"$/\1/p" "$work/out"; }
early=$(speed league-brake-speed)
later=$(speed league-brake-later)
failure=""
if [ -z "$early" ] || [ -z "$later" ] || [ "$later" -gt $((early + 5)) ]; then
    failure="with Space held the speed read-out goes from ${early:-nothing} to ${later:-nothing} km/h"
fi
verdict "Space held brakes the car" "$failure"
echo "figure: with Space held from the start, ${early:-?} km/h, then ${later:-?} km/h"
flipped="845 597 wheel-hub 30 36 52  105 670 brake 210 36 36"
check wheel-flip.png "F flips the controls: the wheel on the right, the brake on the left" $flipped

# Each mission race, on a new player's first stage, is won: the player's car first on the rank
# panel and the mission cleared on its page.
failure=""
for race in wheel arrows; do
    grep -q -x "Session: $race-first shows \"RACER\"" "$work/out" ||
        failure="the $race race's rank panel has first $(grep -m 1 "^Session: $race-first " "$work/out")"
    grep -q -x "Session: $race-result-says shows \"Mission cleared!\"" "$work/out" ||
        failure="the $race race's page says $(grep -m 1 "^Session: $race-result-says " "$work/out")"
done
verdict "each mission race, on the wheel and on the arrows, is won: first place, the mission cleared" "$failure"
for race in wheel arrows; do
    echo "figure: the $race mission race: $(sed -n "s/^Session: $race-result-says shows \"\(.*\)\"$/\1/p" "$work/out"), won by $(sed -n "s/^Session: $race-first shows \"\(.*\)\"$/\1/p" "$work/out")"
done
echo "figure: $(sed -n 's/^Session: \(.*steer\) steered \(.*\)$/\1 steered \2/p' "$work/out" | paste -sd ';' -); $(sed -n 's/^Session: \(.*-drive\) drove \(.*\)$/\1 drove \2/p' "$work/out" | paste -sd ';' -)"
laps=$(sed -n 's/^Session: [a-z]*-finish-laps shows "[0-9]*\/\([0-9]*\)"$/\1/p' "$work/out" | awk '{ laps += $1 } END { print laps }')
echo "figure: laps driven on the window's mouse and keyboard: ${laps:-?}"
echo "figure: mission races won $(grep -c -x 'Session: [a-z]*-result-says shows "Mission cleared!"' "$work/out") of 2; the car put back on the road: $(sed -n 's/^Session: \(.*\) saw the car put back \([0-9]*\) times$/\1 \2/p' "$work/out" | paste -sd ',' -)"

# The pictures: mid-race, the player's car on the road about the middle of the screen, the wheel's
# hub where the driver reads its centre.
road="90 90 100"
skin="240 110 150"
onRoad="412 260 612 460 holds $skin  412 260 612 460 holds $road"
check wheel-race.png "mid-race the car is on the road under the display, the wheel drawn" $onRoad 179 597 hub 30 36 52
# The league race goes on with the controls the options flipped: the arrows at the right, the brake
# and the nitro at the left (each pad's dark chevrons, held or not). The car, fast on the arrows, runs
# further from the middle of the screen.
check league-race.png "the league race goes on on the road, the car under the display, its controls flipped" \
    312 180 712 560 holds $skin  312 180 712 560 holds $road  105 670 brake 210 36 36 \
    620 660 840 720 holds 30 36 52  850 660 1020 720 holds 30 36 52
[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
