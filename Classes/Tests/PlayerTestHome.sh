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
    sed 's/^/    /' "$work/out" | tail -n 20
    failures=$((failures + 1))
}

# run_until <seconds> <line>... -- <command>...: runs the command with its output in "$work/out"
# until it has printed the lines in their order (as in_order reads them) or ended, and answers its
# status. A run that printed them is ended with SIGTERM, as a user's stop ends the program, so that
# no frames are played past what the test reads; one that has not after the given seconds is ended
# the same way.
run_until() {
    local polls=$(($1 * 10)) lines=()
    shift
    while [ "$1" != -- ]; do
        lines+=("$1")
        shift
    done
    shift
    "$@" >"$work/out" 2>&1 &
    local pid=$!
    for _ in $(seq 1 "$polls"); do
        in_order "${lines[@]}" >/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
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
