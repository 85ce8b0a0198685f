#!/usr/bin/env bash
# The main program fetches, and places from, containers damaged as a download can damage them: a
# flipped byte in the header, in a level's end or in the LZMA header's size, or the file cut short.
# Each run prints why it failed and ends with status 1; none passes as a plain download.
#
# The bundle is placed into the demo's level.
#
#   PlayerDamagedContainerTest.sh <asset host program> <program> <container> <bundle container>
#                                 <demo data folder>
set -uo pipefail

host=$1
program=$2
container=$3
bundle=$4
demo=$5
. "$(dirname "$0")/PlayerTestHome.sh"

# flip <source> <target> <offset>: a copy with the byte at the offset inverted.
flip() {
    cp "$1" "$2"
    local byte
    byte=$(od -An -tu1 -j "$3" -N1 "$1" | tr -d ' ')
    printf "$(printf '\\%03o' $((byte ^ 255)))" | dd of="$2" bs=1 seek="$3" conv=notrunc status=none
}

# The header's size is the big-endian word after the signature, the stream version and the two
# version texts; a one-level container's level end follows at 47, the LZMA size 5 bytes into the body.
header_size() {
    od -An -tu1 -j 31 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'
}

# damage <source> <folder> <name>: the four damaged copies of the source in the folder.
damage() {
    mkdir -p "$2"
    local size
    size=$(header_size "$1")
    flip "$1" "$2/header.$3" 31
    flip "$1" "$2/level.$3" 47
    flip "$1" "$2/lzma.$3" $((size + 5))
    head -c 40 "$1" >"$2/short.$3"
}

# check <name> <status> <output file> <expected line (extended regex)>
check() {
    [ "$2" -eq 1 ] || { echo "FAILED: $1: exit status $2, expected 1"; failures=$((failures + 1)); }
    if grep -Eq -- "$4" "$3" && ! grep -q "Sanitizer" "$3"; then
        echo "ok: $1"
    else
        echo "FAILED: $1: no line matching '$4', or a sanitizer report"
        sed 's/^/    /' "$3" | tail -n 20
        failures=$((failures + 1))
    fi
}

damage "$container" "$work/fetch" orvexweb
damage "$bundle" "$work/bundle" orvex3d
for kind in header level lzma short; do
    "$host" "$work/fetch" -- "$program" -batchmode -fetch "@URL@/$kind.orvexweb" >"$work/out" 2>&1
    check "-fetch, damaged $kind" $? "$work/out" "^Fetch: (container )?failed: .+"
    "$host" "$work/bundle" -- "$program" -data "$demo" -batchmode -frames 60 -asset countdown \
        -bundle "@URL@/$kind.orvex3d" >"$work/out" 2>&1
    check "-bundle, damaged $kind" $? "$work/out" "^Bundle: failed: .+"
done

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
