#!/usr/bin/env bash
# The test bed's way into a race in the main program, headless against its own loopback servers:
# after the start-up's login and the player's data the planted entry takes the title's test-bed
# state, whose "Yes" opens the title scene's test bed; its list and race file (four
# cars the game drives, two laps of track 1) come from a test server of the test's own; the track's
# bundle comes from the asset host, once; the race counts down, the player's first lap completes
# and the race finishes, each in its order. The race is drawn: pictures of the countdown, the
# first lap's end and the finish hold the road, the cars and the display's texts and controls
# where the builder put them, and the last frame reports its draw calls. With "wheel", "arrows" or
# "slider", the game drives only the others: a planted finger drives the player's car by that
# control of the display (Classes/Tests/TestBedRace<Control>.cpp), the laps and the finish are the
# finger's, and the pictures show the control where the auto-drive indicator would be. With the
# arrows, a second finger holds the nitro and then the brake button after the first lap: each
# held button shows orange, the nitro read-out falls and the car slows. With "pause", a finger taps
# the display's pause button after the first lap, where its pause sign is drawn: the panel shows
# over the dimmed race, its title and its two buttons captioned, and its end of the race leaves the
# race for the main menu.
#
#   TestBedRaceTest.sh <build folder> <program> [wheel|arrows|slider|pause]
set -uo pipefail

build=$1
program=$2
mode=${3:-}
. "$(dirname "$0")/PlayerTestHome.sh"
script="$(dirname "$0")/../../Tools/play-with-peers.sh"
settings="$XDG_DATA_HOME/com.mirven.pipkar/Library/game.settings"

# A car line: its type, then speeds, accelerations, grips, nitro, balance and steering, drag, mass,
# centre of mass, frictions and their combine modes, penalties and the brake.
car() {
    printf '%s' "$1"
    printf '\t%s' 3 6 9 9 7 5 0.95 0.85 0.75 0.002 8 0.6 2.5 0 320 0.25 4 1.2 0 0 0 0.9 0.9 0.5 1 3 1 1 0.2 1 1 1 1 1 1
    printf '\n'
}
served="$work/testserver/testbed"
mkdir -p "$served"
{
    printf 'type\tspeed1\t...\n'
    for type in 1000 1001 1002 1003; do car "$type"; done
    printf -- '---\ntrack\treverse\tlaps\n1\tfalse\t2\t1\t12\t6\t0\tfalse\t0\t0\nwheel\tarrow\n'
    printf '0.25\t1.25\t2.25\t3.25\t4.25\t5.25\t6.25\t7.25\t8.25\t9.25'
} >"$served/oval.txt"
printf 'oval.txt' >"$served/_list.txt"

"$build/Tools/AssetHost/AssetHost" "$work/testserver" >"$work/testhost" &
host=$!
trap 'kill "$host" 2>/dev/null; wait "$host" 2>/dev/null; rm -rf "$work"' EXIT
await_output "$work/testhost" '^AssetHost: serving .* at ' "$host" ||
    { echo "FAILED: the test server did not start"; exit 1; }
url=$(sed -n 's/^AssetHost: serving .* at //p' "$work/testhost")

mkdir -p "$(dirname "$settings")"
(umask 077; printf 'first_run_nickname = racer\ntest_bed_path = %s/testbed/\n' "${url%/}" >"$settings")

# What a race scene that does not load whole shows, a screen that lacks a described widget, and a
# race without the game's pickup.
faults="NullReferenceException|Resource Load Error|The race cannot be set up|script on this Behaviour is missing|could not be instantiated|cannot name|Hud/HUD_UI: |Initial/UI/Camera/Panel/Dialog: |The pickups are not placed"
mkdir -p "$work/shots"
driving=()
finger=()
case "$mode" in
wheel)
    driving=(PIPKAR_RACE_PLAYER=1 PIPKAR_RACE_WHEEL=1)
    finger=("Wheel: the finger goes down")
    ;;
