#!/usr/bin/env bash
# The main program killed by SIGKILL in the middle of a race and started again from the same home,
# against its own loopback peers: the planted player (Classes/Tests/SessionPlayer.cpp) plays the
# script with the session's practice race (Session.txt's practice block, from the switch to the
# arrows to the race's picture) in place of its "# the practice race" line, and the program is
# killed while the car is under way, after the practice's opening has read its record and written
# it back. Every record file, every ghost and the preferences it left read back whole. Then the
# practice record and the preferences are cut in half, as a write torn by a kill would leave them,
# and the run after refuses each in one line, races again and writes them whole again.
#
#   RaceKillTest.sh <build folder> <program> <script>
set -uo pipefail

build=$(cd "$1" && pwd)
export PIPKAR_PROGRAM=$2
session="$(dirname "$0")/Session.txt"
export PIPKAR_PEER_SEED="$(dirname "$0")/SessionSeed.json"
. "$(dirname "$0")/PlayerTestHome.sh"
peers="$(dirname "$0")/../../Tools/play-with-peers.sh"
folder="$XDG_DATA_HOME/com.mirven.pipkar"
records="$folder/Documents"
preferences="$folder/Library/Preferences/com.mirven.pipkar.plist"
mkdir -p "$folder/Library" "$records"
(umask 077; echo 'first_run_nickname = racer' >"$folder/Library/game.settings")
# The player has met the peer's track in a mission, as the session's stage race leaves it, so that
# the practice lists the track open.
(umask 077; echo '{"trackTable":{"1":false}}' >"$records/missionIsNewTack.mv")
script="$work/kill.txt"
{
    sed '/^# the practice race$/,$d' "$3"
    sed -n '/^arrows\t/,/^prac-race-picture\t/p' "$session"
    sed -n '/^# the practice race$/,$p' "$3" | tail -n +2
} >"$script"

# Which of the record files, the ghosts and the preferences do not read back whole: each record file
# one JSON object, each ghost one serialized byte array (its header, the array's count of the bytes
# that follow, the end mark), the preferences one XML document.
unreadable() {
    python3 - "$records" "$preferences" <<'CHECK'
import glob, json, struct, sys, xml.etree.ElementTree as tree
for path in sorted(glob.glob(sys.argv[1] + "/*.mv")):
    try:
        if not isinstance(json.load(open(path)), dict):
            print(path)
    except ValueError:
        print(path)
for path in sorted(glob.glob(sys.argv[1] + "/*.ghost")):
    data = open(path, "rb").read()
    whole = len(data) >= 28 and data[:22] == bytes([0]) + struct.pack("<iiii", 1, -1, 1, 0) + bytes([15]) + \
        struct.pack("<i", 1) and struct.unpack("<i", data[22:26])[0] == len(data) - 28 and data[26] == 2 and data[-1] == 11
    if not whole:
        print(path)
try:
    tree.parse(sys.argv[2])
except (OSError, tree.ParseError):
    print(sys.argv[2])
CHECK
}

# play <script> <name>: a run of the script from the same home, its output in "$work/<name>". The
# game server starts each run afresh, so that each meets a new day's player with its attendance:
# the program's own files are the ones under test.
play() {
    rm -f "$folder/GameServerPeer.state"
    PIPKAR_SESSION_SCRIPT=$1 "$peers" "$build" -batchmode >"$work/$2" 2>&1
}

# played <output> <status> <wanted status> <script>: what went wrong with a run of the script, or
# nothing.
played() {
    local step missing steps
    if step=$(grep -m 1 '^Session: .* failed: ' "$1"); then
        echo "${step#Session: }"
    elif [ "$2" -ne "$3" ]; then
        echo "exit status $2, not $3"
    else
        mapfile -t steps < <(grep -v -E '^(#|$)' "$4" | cut -f1 | sed 's/^/Session: /')
        cp "$1" "$work/out"
        missing=$(in_order "${steps[@]}") || echo "no \"$missing\" in its place"
    fi
}

# The first run quits in the lobby, so that the preferences are written; the second races and is
# killed in the race.
sed '/^# the practice race$/,$d' "$3" >"$work/lobby.txt"
printf 'end\t\t\t60\tquit\n' >>"$work/lobby.txt"
sed 's/\tkill$/\tquit/' "$script" >"$work/quit.txt"
play "$work/lobby.txt" first
first=$?
play "$script" killed
killed=$?
failure=$(played "$work/first" "$first" 0 "$work/lobby.txt")
[ -n "$failure" ] || failure=$(played "$work/killed" "$killed" 137 "$script")
if [ -z "$failure" ] && [ ! -f "$records/practiceData.mv" ]; then
    failure="the practice wrote no practice record"
elif [ -z "$failure" ] && left=$(unreadable) && [ -n "$left" ]; then
    failure="the kill left files that do not read back whole: $left"
fi
verdict "the program killed in the practice race leaves every record file, ghost and its preferences whole" "$failure"

for file in "$records/practiceData.mv" "$preferences"; do
    [ -f "$file" ] && head -c $(($(stat -c %s "$file") / 2)) "$file" >"$work/half" && cat "$work/half" >"$file"
done
play "$work/quit.txt" again
failure=$(played "$work/again" $? 0 "$work/quit.txt")
lines() {
    grep -c -E "$1" "$work/again"
}
if [ -n "$failure" ]; then
    :
elif [ "$(lines 'a record file holds no JSON object: .*/practiceData\.mv$')" -ne 1 ]; then
    failure="the torn practice record is not refused in one line"
elif [ "$(lines '^RankData: practiceData\.mv is damaged and moved aside as practiceData\.mv\.damaged')" -ne 1 ] ||
    [ ! -f "$records/practiceData.mv.damaged" ]; then
    failure="the torn practice record is not set aside in one line"
elif [ "$(lines 'The preferences file .*com\.mirven\.pipkar\.plist holds no property-list dictionary')" -ne 1 ]; then
    failure="the torn preferences are not refused in one line"
elif left=$(unreadable); [ -n "$left" ]; then
    failure="the run after left files that do not read back whole: $left"
fi
[ -z "$failure" ] || cp "$work/again" "$work/out"
verdict "the run after refuses each torn file in one line, races again and writes it whole again" "$failure"

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
