#!/usr/bin/env bash
# The game's level files damaged as a copy or a download can damage them: cut short at points from
# the empty file to its last byte less, or with the header's sizes and offset, the object count, or
# the first object's offset or size pointing past the end. Each run ends with status 1 and one line
# naming the file; none plays on as an intact run would. The title's level and the shared assets
# load on the way to the title; the main menu's level only after the login against the loopback
# peers.
#
#   PlayerDamagedLevelTest.sh <build folder> <program whose player presses the title's start button>
set -uo pipefail

build=$1
program=$2
. "$(dirname "$0")/PlayerTestHome.sh"
script="$(dirname "$0")/../../Tools/play-with-peers.sh"
data="$build/Classes/Data"
settings="$XDG_DATA_HOME/com.mirven.pipkar/Library/game.settings"
mkdir -p "$(dirname "$settings")"
(umask 077; echo 'first_run_nickname = racer' >"$settings")

# patch <file> <offset> <pack format> <value>
patch() {
    perl -e 'my ($file, $offset, $format, $value) = @ARGV;
        open my $h, "+<:raw", $file or die "$file: $!";
        seek $h, $offset, 0; print $h pack($format, $value); close $h or die;' "$@"
}

# The object table follows the header (20 bytes), the engine's version text and three words; its
# count comes first, then rows of a path id, an offset and a size.
object_table() {
    perl -e 'open my $h, "<:raw", $ARGV[0] or die; read $h, my $head, 256;
        print index($head, "\0", 20) + 1 + 12' "$1"
}

# damage <name> <folder> <how>...: copies of the data, each with the named file damaged one way, as
# <folder>/<how>/Data; a way is "cut-<fraction in eighths>" or a field pointed past the end.
damage() {
    local name=$1 folder=$2 size table
    shift 2
    size=$(stat -c %s "$data/$name")
    table=$(object_table "$data/$name")
    local -A fields=([metadata-size]="0 N $size" [file-size]="4 N $((size + 1))" [data-offset]="12 N $((size + 1))"
        [object-count]="$table V 2147483647" [object-offset]="$((table + 8)) V $size" [object-size]="$((table + 12)) V $size")
    for how in "$@"; do
        mkdir -p "$folder/$how"
        cp -R "$data" "$folder/$how/Data"
        case $how in
        cut-header) truncate -s 12 "$folder/$how/Data/$name" ;;
        cut-last) truncate -s $((size - 1)) "$folder/$how/Data/$name" ;;
        cut-*) truncate -s $((size * ${how#cut-} / 8)) "$folder/$how/Data/$name" ;;
        # shellcheck disable=SC2086
        *) patch "$folder/$how/Data/$name" ${fields[$how]} ;;
        esac
    done
}
every_way="cut-0 cut-header cut-1 cut-2 cut-4 cut-6 cut-last metadata-size file-size data-offset object-count
    object-offset object-size"
# The main menu's runs each log in first: fewer of them.
some_ways="cut-0 cut-4 cut-last file-size object-count object-size"

# check <case> <status> <file name>
check() {
    local failure=""
    if [ "$2" -ne 1 ]; then
        failure="exit status $2, expected 1"
    elif [ "$(grep -c -E "^The level file .*/$3 is damaged, quitting player!\$" "$work/out")" != 1 ]; then
        failure="no one line naming $3"
    elif grep -q "Sanitizer" "$work/out"; then
        failure="a sanitizer report"
    fi
    verdict "$1" "$failure"
}

for name in level0 sharedassets0.assets level1; do
    mkdir -p "$work/$name"
    # shellcheck disable=SC2086
    if [ "$name" = level1 ]; then damage "$name" "$work/$name" $some_ways; else damage "$name" "$work/$name" $every_way; fi
    for copy in "$work/$name"/*; do
        if [ "$name" = level1 ]; then
            # An intact main menu opens its lobby; the run is stopped there.
            run_until "The main menu shows the screen UIMain/Main" -- \
                env PIPKAR_PROGRAM="$program" "$script" "$build" -batchmode -data "$copy/Data"
        else
            : >"$work/out"
            "$program" -data "$copy/Data" -frames 150 -batchmode >"$work/out" 2>&1
        fi
        status=$?
        check "$name, ${copy##*/}" "$status" "$name"
        rm -rf "$copy"
    done
done

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