arrows)
    driving=(PIPKAR_RACE_PLAYER=1 PIPKAR_RACE_ARROWS=1 PIPKAR_RACE_BUTTONS=1)
    finger=("Arrows: the first press")
    # The player's choice of the arrows, where the game keeps its options.
    mkdir -p "$(dirname "$settings")/Preferences"
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n\t<key>ControlMode</key><integer>1</integer>\n</dict>\n</plist>\n' \
        >"$(dirname "$settings")/Preferences/com.mirven.pipkar.plist"
    ;;
slider)
    driving=(PIPKAR_RACE_PLAYER=1 PIPKAR_RACE_SLIDER=1)
    finger=("Slider: the finger goes down")
    ;;
pause)
    driving=(PIPKAR_RACE_PAUSE=1)
    ;;
esac
# The race's end: its finish, or the pause's way out of it.
ending=("Race display: RaceFinished")
[ "$mode" = pause ] && ending=("Pause: the pause button tapped" "Pause: the picture pause.png with the panel shown"
    "Pause: the end of the race tapped" "Pause: the race left")
env "${driving[@]}" PIPKAR_RACE_SHOTS="$work/shots" PIPKAR_PROGRAM="$program" "$script" "$build" -batchmode -frames 20000 >"$work/out" 2>&1
status=$?
failure=""
if [ "$status" -ne 0 ]; then
    failure="exit status $status"
elif missing=$(in_order "Test bed: level Initial loaded" "Test bed: offered by the title" "Test bed: pressing oval.txt" "Test bed: level 1 loaded" \
        "${finger[@]}" "Race display: StartRaceCountdown" "Race display: LapComplete 2 2" "${ending[@]}" \
        "AssetHost: 1 request for /1.orvex3d"); [ -n "$missing" ]; then
    failure="no \"$missing\" in its place"
elif [ "$mode" != pause ] && ! grep -q -x -E "Race display: the cars' places( [0-3]){4}" "$work/out"; then
    failure="not every car has its place"
elif fault=$(grep -m 1 -E "$faults" "$work/out"); then
    failure="$fault"
fi
verdict "the test bed's race runs on the served track to its finish" "$failure"
failure=""
if ! grep -q -E "^Renderer: [0-9]+, last frame: [1-9][0-9]* draw calls" "$work/out"; then
    failure="no draw calls in the race's last frame"
fi
verdict "the race's last frame reports its draw calls" "$failure"

# The builder's colours: the road, the skin of the cars ending in 1 or 2, the only ones the test
# bed skins, and the spawner's light grey stand-in the player's car 1000 wears, the stop sign's red
# above its bar, and the controls' pictures: the wheel's dark hub, an arrow's pale pad, the slider's
# pale groove and the auto-drive mark's green; the display's texts are white or yellow, on dark
# backs. 800 units high on 1334 pixels, the origin at (375, 667).
road="90 90 100"
car="40 105 225"
glass="35 60 95"
player="204 204 204"
brake="567 1170 brake 210 36 36"
pad="214 218 226"
case "$mode" in
# The wheel stands where the driver reads its centre.
wheel) controls="$brake  131 1037 wheel 30 36 52" ;;
# An arrow not held, in the band at the lower left.
arrows) controls="$brake  0 1130 300 1270 holds $pad" ;;
# The slider stands tilted down to the right, as the display turns it: its groove's left part.
slider) controls="$brake  200 1148 slider $pad" ;;
*) controls="$brake  150 1200 auto-drive 40 200 70" ;;
esac
readouts="41 42 142 158 light  125 84 225 150 light  525 42 725 108 light  500 112 750 172 light  475 984 741 1050 light"
check countdown.png "the countdown shows the grid's toy cars on the road, the red lights, a digit and the display" \
    375 667 "the road ahead" $road  150 620 450 800 holds $car  150 620 450 800 holds $glass  208 334 "a red light" 220 40 40 \
    275 450 475 684 holds 255 217 51  $readouts $controls
# The computer cars, which hold the road, may stand under the camera then: the road shows ahead.
check lap.png "the first lap's end shows the road ahead of the camera, the player's car and the display" \
    0 300 750 600 holds $road  0 600 375 900 holds $player  $readouts $controls
