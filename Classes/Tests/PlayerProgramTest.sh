#!/usr/bin/env bash
# Runs the main program as a user would, over its own bundle and damaged copies of it, and checks
# each run's exit status and the line it must print: help, an unknown option, a misused option, a
# data folder not named Data, stored settings that allow no rendering API, a run the game's scripts
# end themselves, counted in the preferences, a termination signal, and a clean sanitized run (no
# sanitizer report).
#
# The runs that play a level play the engine's demo, whose scripts print what is checked.
#
#   PlayerProgramTest.sh <program> <demo data folder>
set -uo pipefail

program=$(realpath "$1")
demo=$(realpath "$2")
. "$(dirname "$0")/PlayerTestHome.sh"

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# run <name> <expected status> <expected line (extended regex)> <program arguments...>
run() {
    local name=$1 expected=$2 line=$3
    shift 3
    "$program" "$@" >"$work/out" 2>&1
    check "$name" "$?" "$expected" "$line"
}

check() {
    local name=$1 status=$2 expected=$3 line=$4
    if [ "$status" -ne "$expected" ]; then
        fail "$name: exit status $status, expected $expected"
        sed 's/^/    /' "$work/out" | tail -n 20
    elif ! grep -Eq -- "$line" "$work/out"; then
        fail "$name: no line matching '$line'"
        sed 's/^/    /' "$work/out" | tail -n 20
    elif grep -q "Sanitizer" "$work/out"; then
        fail "$name: a sanitizer report"
        grep -A 12 "Sanitizer" "$work/out" | head -n 30 | sed 's/^/    /'
    else
        echo "ok: $name"
    fi
}

# A copy of the demo's data in a folder of the given name.
copy_data() {
    mkdir -p "$(dirname "$1")"
    cp -R "$demo" "$1"
}

# Sets the 32-bit field at the offset into the first object's data (the player settings record).
patch_settings() {
    perl -e 'my ($file, $offset, $value) = @ARGV;
        open my $h, "+<:raw", $file or die "$file: $!";
        read $h, my $header, 16; my $data = (unpack "N4", $header)[3];
        seek $h, $data + $offset, 0; print $h pack("l<", $value); close $h or die;' "$@"
}

run "help" 0 '^usage: .*\[-frames N\].*\[-data folder\].*\[-help\]' -help
run "double-dash help" 0 '^usage: ' --help
run "unknown option" 0 '^warning: unknown option -frame, ignored' -data "$demo" -frames 3 -batchmode -frame 5
run "data without a value" 2 '^error: -data needs a folder' -data
run "empty data folder" 2 '^error: -data needs a folder' -data "" -batchmode
run "frames without a number" 2 '^usage: ' -frames -batchmode
run "negative frames" 2 "^error: -frames needs a whole number from 0 to 10000000, not '-1'\$" -frames -1
run "supersize without a screenshot" 2 '^error: -supersize needs -screenshot' -supersize 2 -frames 3 -batchmode
run "screenshot into a missing folder" 1 "^Screenshot: $work/missing/shot.png was not written\$" \
    -data "$demo" -frames 3 -batchmode -screenshot "$work/missing/shot.png"
run "screenshot too large for the window" 1 '^Screenshot factor 16384 is too large for a ' \
    -data "$demo" -frames 3 -batchmode -screenshot "$work/large.png" -supersize 16384
run "screenshot of a one-frame run" 1 '^Screenshot: .* was not written: the run ends before frame 1 is presented$' \
    -data "$demo" -frames 1 -batchmode -screenshot "$work/one.png"
run "endless game service file" 1 '^error: the game service file /dev/zero is larger than' -gameservices /dev/zero -data "$demo" -frames 1 -batchmode

copy_data "$work/elsewhere/Other"
run "data folder not named Data" 0 "data folder: $work/elsewhere/Other\$" -data "$work/elsewhere/Other" -frames 3 -batchmode
grep -q '^Frames: 3,' "$work/out" || fail "data folder not named Data: the game did not run its frames"
! grep -q 'could not be loaded from the resource file' "$work/out" ||
    fail "data folder not named Data: the built-in resources were not read from it"

# The player settings' newest allowed rendering API (targetIOSGraphics, the record's fifth word)
# below every API there is.
copy_data "$work/corrupt/Data"
patch_settings "$work/corrupt/Data/mainData" 16 1
run "settings allowing no rendering API" 1 '^   gfx device intialization failed$' -data "$work/corrupt/Data" -frames 3 -batchmode

run "thirty frames" 0 '^Frames: 30, ' -data "$demo" -frames 30 -batchmode
# The crash reporter keeps its folder under the program's one identifier, as the preferences do.
[ -d "$XDG_DATA_HOME/com.mirven.pipkar/Library/Caches/CrashReporterData/com.mirven.pipkar" ] ||
    fail "thirty frames: no crash reporter folder under the program's identifier"

# No usable home: the game plays, one line says nothing is kept, and nothing is written anywhere.
mkdir -p "$work/homeless"
(cd "$work/homeless" && HOME=relative XDG_DATA_HOME= "$program" -data "$demo" -frames 3 -batchmode) >"$work/out" 2>&1
check "no home" "$?" 0 '^No application folder: '
[ -z "$(ls -A "$work/homeless")" ] || fail "no home: files were written into the current folder"
! grep -q '^CrashReporter' "$work/out" || fail "no home: the crash reporter still speaks of a folder"

# The scripts end a run of their own: the session counts it in the preferences, waits its seconds and
# quits with status 0, while the turner turns the flag it found by its path at 36 degrees a second.
run "scripts quit" 0 '^Session: quitting after 10\.[0-9] s$' -data "$demo" -batchmode
grep -q '^Turner: found /Track/Flag$' "$work/out" || fail "scripts quit: the turner found no flag"
grep -Eq '^Turner: turned the flag by 3[5-6][0-9]\.[0-9] degrees$' "$work/out" ||
    fail "scripts quit: the flag did not turn by the frames' time"
first=$(sed -n 's/^Session: run \([0-9]*\)$/\1/p' "$work/out")
run "next run counted" 0 '^Session: run ' -data "$demo" -frames 3 -batchmode
second=$(sed -n 's/^Session: run \([0-9]*\)$/\1/p' "$work/out")
[ -n "$first" ] && [ "$second" = "$((first + 1))" ] || fail "the run count went from '$first' to '$second'"

# A termination signal once frames run: the application's own ending, status 0. The output is
# emptied first, so that the last run's start is not taken for this one's.
: >"$work/out"
"$program" -data "$demo" -batchmode >"$work/out" 2>&1 &
pid=$!
await_output "$work/out" '^Spinner: Start' "$pid"
kill -TERM "$pid"
wait "$pid"
check "SIGTERM" "$?" 0 '^-> applicationWillTerminate\(\)$'

[ "$failures" -eq 0 ] || exit 1
echo "All runs passed"
