#!/usr/bin/env bash
# usage: scripts/setup.sh PRESET [TARGET...]
# Installs the missing packages of packages.txt, then builds the preset into build/PRESET and bakes the content.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
while read -r package; do
    [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
done < <(grep -Ev '^(#|$)' packages.txt)

if ((${#missing[@]})); then
    echo "Installing Debian packages: ${missing[*]}"
    as_root=()
    if [ "$(id -u)" != 0 ]; then
        # A bare Debian has no sudo; then only root can install them.
        command -v sudo >/dev/null || { echo "Run this once as root, or install sudo, to install them." >&2; exit 1; }
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

preset=$1
shift
[ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
cmake --build --preset "$preset" ${1:+--target "$@"}
