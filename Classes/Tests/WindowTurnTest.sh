#!/usr/bin/env bash
# The lobby in the program's window under an X server of its own, turned by the window's F5 to
# portrait and by F5 again to landscape (Classes/Tests/WindowTurn.txt, played by the planted player
# of Classes/Tests/SessionPlayer.cpp) against the loopback peers: turned, the whole lobby shows in
# the narrow window, its top bar's ends and its menu's last buttons inside it, bands of the
# camera's ground above and below; turned back, it shows as before. Its pictures are kept in
# <build folder>/window-turn/.
#
#   WindowTurnTest.sh <build folder> <program>
set -uo pipefail

build=$(cd "$1" && pwd)
export PIPKAR_PROGRAM=$2
export PIPKAR_SESSION_SCRIPT="$(dirname "$0")/WindowTurn.txt"
. "$(dirname "$0")/PlayerTestHome.sh"
verdict "the lobby turns to portrait and back on the window's F5" "$(play_in_window "$build" window-turn)"
verdict "the turns are played on the window's mouse and keyboard" "$(played_in_window)"

bar="56 77 115"
button="240 150 40"
ground="158 173 199"
# 1024 units on 768 pixels: the top bar from x 9 to 759, its Options at x 728, the menu's Mission and
# News at x 40 and 714; the lobby's 800 units high take 600 pixels from y 212.
check lobby-portrait.png "the turned window shows the lobby whole, its left and right ends inside it" \
    12 265 "the top bar's left end" $bar  750 745 "the menu bar's right end" $bar \
    728 262 "the Options button" $button  40 745 "the Mission button" $button \
    714 745 "the News button" $button  0 0 767 200 plain $ground  0 820 767 1023 plain $ground
# The same points before the turns and after both.
for picture in lobby-landscape lobby-again; do
    check $picture.png "the landscape window shows the lobby as it is laid ($picture)" \
        36 60 "the top bar's left end" $bar  953 65 "the Options button" $button \
        60 690 "the Mission button" $button  935 690 "the News button" $button  512 750 "the ground" 226 230 238
done
[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
