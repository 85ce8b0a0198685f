#!/usr/bin/env bash
# Plays the seeded random player (the monkey) for more seeds and actions than CI's few: the
# sanitized build's test program, each seed a new player in the program's window under an X server
# of its own, against its loopback peers (Classes/Tests/Monkey/MonkeyTest.sh). A failed seed names
# its fault and keeps its action list in build/ci/monkey/, which `--replay` plays again. MONKEY_JOBS
# seeds play side by side (2 by default).
#
#   Tools/monkey.sh [seeds (20)] [actions a seed (1000)] [first seed (1)]
#   Tools/monkey.sh --replay build/ci/monkey/seed-<seed>.txt
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset ci >/dev/null
cmake --build --preset ci -j "${ORVEX_JOBS:-$(nproc)}" --target PipkarMonkey AssetHost ChatServer ClanRoomWatch \
    GameServerPeer HubServer
test=Classes/Tests/Monkey/MonkeyTest.sh
program=$PWD/build/ci/Classes/PipkarMonkey
if [ "${1:-}" = --replay ]; then
    exec "$test" build/ci "$program" --replay "$2"
fi
seeds=${1:-20}
actions=${2:-1000}
first=${3:-1}
jobs=${MONKEY_JOBS:-2}
outputs=$(mktemp -d)
trap 'rm -rf "$outputs"' EXIT
# Seeds dealt out in turn to the jobs, each a run of the test of its own.
pids=()
for ((job = 0; job < jobs; ++job)); do
    mine=()
    for ((seed = first + job; seed < first + seeds; seed += jobs)); do
        mine+=("$seed")
    done
    [ "${#mine[@]}" -gt 0 ] || continue
    "$test" build/ci "$program" "$actions" "${mine[@]}" >"$outputs/$job" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
grep -h -v -E '^(screens reached: |reached: |all passed)' "$outputs"/* || true
echo "screens reached: $(grep -h '^reached: ' "$outputs"/* | sort -u | wc -l)"
grep -h '^reached: ' "$outputs"/* | sort -u
[ "$status" = 0 ] && echo "all passed"
exit "$status"
