#!/usr/bin/env bash
# Plays the game's data from a build folder against its own servers on loopback: the game-server
# peer and the asset host serving the server information with the peer's address, the start-up
# bundles the build wrote and the English and French texts among them. The game's
# settings file in the application's library folder gets fresh link keys, the store's receipt key
# and the tracker's identity on its first run (kept after), the store's catalogue of the peer's products, and the asset host's address
# as the server-information endpoint. The peers stop when the program ends, also on Ctrl-C and
# SIGTERM; the asset host's count of requests for each path and what the game-server peer's player
# holds are printed then. The program's exit
# status is the script's.
#
#   Tools/play-with-peers.sh <build folder> [program options...]
#
# PIPKAR_PROGRAM names another build of the program to play, a test's; PIPKAR_PEER_SEED a seed file
# for the game-server peer, where a new home's player starts (Tools/GameServer/PeerSeed.h);
# PIPKAR_CLAN_ROOM_WATCH a clan number, which the hub's new accounts are members of and whose chat
# room a second client watches (below).
set -euo pipefail

build=$1
shift
library="${XDG_DATA_HOME:-$HOME/.local/share}/com.mirven.pipkar/Library"
settings="$library/game.settings"
built="$build/Classes/GameServed"
work=$(mktemp -d)
# Each run serves a folder of its own, so that runs side by side never read each other's server
# information.
served="$work/served"
pids=()
stop_peers() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    grep -h '^AssetHost: [0-9]* request' "$work/host" 2>/dev/null || true
    grep -h '^GameServerPeer: ' "$work/peer" 2>/dev/null || true
    grep -h '^ClanRoomWatch: received ' "$work/watch" 2>/dev/null || true
    rm -rf "$work"
}
trap stop_peers EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The value of a "name = value" line of the settings file, or nothing.
setting() {
    if [ -f "$settings" ]; then
        sed -n "s/^$1 *= *//p" "$settings" | tail -n 1
    fi
}
new_key() {
    printf '0x%s' "$(od -An -tx8 -N8 /dev/urandom | tr -d ' \n')"
}
# Waits for the first line matching the pattern in a peer's output; the line, or failure when the
# peer ended first.
await_line() {
    local line
    # The server's output file appears once its process has started, which may be after this.
    until line=$(grep -s -m 1 -E "$2" "$1"); do
        kill -0 "${pids[-1]}" 2>/dev/null || return 1
        sleep 0.1
    done
    printf '%s\n' "$line"
}

# Settings written private before any value goes in.
write_settings() {
    local keep
    keep=$(setting_lines_except "$@")
    (umask 077; printf '%s\n' "$keep" "${@:2}" | sed '/^$/d' >"$settings.new")
    mv "$settings.new" "$settings"
}
setting_lines_except() {
    if [ -f "$settings" ]; then
        grep -v -E "^($1) *=" "$settings" || true
    fi
}

# A home the program cannot keep anything in is told in one line, before any server starts.
if ! mkdir -p "$library" 2>/dev/null || [ ! -w "$library" ]; then
    echo "error: the game keeps its settings in $library, which cannot be written; set HOME (or XDG_DATA_HOME) to a folder you can write" >&2
    exit 1
fi
if [ -f "$settings" ]; then
    chmod 0600 "$settings"
fi
auth_key=$(setting auth_link_key)
lobby_key=$(setting lobby_link_key)
if [ -z "$auth_key" ] || [ -z "$lobby_key" ]; then
    write_settings 'auth_link_key|lobby_link_key' "auth_link_key = $(new_key)" "lobby_link_key = $(new_key)"
fi
# The store's receipt key, made once: the game's store signs its receipts with it, the game-server
# peer checks them with it.
if [ -z "$(setting store_receipt_key)" ]; then
    write_settings 'store_receipt_key' "store_receipt_key = $(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')"
