#!/usr/bin/env bash
# usage: scripts/format.sh [--check]
# Formats every source file, or with --check fails on one that is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."

action=(-i)
[ "${1:-}" != --check ] || action=(--dry-run -Werror)
find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 -n 50 -P "$(nproc)" clang-format "${action[@]}"
