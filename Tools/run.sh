#!/usr/bin/env bash
# Builds the optimised main program and its loopback servers on a fresh machine and plays the game's
# data against them (Tools/play-with-peers.sh) with the given arguments. The build uses ORVEX_JOBS
# jobs (all cores by default); CMake configures only a missing build folder or one older than the
# presets, since the build itself re-runs CMake when a CMakeLists.txt changes.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
Tools/install-dependencies.sh
if [ ! -f "$build/build.ninja" ] || [ CMakePresets.json -nt "$build/CMakeCache.txt" ]; then
    cmake --preset release >/dev/null
fi
cmake --build "$build" --target Pipkar GameServerPeer AssetHost HubServer ChatServer -j "${ORVEX_JOBS:-$(nproc)}"
exec Tools/play-with-peers.sh "$build" "$@"
