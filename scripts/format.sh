#!/usr/bin/env bash
# usage: scripts/format.sh [--check [ROOT]]
# Formats every source file, or with --check fails on one that is not formatted. ROOT, by default the repository, lets
# a test try it on a tree of its own.
set -euo pipefail
root=$(dirname "$0")/..
action=(-i)
if [ "${1:-}" = --check ]; then
    action=(--dry-run -Werror)
    root=${2:-$root}
fi
cd "$root"

find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 -r -n 50 -P "$(nproc)" clang-format "${action[@]}"
