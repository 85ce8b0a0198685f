#!/usr/bin/env bash
# The session fails at the step of a screen that cannot open, by the step's name: the practice
# screen's prefab missing from a copy of the build's data (its resource path renamed), the session
# stops where the practice should show and names that step.
#
#   SessionDamagedScreenTest.sh <build folder> <program> <script>
set -uo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$build/Classes/Data" "$work/Data"
perl -pi -e 's{prefabs/uipractice/practice}{prefabs/uipractice/practicX}g' "$work/Data/mainData"
if ! grep -a -q 'prefabs/uipractice/practicX' "$work/Data/mainData"; then
    echo "FAILED: the practice screen's prefab is not in the data"
    exit 1
fi

PIPKAR_SESSION_DATA="$work/Data" PIPKAR_SESSION_SHOTS="$work/shots" "$(dirname "$0")/SessionTest.sh" "$build" "$2" "$3" >"$work/out" 2>&1
if grep -q '^FAILED: every step of the session is done in its order: prac-shows failed: no .*Practice(Clone).* shows within' "$work/out"; then
    echo "ok: the session fails at the practice's step when its screen cannot open"
    echo "all passed"
    exit 0
fi
echo "FAILED: the session did not fail at the practice's step:"
grep -E '^(FAILED|ok)' "$work/out" | head -n 5 | sed 's/^/    /'
exit 1
