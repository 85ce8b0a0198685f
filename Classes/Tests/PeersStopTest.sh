#!/usr/bin/env bash
# Tools/play-with-peers.sh hands a stop on to the program it plays and answers the program's own
# status: a program that ends cleanly on SIGTERM makes it end with 0, not with the status of the
# wait that the signal interrupted.
#
#   PeersStopTest.sh <build folder>
set -uo pipefail

build=$1
. "$(dirname "$0")/PlayerTestHome.sh"
# A stand-in for the game that ends cleanly on SIGTERM.
cat >"$work/program" <<'PROGRAM'
#!/usr/bin/env bash
trap 'echo "Program: stopped"; exit 0' TERM
echo "Program: started"
while :; do sleep 0.05; done
PROGRAM
chmod +x "$work/program"

PIPKAR_PROGRAM="$work/program" "$(dirname "$0")/../../Tools/play-with-peers.sh" "$build" >"$work/out" 2>&1 &
script=$!
await_output "$work/out" '^Program: started$' "$script"
kill -TERM "$script"
wait "$script"
status=$?
failure=""
if [ "$status" -ne 0 ]; then
    failure="exit status $status"
elif ! grep -q '^Program: stopped$' "$work/out"; then
    failure="the program was not stopped"
fi
verdict "a stop reaches the program, whose status 0 is the script's" "$failure"

[ "$failures" -eq 0 ] && echo "all passed"
