#!/usr/bin/env bash
# A store purchase in the running game against its own loopback peers: past the login, on the main
# menu, the game buys the game server's store product through the hub's store path and hands the
# transaction over twice; the server credits its ten clovers once and answers the second hand-over
# as handed over before, and the finished transaction leaves the store's private ledger in the
# library folder.
#
#   StorePurchaseTest.sh <build folder> <program that buys on the main menu>
set -uo pipefail

build=$1
export PIPKAR_PROGRAM=$2
. "$(dirname "$0")/PlayerTestHome.sh"
script="$(dirname "$0")/../../Tools/play-with-peers.sh"
library="$XDG_DATA_HOME/com.mirven.pipkar/Library"
mkdir -p "$library"
(umask 077; echo 'first_run_nickname = racer' >"$library/game.settings")

run_until "Store: transaction finished" -- "$script" "$build" -batchmode
status=$?
failure=""
ledger="$library/StoreKitLedger.json"
if [ "$status" -ne 0 ]; then
    failure="exit status $status"
elif missing=$(in_order "Store: buying clover_10" "Store: bought clover_10" "Store: hand-over 1 answered 1, status 1, clovers 10" \
        "Store: hand-over 2 answered 1, status 2, clovers 10" "Store: transaction finished"); [ -n "$missing" ]; then
    failure="the purchase was not credited once: no \"$missing\" in its place"
elif [ ! -f "$ledger" ] || [ "$(stat -c %a "$ledger")" != 600 ] || grep -q clover_10 "$ledger"; then
    failure="the ledger is missing, not private, or still holds the finished transaction"
elif grep -q "Sanitizer" "$work/out"; then
    failure="a sanitizer report"
fi
verdict "a purchase credited once" "$failure"

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
