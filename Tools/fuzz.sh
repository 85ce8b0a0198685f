#!/usr/bin/env bash
# Fuzzes every parser: builds the fuzz preset (clang++, libFuzzer) and runs each fuzz target for the
# given seconds (60 by default), starting from its checked-in corpus and its seeds, with inputs up to
# the length its format needs. Inputs that fail
# are kept in build/fuzz/findings/<target>/; one that is mended goes into the target's corpus
# folder, which every test run replays. Fails when any target failed.
#   Tools/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
case $seconds in
'' | *[!0-9]*)
    echo "usage: Tools/fuzz.sh [seconds]" >&2
    exit 2
    ;;
esac

Tools/install-dependencies.sh

jobs=${ORVEX_JOBS:-$(nproc)}
cmake --preset fuzz >/dev/null
# The seeds' build runs the content builder for the serialized-file fuzzer's seeds. Built with the
# engine's own allocation operators, which the leak checker cannot follow, it would be reported as
# leaking.
ASAN_OPTIONS=detect_leaks=0 cmake --build --preset fuzz -j "$jobs" --target OrvexChecks OrvexFuzzSeeds

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=()
run=0
while IFS=$'\t' read -r -a entry; do
    fuzzer=${entry[0]}
    max_len=${entry[1]}
    name=$(basename "$fuzzer")
    # libFuzzer reads folders recursively; the corpus is only the files directly inside each.
    corpus=$work/$name
    mkdir -p "$corpus"
    for folder in "${entry[@]:2}"; do
        find "$folder" -maxdepth 1 -type f -exec cp {} "$corpus"/ \;
    done
    findings=build/fuzz/findings/$name
    mkdir -p "$findings"
    echo "Fuzzing $name for ${seconds}s"
    if ! "$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=0 -artifact_prefix="$findings/" "$corpus" \
        >"$work/$name.log" 2>&1; then
        tail -n 30 "$work/$name.log"
        failed+=("$name")
    else
        tail -n 1 "$work/$name.log"
    fi
    run=$((run + 1))
done <build/fuzz/Fuzzers.txt

echo "Fuzz targets run: $run"
if [ ${#failed[@]} -ne 0 ]; then
    echo "Failed: ${failed[*]} (inputs in build/fuzz/findings/)"
    exit 1
fi
