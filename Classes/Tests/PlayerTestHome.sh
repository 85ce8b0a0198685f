# Sourced by the main program's shell tests: a work folder removed at exit, a home of the test's own
# inside it, so that no run writes into the user's, no display, and no failures counted yet.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/share"
mkdir -p "$HOME"
unset DISPLAY
failures=0

# verdict <case> <what failed, or nothing>: reports the case; a failure also shows the run's last
# lines, from "$work/out", and is counted.
verdict() {
    if [ -z "$2" ]; then
        echo "ok: $1"
        return
    fi
    echo "FAILED: $1: $2"
    if grep -q "==ERROR: " "$work/out"; then
        # A sanitizer's report is read from its start, whose frames name the fault.
        sed -n '/==ERROR: /,$p' "$work/out" | head -n 60 | sed 's/^/    /'
    else
        sed 's/^/    /' "$work/out" | tail -n 20
    fi
    failures=$((failures + 1))
}

# run_until <line>... -- <command>...: runs the command with its output in "$work/out" until it has
# printed the lines in their order (as in_order reads them) or ended, and answers its status. A run
# that printed them is ended with SIGTERM, as a user's stop ends the program, so that no frames are
# played past what the test reads. It waits as long as the run takes: only the test's time limit
# (CTest's) ends one that never gets there.
run_until() {
    local lines=()
    while [ "$1" != -- ]; do
        lines+=("$1")
        shift
    done
    shift
    # Emptied here, before the run starts: the run's own redirection empties it only once its
    # process is under way, and the last run's lines must never be taken for this one's.
    : >"$work/out"
    "$@" >"$work/out" 2>&1 &
    local pid=$!
    until in_order "${lines[@]}" >/dev/null; do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
}

# await_output <file> <pattern> <pid>: waits until a line of the file matches the extended pattern,
# or the process has ended; succeeds when the line came. The file must be the process's own, made
# before it started.
await_output() {
    until grep -q -E -- "$2" "$1" 2>/dev/null; do
        kill -0 "$3" 2>/dev/null || { grep -q -E -- "$2" "$1" 2>/dev/null; return; }
        sleep 0.05
    done
}

# in_order <line>...: whether each line, matched whole, comes after the one before it in
# "$work/out"; the first line missing from its place is printed.
in_order() {
    local at=0 found
    for line in "$@"; do
        found=$(tail -n "+$((at + 1))" "$work/out" | grep -n -m 1 -x -F -- "$line" | cut -d: -f1)
        [ -n "$found" ] || { echo "$line"; return 1; }
        at=$((at + found))
    done
}

# session_failure <status> <script>: what went wrong in a planted player's session whose output is
# in "$work/out", the program having ended with that status: the step that failed, the status, or
# a step of the script missing from its place; nothing when the session was played through.
session_failure() {
    local step missing steps
    mapfile -t steps < <(grep -v -E '^(#|$)' "$2" | cut -f1 | sed 's/^/Session: /')
    if step=$(grep -m 1 '^Session: .* failed: ' "$work/out"); then
        echo "${step#Session: }"
    elif [ "$1" -ne 0 ]; then
        echo "exit status $1"
    elif missing=$(in_order "${steps[@]}"); [ -n "$missing" ]; then
        echo "no \"$missing\" in its place"
    fi
}

# check <picture> <case> <checks>...: the pixels of the picture in "$work/shots", as
# Classes/Tests/PictureCheck.py reads them.
check() {
    local picture=$1 case=$2
    shift 2
    verdict "$case" "$(python3 "$(dirname "${BASH_SOURCE[0]}")/PictureCheck.py" "$work/shots/$picture" "$@")"
}

# play_in_window <build folder> <pictures' folder>: the script PIPKAR_SESSION_SCRIPT names played by
# the planted player in the program's window under an X server of its own, against the loopback
# peers, its output in "$work/out" and its pictures in <build folder>/<pictures' folder>/ (and
# "$work/shots"); prints what went wrong, as session_failure does.
play_in_window() {
    local tools
    tools="$(dirname "${BASH_SOURCE[0]}")/../../Tools"
    export PIPKAR_SESSION_SHOTS="$1/$2"
    mkdir -p "$PIPKAR_SESSION_SHOTS"
    rm -f "$PIPKAR_SESSION_SHOTS"/*.png
    ln -s "$PIPKAR_SESSION_SHOTS" "$work/shots"
    "$tools/run-in-virtual-display.sh" "$tools/play-with-peers.sh" "$1" >"$work/out" 2>&1
    session_failure $? "$PIPKAR_SESSION_SCRIPT"
}

# played_in_window: prints a failure unless the session in "$work/out" played on the window's mouse
# and keyboard.
played_in_window() {
    grep -q -E '^Session: [0-9]+ steps in the window$' "$work/out" ||
        echo "the session did not play on the window's mouse and keyboard"
}
