#!/usr/bin/env bash
# The main program places the demo's bundled countdown in the demo's running level twice, under a home of
# its own whose bundle cache starts empty: first through a cached request to the asset host, which
# downloads into the cache, then with the host gone, so that only the cache can give it.
#
#   PlayerBundleTest.sh <asset host program> <program> <served folder> <demo data folder>
set -uo pipefail

host=$1
program=$2
served=$3
demo=$4
. "$(dirname "$0")/PlayerTestHome.sh"

# expect <name> <output file> <expected line (extended regex)>
expect() {
    if grep -Eq -- "$3" "$2"; then
        echo "ok: $1"
    else
        echo "FAILED: $1: no line matching '$3'"
        sed 's/^/    /' "$2" | tail -n 30
        failures=$((failures + 1))
    fi
}

# check_run <name> <status> <output file>: a clean exit, the bundle placed, its script counting.
check_run() {
    [ "$2" -eq 0 ] || { echo "FAILED: $1: exit status $2"; failures=$((failures + 1)); }
    expect "$1: placed" "$3" "^Bundle: placed 'countdown' in the level as Countdown\(Clone\)$"
    expect "$1: its script runs" "$3" "^Countdown: 5$"
    if grep -q "Sanitizer" "$3"; then
        echo "FAILED: $1: a sanitizer report"
        failures=$((failures + 1))
    fi
}

run=(-data "$demo" -batchmode -frames 120 -asset countdown)
"$host" "$served" -- "$program" "${run[@]}" -bundle @URL@/countdown.orvex3d >"$work/first" 2>&1
check_run "from the asset host" $? "$work/first"
url=$(sed -n 's/^Bundle: requesting //p' "$work/first")

# The host has stopped: a request for the same URL and version would fail.
"$program" "${run[@]}" -bundle "$url" >"$work/second" 2>&1
check_run "from the cache" $? "$work/second"

"$program" -data "$demo" -batchmode -frames 30 -bundle "$url" -asset missing >"$work/missing" 2>&1
expect "a name the bundle lacks" "$work/missing" "^Bundle: no game object 'missing' in $url$"

"$program" -data "$demo" -batchmode -frames 3 -bundle "$url" >"$work/alone" 2>&1
status=$?
[ "$status" -eq 2 ] || { echo "FAILED: -bundle alone: exit status $status, expected 2"; failures=$((failures + 1)); }
expect "-bundle alone" "$work/alone" "^error: -bundle and -asset go together$"

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
