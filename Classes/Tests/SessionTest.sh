#!/usr/bin/env bash
# One new player's session in the main program against its own loopback peers, headless, played by
# the planted player from a script of steps (Classes/Tests/SessionPlayer.cpp): every step is done in
# its order within its frames, the peer holds at the end what the lobby's labels showed, and the
# pictures the script takes show their screens, kept in <build folder>/session/.
#
#   SessionTest.sh <build folder> <program> <script>
set -uo pipefail

build=$1
export PIPKAR_PROGRAM=$2
export PIPKAR_SESSION_SCRIPT=$3
. "$(dirname "$0")/PlayerTestHome.sh"
script="$(dirname "$0")/../../Tools/play-with-peers.sh"
library="$XDG_DATA_HOME/com.mirven.pipkar/Library"
mkdir -p "$library"
(umask 077; echo 'first_run_nickname = racer' >"$library/game.settings")
export PIPKAR_SESSION_SHOTS="$build/session"
rm -rf "$PIPKAR_SESSION_SHOTS"
mkdir -p "$PIPKAR_SESSION_SHOTS"

"$script" "$build" -batchmode >"$work/out" 2>&1
status=$?
mapfile -t steps < <(grep -v -E '^(#|$)' "$PIPKAR_SESSION_SCRIPT" | cut -f1 | sed 's/^/Session: /')
failure=""
if step=$(grep -m 1 '^Session: .* failed: ' "$work/out"); then
    failure="${step#Session: }"
elif [ "$status" -ne 0 ]; then
    failure="exit status $status"
elif missing=$(in_order "${steps[@]}"); [ -n "$missing" ]; then
    failure="no \"$missing\" in its place"
elif grep -q "Sanitizer" "$work/out"; then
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

# The pictures, 1334 x 750 on a device held wide: each is more than one colour, and the screen's
# key button has its colour where the builder put it.
work_shots=$work/shots
ln -s "$PIPKAR_SESSION_SHOTS" "$work_shots"
orange="240 150 40"
check title.png "the title shows its start button under its logo" 560 410 770 455 holds $orange  520 140 815 255 holds 255 255 255
check lobby.png "the lobby shows its menu bar, Mission and Garage, and the coins" \
    250 680 "the mission button" $orange  975 680 "the garage button" $orange  700 60 "the top bar" 56 77 115 \
    815 40 890 75 light
check mission.png "the mission map shows its back button on the map" 270 65 "the back button" $orange \
    600 300 "the map" 96 151 89
[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
