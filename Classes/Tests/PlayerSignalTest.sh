#!/usr/bin/env bash
# Sends SIGINT to the main program after each line its start-up prints, one run a line, and checks
# that every run still ends as the application ends: status 0 and the termination line.
#
#   PlayerSignalTest.sh <program>
set -uo pipefail

program=$1
. "$(dirname "$0")/PlayerTestHome.sh"

# The start-up's lines, from a run of one frame: everything before the level's first script.
timeout 30 "$program" -frames 1 -batchmode >"$work/reference" 2>&1
lines=$(grep -n -m 1 '^Spinner: Awake' "$work/reference" | cut -d: -f1)
if [ -z "$lines" ]; then
    echo "FAILED: the reference run printed no start-up"
    exit 1
fi

for line in $(seq 1 $((lines - 1))); do
    # In the foreground mode the signal reaches the program once, not also through its group.
    timeout --foreground 30 "$program" -batchmode >"$work/out" 2>&1 &
    pid=$!
    # Polls the output until the line is there; the bound only keeps a broken run from hanging.
    for _ in $(seq 1 1200); do
        [ "$(wc -l <"$work/out")" -ge "$line" ] && break
        sleep 0.025
    done
    kill -INT "$pid"
    wait "$pid"
    status=$?
    if [ "$status" -ne 0 ] || ! grep -q '^-> applicationWillTerminate()$' "$work/out"; then
        echo "FAILED: SIGINT after start-up line $line ($(sed -n "${line}p" "$work/reference" | cut -c1-60)): status $status"
        tail -n 5 "$work/out" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
done

[ "$failures" -eq 0 ] || exit 1
echo "All $((lines - 1)) start-up lines passed"
