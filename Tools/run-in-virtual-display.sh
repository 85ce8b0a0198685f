#!/usr/bin/env bash
# Runs a command under an X server of its own (Xvfb), so a program that opens a window can be
# tested on a machine without a display. The command's exit status is the script's.
set -euo pipefail

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r display <"$fifo"

status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
