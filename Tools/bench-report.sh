#!/usr/bin/env bash
# Runs each hot path's benchmark beside its baseline and prints their ratios against the goals:
# builds the release preset's benchmarks, then runs every pair below in a process of its own (a
# case reads differently after other cases ran), pinned to one core, three readings in one run, and
# prints one row a pair: the path, the three ratios of CPU time, the goal and whether all three meet
# it. Fails when a benchmark fails or reports an error, or when a row misses its goal.
#   Tools/bench-report.sh [core] [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."

core=${1:-$(($(nproc) - 1))}
build=${2:-build/release}
case "$core" in
'' | *[!0-9]*)
    echo "usage: Tools/bench-report.sh [core] [build folder]" >&2
    exit 2
    ;;
esac

# kind|path|program|case|baseline|goal
#   ratio:   the case's CPU time over the baseline's
#   growth:  the case's CPU time per unit over the baseline's, the units the last part of each name
#   per:     the case's CPU time in microseconds over the baseline's count (a number, no case)
# A goal of - reports the figure without judging it.
pairs=(
    "ratio|record encode / flat pack|Assets/protocol/account/OrvexProtocolAccountBenchmarks|BM_RecordEncode|BM_FlatPackBaseline|5"
    "growth|camera cull + render, per-object growth 1k to 100k|Runtime/Camera/OrvexCameraBenchmarks|BM_CameraCullAndForwardRender/100000|BM_CameraCullAndForwardRender/1000|1.3"
    "ratio|UI kit late step, 40 unchanged panels / plain loop|Assets/ui/OrvexGameUIBenchmarks|BM_UnchangedPanelsLateStep|BM_WidgetVisibilityFlagsLoop|1.5"
    "ratio|list scroll step / transforms moved|Assets/ui/OrvexGameUIBenchmarks|BM_ScrolledListLateStep|BM_ListTransformsMovedLoop|-"
    "ratio|file cache, 10,000 reads of 100 bytes / memcpy|Runtime/ObjectModel/Serialize/OrvexSerializeBenchmarks|BM_ReadObjectsThroughFileCache|BM_CopyObjectsWithMemcpy|-"
    "ratio|canvas batch 1k quads / memcpy|Runtime/UI/OrvexUIBenchmarks|BM_RebuildCanvasBatches/1000|BM_RebuildCanvasBatchesBaselineMemcpy/1000|20"
    "ratio|canvas batch 4k quads / memcpy|Runtime/UI/OrvexUIBenchmarks|BM_RebuildCanvasBatches/4000|BM_RebuildCanvasBatchesBaselineMemcpy/4000|20"
    "ratio|canvas batch 16k quads / memcpy|Runtime/UI/OrvexUIBenchmarks|BM_RebuildCanvasBatches/16000|BM_RebuildCanvasBatchesBaselineMemcpy/16000|20"
    "growth|canvas batch, per-quad growth 1k to 16k|Runtime/UI/OrvexUIBenchmarks|BM_RebuildCanvasBatches/16000|BM_RebuildCanvasBatches/1000|1.5"
    "ratio|mission table answer / flat reader|Assets/protocol/stage/Benchmarks/OrvexProtocolStageBenchmarks|BM_MissionTableAnswerDecode|BM_MissionTableFlatReaderWalk|5"
    "ratio|gacha table answer / flat reader|Assets/protocol/item/Benchmarks/OrvexProtocolItemBenchmarks|BM_GachaTableAnswerDecode|BM_GachaTableFlatReaderWalk|5"
    "ratio|garage const table answer / flat reader|Assets/protocol/garage/Benchmarks/OrvexProtocolGarageBenchmarks|BM_ConstTableAnswerDecode|BM_FlatReaderWalk|5"
    "ratio|expert cup table answer / flat reader|Assets/protocol/cup/Benchmarks/OrvexProtocolCupBenchmarks|BM_ExpertCupClassTableDecode|BM_ExpertCupClassTableFlatReaderWalk|5"
    "ratio|GetComponent, engine class of 5 / find_if|Runtime/ScriptBindings/OrvexGetComponentBenchmarks|BM_GetComponentOfEngineClass/5|BM_FindIfOfEngineClass/5|3"
    "ratio|GetComponent, engine class of 20 / find_if|Runtime/ScriptBindings/OrvexGetComponentBenchmarks|BM_GetComponentOfEngineClass/20|BM_FindIfOfEngineClass/20|3"
    "ratio|broadcast to 1k objects in order / list walk|Runtime/ObjectModel/OrvexObjectModelBenchmarks|BM_SendMessageToEveryActiveGameObject/1000|BM_DirectWalkOfActiveList/1000|1.5"
    "ratio|broadcast to 1k objects shuffled / list walk|Runtime/ObjectModel/OrvexObjectModelBenchmarks|BM_SendMessageToEveryShuffledActiveGameObject/1000|BM_DirectWalkOfShuffledActiveList/1000|1.5"
    "ratio|device draw repeated state / direct GL, ES 2.0|Runtime/GfxDevice/GLES/OrvexGfxGLES2DrawBenchmarks|BM_DeviceDrawRepeatedState|BM_DirectGLDrawRepeatedStateBaseline|1.2"
    "ratio|device draw repeated state / direct GL, ES 3.0|Runtime/GfxDevice/GLES/OrvexGfxGLES2DrawBenchmarks|BM_DeviceDrawRepeatedStateGLES30|BM_DirectGLDrawRepeatedStateGLES30Baseline|1.2"
    "ratio|physics manager step / a Bullet-only world|Runtime/Dynamics/OrvexDynamicsBenchmark|BM_PhysicsManagerSimulate|BM_BulletStepSimulation|1.2"
    "per|ranking row's clone of its template, us|Assets/missions/OrvexWorldRankBenchmarks|BM_CloneRowTemplate|500|10"
    "per|ranking of 500 rows built, ms|Assets/missions/OrvexWorldRankBenchmarks|BM_ShowWorldRankingScrollList|1000|-"
    "per|card list of 600 built, ms|Assets/garage/Benchmarks/OrvexGarageBenchmarks|BM_ShowCardScrollList|1000|-"
)

