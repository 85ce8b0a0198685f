#!/usr/bin/env bash
# The title scene drawn by the program on Mesa's headless OpenGL ES, read back from its frames: a
# test build whose player presses the start button writes the frame before the press and one of the
# dialog, which the run without server information comes to. The first shows the title artwork,
# the start button with its label and nothing of the status line; the second the dialog's panel,
# message and "retry" button, and the status line below it. Colours are the builder's own. The
# player then presses "retry", which asks for the server information again. A last run draws the
# title in a landscape window, where its logos show whole as in the portrait frames.
#
#   TitlePictureTest.sh <program> <hub service program>
set -uo pipefail

program=$1
hub=$2
. "$(dirname "$0")/PlayerTestHome.sh"
mkdir -p "$work/shots"
# The hub sign-in the press starts goes to a hub service of the test's own on loopback.
library="$XDG_DATA_HOME/com.mirven.pipkar/Library"
mkdir -p "$library"
(umask 077; printf '%s\n' "hub_client_id = abcd0001" "hub_secret_key = title" \
    "hub_certificate_file = $work/hub.pem" >"$work/hub.settings")
"$hub" "$work/hub.settings" >"$work/hub" &
hub_pid=$!
trap 'kill "$hub_pid" 2>/dev/null; wait "$hub_pid" 2>/dev/null; rm -rf "$work"' EXIT
await_output "$work/hub" '^HubServer: port ' "$hub_pid"
(umask 077; printf '%s\n' "hub_client_id = abcd0001" "hub_secret_key = title" \
    "hub_api_base_url = https://127.0.0.1:$(sed -n 's/^HubServer: port //p' "$work/hub")" \
    "hub_trust_anchor_file = $work/hub.pem" >"$library/game.settings")
PIPKAR_TITLE_SHOTS="$work/shots" run_until "Title: pressing the dialog's Yes at (188, 362)" \
    "Server information: no http:// or https:// endpoint is set" -- "$program" -batchmode
status=$?

failure=""
if [ "$status" -ne 0 ]; then
    failure="exit status $status"
elif missing=$(in_order "Title: the start button shows" "Title: the picture start.png" "Status: loading..." \
        "Status: Login Complete." "Title: the picture dialog.png"); [ -n "$missing" ]; then
    failure="no \"$missing\" in its place"
fi
verdict "the start button waits for the press, which starts the hub login" "$failure"
failure=""
if missing=$(in_order "Title: the picture dialog.png" "Title: pressing the dialog's Yes at (188, 362)" \
        "Server information: no http:// or https:// endpoint is set"); [ -n "$missing" ]; then
    failure="no \"$missing\" in its place"
fi
verdict "the dialog's retry button, pressed, checks the server information again" "$failure"

# 1200 units wide on 750 pixels (the title fits its width to a portrait window), the origin at
# (375, 667). The artwork's sky is left of its car; the partner logo furthest right, at x 538, shows
# whole with its frame, its mark in its middle.
check start.png "the title shows its artwork, the start button with its label and the logos" \
    300 520 "the artwork's sky" 30 110 200  277 548 "the artwork's frame" 250 250 250 \
    430 705 "the start button" 240 150 40  335 692 415 718 dark \
    375 640 "the background" 0 0 0  375 767 "the hidden status line" 0 0 0 \
    700 480 "the logo furthest right" 90 180 90  739 480 "its frame" 40 40 40
check dialog.png "the dialog shows its message and button over the status line" \
    263 748 "the dialog's panel" 226 230 238  403 736 "the retry button" 240 150 40 \
    256 598 494 673 dark  480 770 "the status line's ground" 204 204 204  256 761 375 780 dark

# The same title in a landscape window of 1024 x 768 under an X server of the test's own (Xvfb),
# where it fits its height: 900 units high, the origin at (512, 384).
if command -v Xvfb >/dev/null; then
    fifo="$work/display"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
    server=$!
    trap 'kill "$hub_pid" "$server" 2>/dev/null; wait "$hub_pid" "$server" 2>/dev/null; rm -rf "$work"' EXIT
    read -r display <"$fifo"
    mkdir -p "$work/shots/window"
    PIPKAR_TITLE_SHOTS="$work/shots/window" DISPLAY=":$display" run_until "Status: loading..." -- "$program"
    check window/start.png "in a landscape window the title shows its artwork, button and logos whole" \
        420 190 "the artwork's sky" 30 110 200  440 435 "the start button" 240 150 40 \
        945 128 "the logo furthest right" 90 180 90  1009 128 "its frame" 40 40 40
fi

[ "$failures" -eq 0 ] && echo "all passed"
