#!/usr/bin/env bash
# The session fails at the step of a screen that cannot open, by the step's name, for each damage
# done to a copy of the build's data: the practice screen's prefab missing (its resource path
# renamed), and the lobby's Practice button unbound (the name of the method it calls renamed). Either
# way the session stops where the practice should show and names that step. That step waits out its
# bound here, so the damaged runs bound it at ten times the dozen looks a sound practice takes to
# show, not the session's own margin.
#
#   SessionDamagedScreenTest.sh <build folder> <program> <script>
set -uo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# damaged <case> <data file> <name> <same-length name>: the session on data whose file has the name
# replaced fails at the practice's step.
damaged() {
    rm -rf "$work/Data"
    cp -R "$build/Classes/Data" "$work/Data"
    perl -pi -e "s{$3}{$4}g" "$work/Data/$2"
    if ! grep -a -q "$4" "$work/Data/$2"; then
        echo "FAILED: $1: \"$3\" is not in $2"
        failures=$((failures + 1))
        return
    fi
    PIPKAR_SESSION_DATA="$work/Data" PIPKAR_SESSION_SHOTS="$work/shots" "$(dirname "$0")/SessionTest.sh" "$build" \
        "$PROGRAM" "$SCRIPT" >"$work/out" 2>&1
    if grep -q '^FAILED: every step of the session is done in its order: prac-shows failed: no .*Practice(Clone).* shows within' "$work/out"; then
        echo "ok: the session fails at the practice's step when $1"
        return
    fi
    echo "FAILED: the session did not fail at the practice's step when $1:"
    grep -E '^(FAILED|ok)' "$work/out" | head -n 5 | sed 's/^/    /'
    failures=$((failures + 1))
}

PROGRAM=$2
SCRIPT="$work/session.txt"
sed 's/^prac-shows\t\t[0-9]*\t/prac-shows\t\t120\t/' "$3" >"$SCRIPT"
damaged "the practice's prefab is missing" mainData prefabs/uipractice/practice prefabs/uipractice/practicX
damaged "the lobby's Practice button is unbound" sharedassets0.assets onPracticeButtonClicked onPracticeButtonClickeX
[ "$failures" = 0 ] && echo "all passed"
exit $((failures > 0))
