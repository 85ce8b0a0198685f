#!/usr/bin/env bash
# Damages the demo's bundle data one byte at a time and plays each damaged copy: builds the
# sanitized main program and its data, then for every byte of every file the content builder wrote
# (every step-th byte with a step) flips that byte in a copy of the data and runs the program on it
# for a few frames. A run passes when it ends with status 0, or status 1 with a line saying why; a
# crash, a sanitizer report or a run past its time limit is a finding, kept with its damaged file
# in build/sweep/findings/. Fails when there is any finding. Outside CI: a full sweep runs for hours.
#   Tools/sweep.sh [step] [seconds a run]
set -euo pipefail
cd "$(dirname "$0")/.."

step=${1:-1}
limit=${2:-60}
case "$step$limit" in
'' | *[!0-9]*)
    echo "usage: Tools/sweep.sh [step] [seconds a run]" >&2
    exit 2
    ;;
esac
[ "$step" -ge 1 ] || { echo "usage: the step is at least 1" >&2; exit 2; }

Tools/install-dependencies.sh

jobs=${ORVEX_JOBS:-$(nproc)}
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs" --target Pipkar PipkarData

bundle=build/ci/Classes
findings=build/sweep/findings
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One damaged run: copies the data, flips the byte at the offset of the file, plays it.
sweep_one() {
    local file=$1 offset=$2
    local case=$work/case.$BASHPID
    rm -rf "$case"
    cp -r "$bundle/Data" "$case"
    local target=$case/${file#Data/}
    local byte
    byte=$(od -An -tu1 -j "$offset" -N1 "$target" | tr -d ' ')
    printf "$(printf '\\%03o' $((byte ^ 255)))" | dd of="$target" bs=1 seek="$offset" conv=notrunc status=none
    local log=$case.log status=0
    ASAN_OPTIONS=detect_leaks=0 timeout -s KILL "$SWEEP_LIMIT" \
        "$bundle/Pipkar" -data "$case" -frames 3 -batchmode >"$log" 2>&1 || status=$?
    local verdict=
    if grep -q "ERROR: AddressSanitizer\|runtime error:" "$log"; then
        verdict="sanitizer report"
    elif [ "$status" -eq 137 ]; then
        verdict="no end within ${SWEEP_LIMIT}s"
    elif [ "$status" -ne 0 ] && { [ "$status" -ne 1 ] || [ ! -s "$log" ]; }; then
        verdict="status $status"
    fi
    if [ -n "$verdict" ]; then
        local name
        name=$(echo "${file#Data/}" | tr ' /' '__').$offset
        cp "$target" "$SWEEP_FINDINGS/$name"
        cp "$log" "$SWEEP_FINDINGS/$name.log"
        echo "finding: $file byte $offset: $verdict"
    fi
    rm -rf "$case" "$log"
}
export -f sweep_one
export bundle work SWEEP_LIMIT=$limit SWEEP_FINDINGS=$findings

(cd "$bundle" && find Data -type f | sort) | while read -r file; do
    size=$(stat -c %s "$bundle/$file")
    for ((offset = 0; offset < size; offset += step)); do
        printf '%s\t%s\n' "$file" "$offset"
    done
done | tr '\t' '\n' | xargs -d '\n' -n 2 -P "$jobs" bash -c 'sweep_one "$0" "$1"' | tee "$work/findings"

count=$(grep -c '^finding:' "$work/findings" || true)
echo "Sweep done: $count findings (kept in $findings)"
[ "$count" -eq 0 ]
