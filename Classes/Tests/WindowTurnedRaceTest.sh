#!/usr/bin/env bash
# A mission race in the program's window under an X server of its own, turned by the window's F5 to
# portrait as it starts (Classes/Tests/WindowTurnedRace.txt, played by the planted player of
# Classes/Tests/SessionPlayer.cpp) against the loopback peers: the display's camera and the result
# pages' are fitted to the narrow window as the screens' are, so that the rank panel, the display's
# widest but its options, and the mission page show whole and as laid. Its pictures are kept in
# <build folder>/window-turned-race/.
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

# The display's units on 768 pixels: at least 640 wide, 1.2 pixels a unit. The rank form, 620 units
# wide, stands from x 12 to 756, its rows' bands 560 wide from 48 to 720: beside the first row, the
# form alone (unfitted, the bands reach x 26).
check rank-turned.png "the rank panel stands whole in the turned window, its rows inside its form" \
    24 190 40 300 plain 45 48 59  728 190 748 300 plain 45 48 59
# The mission page, 440 units wide, from x 120 to 648; its OK button, 160 wide at 100 left of the
# middle, from 168: the page's ground left of the button (unfitted, the button reaches x 154).
check result-turned.png "the mission page stands in the turned window as laid" \
    140 745 162 760 plain 232 234 242  200 740 330 770 holds 245 140 30
[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
