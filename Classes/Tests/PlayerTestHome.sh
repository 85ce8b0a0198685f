# Sourced by the main program's shell tests: a work folder removed at exit, a home of the test's own
# inside it, so that no run writes into the user's, no display, and no failures counted yet.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/share"
mkdir -p "$HOME"
unset DISPLAY
failures=0
