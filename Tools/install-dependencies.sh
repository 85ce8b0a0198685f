#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Asks dpkg once for all of them,
# so a machine that has everything pays for one query and no apt-get run.
set -euo pipefail

packages=(
    cmake ninja-build g++ ccache mold
    clang libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libmimalloc-dev libeigen3-dev libglm-dev
    libsparsehash-dev zlib1g-dev libtbb-dev uuid-dev libgc-dev libplist-dev libsqlite3-dev
    libegl-dev libgles-dev libgl1-mesa-dri libglu1-mesa-dev libsdl2-dev libx11-dev libxtst-dev xvfb libcurl4-openssl-dev
    libpng-dev libjpeg62-turbo-dev libssl-dev liblzma-dev libmicrohttpd-dev libbullet-dev libbox2d-dev libasio-dev
    libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-plugins-base
    gstreamer1.0-plugins-good libwebkit2gtk-4.1-dev protobuf-compiler bison re2c
    nlohmann-json3-dev libopenal-dev libvorbis-dev libxmp-dev libmpg123-dev libmp3lame-dev libicu-dev
    libbz2-dev bzip2 libenet-dev
    libxml2-dev prosody
    libfreetype-dev fonts-dejavu-core
)

declare -A installed=()
while read -r name status; do
    if [ "$status" = "installed" ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)

missing=()
for p in "${packages[@]}"; do
    [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
