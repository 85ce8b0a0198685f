#!/usr/bin/env bash
# Builds the optimised main program on a fresh machine and runs it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."

Tools/install-dependencies.sh
cmake --preset release >/dev/null
cmake --build --preset release --target Pipkar -j "$(nproc)"
exec build/release/Classes/Pipkar "$@"
