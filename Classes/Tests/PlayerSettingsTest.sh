#!/usr/bin/env bash
# The main program reads the game's settings file from its library folder: a private one is read and
# the game runs on, one that others may read ends the run with status 1, naming the file but never a
# value, and without one the game runs as before.
#
#   PlayerSettingsTest.sh <program>
set -uo pipefail

program=$1
. "$(dirname "$0")/PlayerTestHome.sh"

library="$XDG_DATA_HOME/com.mirven.pipkar/Library"
settings="$library/game.settings"
mkdir -p "$library"

# run <case> <expected status> <expected line (extended regex)>
run() {
    "$program" -batchmode -frames 2 >"$work/out" 2>&1
    local status=$? failure=""
    if [ "$status" -ne "$2" ]; then
        failure="exit status $status"
    elif ! grep -Eq -- "$3" "$work/out"; then
        failure="no line matching '$3'"
    elif grep -q "s3cr3t-value" "$work/out"; then
        failure="a value was printed"
    fi
    verdict "$1" "$failure"
}

run absent 0 '^Frames: 2, '

printf 'hub_secret_key = s3cr3t-value\n' >"$settings"
chmod 0600 "$settings"
run private 0 "^Settings: $settings\$"

chmod 0644 "$settings"
run shared 1 "^error: .*game\.settings"

printf 'hub_secret_key s3cr3t-value\n' >"$settings"
chmod 0600 "$settings"
run malformed 1 "^error: .*game\.settings"

[ "$failures" -eq 0 ] && echo "all passed"
