#!/usr/bin/env bash
# The main program asks the asset host program for the server information once its first level is
# loaded, prints what the answer gave (or why there is none) and runs its frames on: a full answer,
# an emergency notice alone, an answer whose time-out is no whole number, and a path the host does
# not serve.
#
#   PlayerServerInfoTest.sh <asset host program> <program> <demo data folder>
set -uo pipefail

host=$1
program=$2
demo=$3
. "$(dirname "$0")/PlayerTestHome.sh"

fail() {
    echo "FAILED: $*"
    sed 's/^/    /' "$work/out" | tail -n 30
    failures=$((failures + 1))
}

# serve <case> <answer or empty>: the folder the host serves, with the answer at the endpoint's path.
serve() {
    mkdir -p "$work/$1/api/v1"
    [ -z "$2" ] || printf '%s' "$2" >"$work/$1/api/v1/ServerInfo"
}

# run <case> <expected line (extended regex)>: the program under the host of that case's folder.
run() {
    "$host" "$work/$1" -- "$program" -data "$demo" -batchmode -frames 10 -serverInfoUrl @URL@ >"$work/out" 2>&1
    local status=$?
    if [ "$status" -ne 0 ]; then
        fail "$1: exit status $status"
    elif ! grep -Eq '^Server information: asking http://127\.0\.0\.1:[0-9]+/api/v1/ServerInfo\?platform_no=11&lang_no=15301&client_ver=80&device_id=[^&]+&country_code=KR$' "$work/out"; then
        fail "$1: the endpoint was not asked with the client's values"
    elif ! grep -Eq -- "$2" "$work/out"; then
        fail "$1: no line matching '$2'"
    elif ! grep -q '^Frames: 10, ' "$work/out"; then
        fail "$1: the game did not run on"
    elif grep -q "Sanitizer" "$work/out"; then
        fail "$1: a sanitizer report"
    else
        echo "ok: $1"
    fi
}

serve taken '{"asset_url":"http://assets.example/bundles/","server_name":"Gamma","record_enable":true,
  "language_info":{"Language":["English"]},"request_timeout":12000,
  "auth_server":{"ip":"10.0.0.9","port":7001},"bundle_list":{}}'
run taken '^Server information: server name Gamma, asset location http://assets\.example/bundles/, time-out 12000 ms, authentication address 10\.0\.0\.9:7001$'

serve notice '{"emergency":{"message":"Closed for repairs"}}'
run notice '^Server information: emergency notice only: Closed for repairs$'

serve refused '{"asset_url":"http://assets.example/","server_name":"Gamma","record_enable":true,
  "language_info":{},"request_timeout":1.5,"auth_server":{"ip":"10.0.0.9","port":7001}}'
run refused '^Server information: failed: the answer was refused$'

serve missing ''
run missing '^Server information: failed: no usable answer$'

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