fi
# The install-attribution tracker's identity, made once: an application id and a 32-hex key.
if [ -z "$(setting tracker_app_id)" ] || [ -z "$(setting tracker_app_key)" ]; then
    write_settings 'tracker_app_id|tracker_app_key' "tracker_app_id = $(od -An -tu2 -N2 /dev/urandom | tr -d ' \n')" \
        "tracker_app_key = $(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')"
fi

mkdir -p "$served/api/v1"
cp "$built"/*.orvex3d "$served/" || { echo "the build wrote no start-up bundles" >&2; exit 1; }
# The gacha pages' backgrounds, which the peer's gacha table names at the asset host.
cp "$built"/gacha_bg_*.png "$served/" 2>/dev/null || true
"$build/Tools/AssetHost/AssetHost" "$served" >"$work/host" &
pids+=($!)
url=$(await_line "$work/host" '^AssetHost: serving ' | sed 's/.* at //') || { echo "the asset host did not start" >&2; exit 1; }
url=${url%/}
write_settings 'asset_host_url' "asset_host_url = $url"

# The game-server peer keeps what it confirmed below the run's home, so that a later run meets the
# same player; killed, it is started again on its ports and state file, as a crashed server comes back.
# PIPKAR_PEER_KILL, a list of kill points apart by commas, has the first one kill itself at the
# first point of a request (Tools/GameServer/PeerKeeper.h), the one started again at the next;
# PIPKAR_PEER_REFUSE_FINISHES has every one refuse the races' finishes, PIPKAR_PEER_REFUSE_SUMMARIES
# (a count) the lobby's first league summaries.
peer_state="$(dirname "$library")/GameServerPeer.state"
keep_peer() {
    local kills=(${PIPKAR_PEER_KILL:+${PIPKAR_PEER_KILL//,/ }}) ports=() status child
    local refuse=(${PIPKAR_PEER_REFUSE_FINISHES:+--refuse-finishes}
        ${PIPKAR_PEER_REFUSE_SUMMARIES:+--refuse-summaries "$PIPKAR_PEER_REFUSE_SUMMARIES"})
    trap 'kill -TERM "$child" 2>/dev/null; wait "$child"; exit 0' TERM
    while true; do
        "$build/Tools/GameServer/GameServerPeer" "$settings" ${PIPKAR_PEER_SEED:+"$PIPKAR_PEER_SEED"} \
            --state "$peer_state" ${kills[0]:+--kill "${kills[0]}"} "${refuse[@]}" "${ports[@]}" >>"$work/peer" &
        child=$!
        status=0
        { wait "$child"; } 2>/dev/null || status=$?
        [ "$status" -eq 137 ] || exit "$status"
        kills=("${kills[@]:1}")
        ports=(--ports "$(sed -n 's/^auth_port=//p' "$work/peer" | head -n 1),$(sed -n 's/^lobby_port=//p' "$work/peer" | head -n 1)")
        echo "GameServerPeer: started again" >>"$work/peer"
    done
}
: >"$work/peer"
keep_peer &
pids+=($!)
auth_port=$(await_line "$work/peer" '^auth_port=' | cut -d= -f2) || { echo "the game-server peer did not start" >&2; exit 1; }
# The store's catalogue, what the peer sells: identifier, price and locale a line, read by the
# program's store at its start.
(umask 077; sed -n 's/^store_product=//p' "$work/peer" >"$library/StoreCatalogue.txt")

bundles=$(cat "$built/bundle_list.json") || { echo "the build wrote no bundle list" >&2; exit 1; }
cat >"$served/api/v1/ServerInfo" <<INFO
{"asset_url": "$url/", "server_name": "local", "record_enable": false, "language_info": {"Language": ["English", "French"]},
 "request_timeout": 5000, "auth_server": {"ip": "127.0.0.1", "port": $auth_port}, "bundle_list": $bundles}
INFO
write_settings 'server_info_url' "server_info_url = $url"

# The chat: a Prosody of its own (new accounts register; the lobby's public rooms stand open on its
# public service), the hub service answering its address,
# and the game's settings trusting both certificates; the chat password's constant is made once.
"$build/Tools/ChatServer/ChatServer" "$work/chat.pem" >"$work/chat" &
pids+=($!)
chat_port=$(await_line "$work/chat" '^ChatServer: port ' | sed 's/.* port //') || { echo "the chat server did not start" >&2; exit 1; }
# The hub service twice, its two endpoints, both knowing the game's hub client, made once (the
# chat's room services are named by the id's first four letters, "abcd" as the chat server's), and
# listing the News board's two categories, the events' with an article new since now;
# the game trusts both certificates through its settings only.
printf '[{"category_id": 1, "name": "Notices", "last_time": 0}, {"category_id": 2, "name": "Events", "last_time": %s}]\n' \
    "$(date +%s000)" >"$work/board.json"
if [ -z "$(setting hub_client_id)" ] || [ -z "$(setting hub_secret_key)" ]; then
    write_settings 'hub_client_id|hub_secret_key' "hub_client_id = abcd$(od -An -tx4 -N4 /dev/urandom | tr -d ' \n')" \
        "hub_secret_key = $(od -An -tx8 -N8 /dev/urandom | tr -d ' \n')"
fi
hub_ports=()
for endpoint in first second; do
    (umask 077; printf '%s\n' "hub_chat_domain = localhost" "hub_chat_port = $chat_port" \
        "hub_certificate_file = $work/hub-$endpoint.pem" "hub_client_id = $(setting hub_client_id)" \
        "hub_secret_key = $(setting hub_secret_key)" "hub_board_file = $work/board.json" ${PIPKAR_CLAN_ROOM_WATCH:+"hub_seeded_clan = $PIPKAR_CLAN_ROOM_WATCH"} \
        >"$work/hub-$endpoint.settings")
    "$build/Tools/HubServer/HubServer" "$work/hub-$endpoint.settings" >"$work/hub-$endpoint" &
    pids+=($!)
    port=$(await_line "$work/hub-$endpoint" '^HubServer: port ' | sed 's/.* port //') ||
        { echo "the hub service did not start" >&2; exit 1; }
    hub_ports+=("$port")
done
(umask 077; cat "$work/hub-first.pem" "$work/hub-second.pem" >"$work/hub.pem")
if [ -z "$(setting hub_chat_password_constant)" ]; then
    write_settings 'hub_chat_password_constant' "hub_chat_password_constant = $(tr -dc 'a-z' </dev/urandom | head -c 1)"
fi
write_settings 'hub_api_base_url|hub_second_api_base_url|hub_trust_anchor_file|hub_chat_trust_anchor_file' \
    "hub_api_base_url = https://127.0.0.1:${hub_ports[0]}" "hub_second_api_base_url = https://127.0.0.1:${hub_ports[1]}" \
    "hub_trust_anchor_file = $work/hub.pem" "hub_chat_trust_anchor_file = $work/chat.pem"

# PIPKAR_CLAN_ROOM_WATCH names a clan number whose chat room a second client joins before the game
# starts and watches; what it received is printed when the peers stop.
if [ -n "${PIPKAR_CLAN_ROOM_WATCH:-}" ]; then
    "$build/Tools/ChatServer/ClanRoomWatch" "$chat_port" "$work/chat.pem" \
        "$(setting hub_client_id)$PIPKAR_CLAN_ROOM_WATCH@conference.localhost" >"$work/watch" &
    pids+=($!)
    await_line "$work/watch" '^ClanRoomWatch: joined ' >/dev/null || { echo "the clan room's watch did not join" >&2; exit 1; }
fi

# A background child ignores Ctrl-C, so both stops reach the program as SIGTERM, which it ends on
# as the application ends; the peers stop after it.
"${PIPKAR_PROGRAM:-$build/Classes/Pipkar}" "$@" &
game=$!
trap 'kill -TERM "$game" 2>/dev/null || true' INT TERM
# A trapped signal ends the wait, not the program, so the wait goes on until the program has ended
# (an ended one is gone once waited for); its status is the last wait's.
while true; do
    status=0
    wait "$game" || status=$?
    kill -0 "$game" 2>/dev/null || break
done
exit "$status"
