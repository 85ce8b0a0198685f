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
