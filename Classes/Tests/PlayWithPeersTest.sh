#!/usr/bin/env bash
# The game against its own loopback servers, from its splash scene: the first run writes a private settings file with link
# keys and the asset host's endpoint, and the title's road passes the server information check and
# the game-server login, which the peer answers for a player it does not know yet; the settings'
# first-run nickname is typed into the nickname panel, the nickname and the player are registered,
# the login is answered for the player now known, and the 21 requests of the player's data are
# answered, and the main menu loads and opens its first screen, the lobby; a second run (a fresh peer, which knows no player again) keeps
# the keys and points the endpoint at the new host, and registers the nickname again without its
# milestone, which goes once per installation. Each run ends with status 0, which under the leak
# checker also means no engine record outlived it.
#
#   PlayWithPeersTest.sh <build folder> <program>
#
# The program is a test build whose player presses the title's start button.
set -uo pipefail

build=$1
export PIPKAR_PROGRAM=$2
. "$(dirname "$0")/PlayerTestHome.sh"
script="$(dirname "$0")/../../Tools/play-with-peers.sh"
settings="$XDG_DATA_HOME/com.mirven.pipkar/Library/game.settings"

# play <case> <milestones of the nickname's registration>: one run, which must end with status 0
# past the player's data.
play() {
    # Verbose, so that the tracking events of the run's log show beside its status lines.
    run_until "The main menu shows the screen UIMain/Main" -- "$script" "$build" -batchmode -verbose
    local status=$? failure=""
    if [ "$status" -ne 0 ]; then
        failure="exit status $status"
    elif ! grep -q '^Status: Complete version check$' "$work/out"; then
        failure="the version check was not reached"
    elif [ "$(grep -c '^Tracking event: 31687$' "$work/out")" != "$2" ]; then
        failure="the nickname's registration was not reported $2 times"
    elif [ "$(grep -c '^Status: loading user data\.\.\.$' "$work/out")" != 21 ]; then
        failure="the 21 requests of the player's data were not answered"
    elif ! grep -q "^The player's data is received$" "$work/out"; then
        failure="the reception did not end"
    elif grep -q "couldn't be loaded because it has not been added to the build" "$work/out" ||
        [ "$(grep -c '^UnloadTime: ' "$work/out")" -lt 2 ]; then
        failure="the splash did not load the title, or the title not the main menu"
    elif ! grep -q '^The main menu shows the screen UIMain/Main$' "$work/out"; then
        failure="the main menu did not open the lobby"
    fi
    verdict "$1" "$failure"
}

mkdir -p "$(dirname "$settings")"
(umask 077; echo 'first_run_nickname = racer' >"$settings")

play first 1
if [ "$(stat -c %a "$settings")" != 600 ]; then
    echo "FAILED: the settings file is not private"
    failures=$((failures + 1))
fi
keys=$(grep -E '^(auth|lobby)_link_key = 0x[0-9a-f]{16}$' "$settings")
endpoint=$(grep '^server_info_url = http://127\.0\.0\.1:' "$settings")
if [ "$(printf '%s\n' "$keys" | wc -l)" != 2 ] || [ -z "$endpoint" ]; then
    echo "FAILED: the settings file lacks the keys or the endpoint"
    failures=$((failures + 1))
fi

play second 0
if [ "$(grep -E '^(auth|lobby)_link_key' "$settings")" != "$keys" ]; then
    echo "FAILED: the second run changed the keys"
    failures=$((failures + 1))
fi
if [ "$(grep -c '^first_run_nickname = racer$' "$settings")" != 1 ]; then
    echo "FAILED: the nickname the settings gave is not kept once"
    failures=$((failures + 1))
fi
if [ "$(grep -c '^server_info_url' "$settings")" != 1 ]; then
    echo "FAILED: the endpoint is not written once"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "all passed"
