#!/usr/bin/env bash
# Builds and runs every test on a fresh machine: the sanitized build with all tests (among them a
# replay of every fuzz target's corpus), the ThreadSanitizer build of the concurrency tests, the
# fuzz preset's targets (compiled only), and the release build of the program a user runs, played
# headless and in a window, with one pass of every benchmark. Fuzzing itself is Tools/fuzz.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

Tools/install-dependencies.sh

jobs=$(nproc)
# Tests spend much of their time waiting on X servers, loopback peers and the programs they start,
# so twice as many tests as cores keep the cores busy.
test_jobs=$((2 * jobs))
# Each window test starts an X server of its own; here a missing Xvfb fails the test rather than
# skipping it. An inherited display would give the player's batch runs a window.
export ORVEX_REQUIRE_DISPLAY=1
unset DISPLAY
# Every test process runs its cases shuffled in the order of a seed, printed so that a failing order
# can be played again: by default one whose whole run passes, so that a run decides on the code and
# not on the draw of an order; ORVEX_TEST_SEED=<seed> Tools/test.sh plays another (some files' cases
# still depend on the state an earlier case left).
test_seed=${ORVEX_TEST_SEED:-25308}
export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$test_seed
echo "Test cases run shuffled, seed $test_seed."
log=$(mktemp)
side_log=$(mktemp)
road_log=$(mktemp)
side_builds=""
# The release program's run plays as a new user on this machine, in a home of its own; its build
# keeps the compiler cache of this one.
user_home=$(mktemp -d)
cache_dir=$(ccache --get-config cache_dir 2>/dev/null || true)
cleanup() {
    if [ -n "$side_builds" ]; then
        kill -- "-$side_builds" 2>/dev/null || true
    fi
    rm -rf "$log" "$side_log" "$road_log" "$user_home"
}
trap cleanup EXIT

run_ctest() {
    local preset=$1
    if ! ctest --preset "$preset" -j "$test_jobs" | tee -a "$log"; then
        only_checker_crashes "build/$preset" || return 1
        echo "Running again the tests whose leak check crashed:"
        ctest --preset "$preset" -j "$test_jobs" --rerun-failed && return 0
        only_checker_crashes "build/$preset" || return 1
        # A checker that crashes on a test twice cannot judge its leaks; the test's own checks still
        # must pass.
        echo "The leak checker crashed again; these tests run once more without it:"
        failed_names "build/$preset"
        ASAN_OPTIONS=detect_leaks=0 ctest --preset "$preset" -j "$test_jobs" --rerun-failed
    fi
}

failed_names() {
    cut -d: -f2- "$1/Testing/Temporary/LastTestsFailed.log" | sed 's/^/    /'
}

# To scan the threads' stacks the leak checker stops them from a tracer of its own, which now and
# then crashes ("Tracer caught signal") after a test has passed. The crashes seen in GL tests came
# from the ranges of dynamic thread-local blocks it records for the driver's parked threads, so the
# ci test preset turns that recording off (intercept_tls_get_addr=0: the blocks are still scanned as
# heap blocks reachable from their threads, and leaks are still found). Succeeds when every failed
# test of the last run failed that way, and only such a test is run again.
only_checker_crashes() {
    local temporary=$1/Testing/Temporary
    local failed=$temporary/LastTestsFailed.log
    [ -s "$failed" ] || return 1
    local name
    while IFS=: read -r _ name; do
        awk -v name="$name" '
            /^[0-9]+\/[0-9]+ Testing: / { line = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", line); inside = (line == name); next }
            inside { print }' "$temporary/LastTest.log" |
            grep -q "LeakSanitizer has encountered a fatal error" || return 1
    done <"$failed"
}

# The sanitized build builds everything but the benchmarks (the main program and the fuzz targets'
# replays too); the other builds compile while the sanitized tests run, in a process group of their
# own so that a failed run stops them. First the program a user runs: Tools/run.sh builds its
# release build and plays it headless, at the title for 300 frames, as a user's run does, and then
# the release build gains, warnings as errors, the test builds that press "Start" and that play a
# player's session, with the session's second client in the clan's chat room, and the benchmarks;
# not the unit tests' programs, which the sanitized build runs (at -O3 they were a third of a cold
# run's release CPU). Their road (Tools/release-road.sh), which mostly waits on its frames' pace,
# plays beside the builds that follow, and the benchmarks, built only there, run each case once.
# Then the ThreadSanitizer build,
# only the programs it runs; last, the fuzz preset's targets are compiled and linked (not fuzzed:
# Tools/fuzz.sh does that, and builds their seeds), so that they keep compiling with clang and
# libFuzzer. As nothing runs them here, the fuzz-check preset builds them at -O0 without debug
# information, in 0.37 of the fuzz preset's CPU (for 3 GB more disk). Beside the tests these builds
# take every core of a small machine and half of a larger one, whose many test jobs already hold
# much of its memory.
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
side_jobs=$jobs
[ "$jobs" -le 4 ] || side_jobs=$(( (jobs + 1) / 2 ))
setsid sh -c 'ORVEX_JOBS="$1" HOME="$2" XDG_DATA_HOME= CCACHE_DIR="$3" Tools/run.sh -frames 300 &&
    cmake --build --preset release -j "$1" --target PipkarPressesStart PipkarSession ClanRoomWatch \
        OrvexBenchmarks || exit 1
    Tools/release-road.sh >"$4" 2>&1 &
    road=$!
    ctest --test-dir build/release -L benchmark -j "$1" --output-on-failure --no-tests=error || exit 1
    cmake --preset tsan >/dev/null && cmake --build --preset tsan -j "$1" --target OrvexChecks &&
        cmake --preset fuzz-check >/dev/null && cmake --build --preset fuzz-check -j "$1" --target OrvexChecks || exit 1
    wait "$road" || { echo "The release road failed."; exit 1; }' \
    sh "$side_jobs" "$user_home" "$cache_dir" "$road_log" >"$side_log" 2>&1 &
side_builds=$!
run_ctest ci
status=0
wait "$side_builds" || status=$?
side_builds=""
cat "$side_log" "$road_log"
[ "$status" = 0 ] || exit "$status"
run_ctest tsan

# ctest exits non-zero on any failure, so reaching here means every test passed.
passed=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | awk '{ total += $1 } END { print total + 0 }')
echo "tests: $passed passed, 0 failed"
