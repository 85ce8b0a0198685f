#!/usr/bin/env bash
# Refreshes the README's pictures of the game: plays the session's script in the program's window
# under a virtual X server (Classes/Tests/SessionTest.sh, from a built tree of the preset, "ci"
# unless named) and keeps three of its pictures in docs/pictures/: the title, the lobby and a race.
#
#   Tools/refresh-pictures.sh [preset]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-ci}
build=build/$preset
cmake --build --preset "$preset" --target PipkarSession
Classes/Tests/SessionTest.sh "$build" "$build/Classes/PipkarSession" Classes/Tests/Session.txt window
for picture in title lobby race; do
    cp "$build/session/$picture.png" "docs/pictures/$picture.png"
done
