#!/usr/bin/env bash
# A new player's pop-ups in the program's window under an X server of its own, through the X
# server's own mouse and keyboard (Classes/Tests/WindowPopups.txt, played by the planted player of
# Classes/Tests/SessionPlayer.cpp) against the loopback peers: each pop-up holds a press beside it,
# the back key closes the pop-up and not its screen, and the screen closed leaves no pop-up. Its
# pictures are kept in <build folder>/window-popups/.
#
#   WindowPopupsTest.sh <build folder> <program>
set -uo pipefail

build=$(cd "$1" && pwd)
export PIPKAR_PROGRAM=$2
export PIPKAR_SESSION_SCRIPT="$(dirname "$0")/WindowPopups.txt"
# A player of the level that opens the clan and the parts, as the session's.
export PIPKAR_PEER_SEED="$(dirname "$0")/SessionSeed.json"
. "$(dirname "$0")/PlayerTestHome.sh"
verdict "every pop-up holds its presses, closes by the back key and goes with its screen" "$(play_in_window "$build" window-popups)"
verdict "the pop-ups are played on the window's mouse and keyboard" "$(played_in_window)"

# The purchase's thanks fit the pop-up as built: its frame stands at both sides (x 286 to 737) with
# the pale ground between them under the text. A text that needs more room grows the form, as the
# common pop-up's own test shows.
frame="56 77 115"
check shop-paid.png "the purchase's notice stands inside its pop-up's frame" \
    282 300 292 500 holds $frame  731 300 741 500 holds $frame  300 360 700 440 plain 226 230 238

# Each screen closed leaves its lobby or parts screen unshaded: no pop-up's shade over it.
ground="400 470 760 520 plain 226 230 238"
for picture in mail-closed shop-closed garage-closed clan-closed clan-left; do
    check $picture.png "no pop-up is drawn once $picture" $ground
done
[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
