#!/usr/bin/env bash
# The player's session through the game's screens (Classes/Tests/Session.txt) played by the
# ThreadSanitizer build of the player program, headless against its loopback peers; any report of
# the race checker fails it. Outside CI, whose budget it does not fit (docs/ci-budget.md): the
# build of the whole player under the checker and a session about four times the sanitized one's.
#
#   Tools/race-checked-session.sh
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "${ORVEX_JOBS:-$(nproc)}" --target PipkarSession AssetHost ChatServer ClanRoomWatch \
    GameServerPeer HubServer
# The collector stops the world by signals, which the race checker holds back from a thread while it
# waits in a lock, so a collection that meets a thread waiting on the collector's own lock never
# ends; the run keeps every managed object instead (about a gigabyte of memory). Threads the hub
# SDK's background tasks have finished are joined at its next task or its owner's end, which a
# program's exit does not wait for: not a race, so not reported.
export GC_DONT_GC=1
# Each process's reports are kept in a file of its own under build/tsan/race-reports, which the
# session's work folder, removed at its end, would not keep; the peers' among them, whose status
# the session does not read.
reports=$PWD/build/tsan/race-reports
rm -rf "$reports"
mkdir -p "$reports"
export TSAN_OPTIONS="suppressions=$PWD/cmake/ThreadSanitizer.supp report_thread_leaks=0 log_path=$reports/race ${TSAN_OPTIONS:-}"
export LP_NUM_THREADS=0
status=0
Classes/Tests/SessionTest.sh build/tsan "$PWD/build/tsan/Classes/PipkarSession" "$PWD/Classes/Tests/Session.txt" ||
    status=$?
if [ -n "$(ls -A "$reports")" ]; then
    echo "FAILED: the race checker reported, in $reports:"
    grep -h -A 12 '^WARNING: ThreadSanitizer: ' "$reports"/* | sed 's/^/    /'
    status=1
fi
exit "$status"
