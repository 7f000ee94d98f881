#!/usr/bin/env bash
# Installs the Debian packages that building, testing and taking screenshots need, when missing.
# Safe to run again; prints nothing when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev
    qt6-translations-l10n
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    nlohmann-json3-dev
    clang-format
    clang libclang-rt-dev
    fonts-dejavu-core
    g++-mingw-w64-x86-64-posix wine wine64 fonts-wine
    zip unzip xvfb xdotool imagemagick
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