programs=()
for pair in "${pairs[@]}"; do
    IFS='|' read -r _ _ program _ _ _ <<<"$pair"
    programs+=("$(basename "$program")")
done
cmake --preset release >/dev/null
cmake --build "$build" --target $(printf '%s\n' "${programs[@]}" | sort -u) -- -j "${ORVEX_JOBS:-4}" >/dev/null

# Prints the CPU time of each repetition of a case, in nanoseconds, one a line.
readings() {
    jq -r --arg name "$2" '.benchmarks[] | select(.run_type == "iteration" and .run_name == $name)
        | .cpu_time * ({"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[.time_unit])' "$1"
}

# A filter matching exactly the given case names (letters, digits, underscores and slashes).
exactly() {
    local alternatives
    alternatives=$(printf '%s|' "$@")
    echo "^(${alternatives%|})\$"
}

failed=0
output=$(mktemp)
trap 'rm -f "$output"' EXIT
printf '| path | ratio | goal | meets |\n|---|---|---|---|\n'
for pair in "${pairs[@]}"; do
    IFS='|' read -r kind path program case baseline goal <<<"$pair"
    names=("$case")
    [ "$kind" = per ] || names+=("$baseline")
    if ! taskset -c "$core" "$build/$program" --benchmark_filter="$(exactly "${names[@]}")" \
        --benchmark_repetitions=3 --benchmark_out="$output" --benchmark_out_format=json >/dev/null 2>&1 ||
        jq -e '[.benchmarks[] | select(.error_occurred == true)] | length > 0' "$output" >/dev/null; then
        printf '| %s | failed | %s | no |\n' "$path" "$goal"
        failed=1
        continue
    fi
    case_times=$(readings "$output" "$case")
    if [ "$kind" = per ]; then
        base_times=$(printf "%s\n" "$baseline" "$baseline" "$baseline")
    else
        base_times=$(readings "$output" "$baseline")
    fi
    figures=$(paste <(echo "$case_times") <(echo "$base_times") | awk -v kind="$kind" \
        -v units="${case##*/} ${baseline##*/}" '
        BEGIN { split(units, n, " ") }
        NF == 2 && $2 > 0 {
            if (kind == "growth") figure = ($1 / n[1]) / ($2 / n[2]);
            else if (kind == "per") figure = $1 / 1000 / $2;
            else figure = $1 / $2;
            printf "%s%.2f", (count++ ? ", " : ""), figure
        }')
    if [ "$(echo "$figures" | tr ',' '\n' | grep -c .)" -ne 3 ]; then
        printf '| %s | failed: %s | %s | no |\n' "$path" "${figures:-no readings}" "$goal"
        failed=1
        continue
    fi
    meets=-
    if [ "$goal" != - ]; then
        meets=$(echo "$figures" | tr ',' '\n' | awk -v goal="$goal" '$1 > goal { missed = 1 } END { print missed ? "no" : "yes" }')
        [ "$meets" = yes ] || failed=1
    fi
    printf '| %s | %s | %s | %s |\n' "$path" "$figures" "$goal" "$meets"
done
exit "$failed"