# The finish's road shows below the flag, above the wheel's place; a car may stand on it there, as
# where the cars come to rest follows the frames' pace. The pause's end of the race comes first.
[ "$mode" = pause ] || check finish.png "the finish shows the flag over the road" \
    0 780 750 900 holds $road  100 600 650 720 light  $controls

# The pause sign's dark middle between its pale bars where the finger tapped the pause button, its
# touch box's middle (in window points, half the picture's pixels); over the dimmed race (the brake's
# red dimmed, the sign's middle darker), the panel's pale frame, its title, the blue way back, the
# green retry, the slate way into the options and the red end of the race, each captioned below the
# last by 85 of the display's units (142 pixels), the end's where the finger tapped it.
if [ "$mode" = pause ]; then
    read -r px py < <(sed -n 's/^Pause: the pause button at \([0-9]*\),\([0-9]*\)$/\1 \2/p' "$work/out")
    read -r ex ey < <(sed -n 's/^Pause: the end of the race at \([0-9]*\),\([0-9]*\)$/\1 \2/p' "$work/out")
    px=$((${px:-0} * 2)) py=$((${py:-0} * 2)) ex=$((${ex:-0} * 2)) ey=$((${ey:-0} * 2))
    check lap.png "the pause sign shows where the pause button takes its tap" \
        $px $py "the sign's middle" 30 36 52  $((px - 20)) $((py - 10)) $((px - 10)) $((py + 10)) holds $pad \
        $((px + 10)) $((py - 10)) $((px + 20)) $((py + 10)) holds $pad
    button() { echo "$ex $((ey - $1 * 142 + 40)) $2  100 $((ey - $1 * 142 - 30)) 650 $((ey - $1 * 142 + 30)) light"; }
    check pause.png "the pause panel shows over the dimmed race, its title and four buttons captioned" \
        567 1170 "the dimmed brake" 86 15 15  $px $py "the dimmed sign" 12 15 21 \
        62 484 "the panel's frame" 226 230 238  250 245 500 305 light \
        $(button 3 "way-back 40 90 200") $(button 2 "retry 30 150 70") $(button 1 "options 90 100 120") \
        $(button 0 "end-of-the-race 210 36 36")
fi

# A held button turns orange; the nitro drains while its button is held, the car slows while
# the brake's is.
if [ "$mode" = arrows ]; then
    held=$(sed -n 's/^Arrows: the picture arrow.png with the \(left\|right\) arrow held$/\1/p' "$work/out")
    at="62 1200"
    [ "$held" = right ] && at="215 1200"
    check arrow.png "the $held arrow held shows orange beside the other" $at "the held arrow" 214 109 45 \
        0 1130 300 1270 holds $pad
    # The nitro's orange pill left of its bolt.
    check nitro.png "the nitro button held shows orange" 523 900 "the held nitro" 250 80 6  $brake
    check brake.png "the brake button held shows orange" 567 1170 "the held brake" 210 18 7
    read -r nitro_from nitro_to < <(sed -n 's/^Nitro: held [0-9]* frames, .* the nitro \([0-9]*\)% to \([0-9]*\)%$/\1 \2/p' "$work/out")
    failure=""
    [ -n "${nitro_to:-}" ] && [ "$nitro_to" -lt "$nitro_from" ] || failure="the nitro read-out did not fall: ${nitro_from:-none} to ${nitro_to:-none}"
    verdict "the nitro button fires the nitro" "$failure"
    read -r speed_from speed_to < <(sed -n 's/^Brake: held [0-9]* frames, the speed \([0-9]*\) km\/h to \([0-9]*\) km\/h,.*$/\1 \2/p' "$work/out")
    failure=""
    [ -n "${speed_to:-}" ] && [ "$speed_to" -le $((speed_from - 10)) ] || failure="the speed did not fall: ${speed_from:-none} to ${speed_to:-none}"
    verdict "the brake button slows the car" "$failure"
fi

[ "$failures" -eq 0 ] && echo "all passed"
