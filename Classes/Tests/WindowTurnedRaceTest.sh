#!/usr/bin/env bash
# A mission race in the program's window under an X server of its own, turned by the window's F5 to
# portrait as it starts (Classes/Tests/WindowTurnedRace.txt, played by the planted player of
# Classes/Tests/SessionPlayer.cpp) against the loopback peers: the display's camera widens to show
# its options and its rank form whole while they show, and the result pages' camera shows the
# mission page whole with its button on the screen. Its pictures are kept in <build folder>/window-turned-race/.
#
#   WindowTurnedRaceTest.sh <build folder> <program>
set -uo pipefail

build=$(cd "$1" && pwd)
export PIPKAR_PROGRAM=$2
export PIPKAR_SESSION_SCRIPT="$(dirname "$0")/WindowTurnedRace.txt"
# Stage 1 cleared, so that AUTO drives its race, of one lap.
export PIPKAR_PEER_SEED="$(dirname "$0")/SessionSeed.json"
. "$(dirname "$0")/PlayerTestHome.sh"
verdict "the race turned to portrait by the window's F5 runs to its mission page" \
    "$(play_in_window "$build" window-turned-race)"
verdict "the turn and the presses are played on the window's mouse and keyboard" "$(played_in_window)"

# The window 768 pixels wide. The options' frame, 640 units wide, with its margins 680 units, 1.13
# pixels a unit: its pale edge from x 23 to 28 and 740 to 745 down its sides (unfitted, 600 units
# across, the frame stands past the window's edges and its dark form fills the window's width).
check options-turned.png "the options stand whole in the turned window, framed at both sides" \
    24 400 26 600 plain 226 230 238  742 400 744 600 plain 226 230 238
# The rank form, 620 units wide, with its margins 660 units, 1.16 pixels a unit: the form from x 23
# to 745, its rows' bands 560 wide from 58 to 710; beside the first row, the form alone (unfitted,
# the bands reach x 26 and the form the window's edges). Its Next button below it at the left.
check rank-turned.png "the rank form stands whole in the turned window, its rows inside it and its button below" \
    32 200 50 300 plain 45 48 59  718 200 736 300 plain 45 48 59  100 760 320 810 holds 250 160 30
# The mission page, 440 units wide, on 600 units as laid (1.28 pixels a unit): from x 102 to 666,
# its ground at both sides, its OK button 160 wide at 100 left of the middle, from 154 to 358.
check result-turned.png "the mission page stands whole in the turned window, its OK button on it" \
    104 600 112 620 plain 232 234 242  656 600 664 620 plain 232 234 242  160 740 350 800 holds 245 140 30
[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
