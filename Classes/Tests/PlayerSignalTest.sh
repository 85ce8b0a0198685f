#!/usr/bin/env bash
# Sends SIGINT to the main program after each line its start-up prints, one run a line, and checks
# that every run still ends as the application ends: status 0 and the termination line. Blank
# lines and a message's location line come with the line above them, no start-up step between, so
# they get no run of their own.
#
# It plays the engine's demo, whose first script ends the start-up's lines.
#
#   PlayerSignalTest.sh <program> <demo data folder>
set -uo pipefail

program=$1
demo=$2
. "$(dirname "$0")/PlayerTestHome.sh"

# The start-up's lines, from a run of one frame: everything before the level's first script.
"$program" -data "$demo" -frames 1 -batchmode >"$work/reference" 2>&1
lines=$(grep -n -m 1 '^Spinner: Awake' "$work/reference" | cut -d: -f1)
if [ -z "$lines" ]; then
    echo "FAILED: the reference run printed no start-up"
    exit 1
fi

# Whether the run has not ended yet (an ended one stays a zombie until it is waited for). The polls
# below read with the shell's own commands, so that polling starts no process but the sleep.
running() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

# Whether the file holds at least the given number of whole lines.
has_lines() {
    local count=0 _
    while [ "$count" -lt "$2" ] && IFS= read -r _; do
        count=$((count + 1))
    done <"$1"
    [ "$count" -ge "$2" ]
}


mapfile -t reference <"$work/reference"
runs=0
for line in $(seq 1 $((lines - 1))); do
    text=${reference[line - 1]}
    if [[ $text =~ ^[[:space:]]*$ || $text == "(Filename:"* ]]; then
        continue
    fi
    runs=$((runs + 1))
    # Emptied here, so that the last run's lines are never taken for this one's.
    : >"$work/out"
    "$program" -data "$demo" -batchmode >"$work/out" 2>&1 &
    pid=$!
    # Polls the output until the line is there or the run has ended.
    until has_lines "$work/out" "$line"; do
        running "$pid" || break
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
echo "All $runs start-up lines passed"
