#!/usr/bin/env bash
# usage: ./play.sh [--build-only] [game options]
# Builds Skerrow and starts it. ./play.sh --help lists the game's options.
set -euo pipefail
root=$(dirname "$0")

start=true
options=()
for option in "$@"; do
    if [ "$option" = --build-only ]; then start=false; else options+=("$option"); fi
done

"$root/scripts/setup.sh" release programs
if $start; then exec "$root/build/release/skerrow" "${options[@]}"; fi
