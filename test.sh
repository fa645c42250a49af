#!/usr/bin/env bash
# usage: ./test.sh [--sanitize] [ctest options]
# Builds everything and runs every test, with --sanitize under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"

preset=release
if [ "${1:-}" = --sanitize ]; then
    preset=sanitize
    shift
fi

scripts/setup.sh "$preset"
exec ctest --preset "$preset" --parallel "$(nproc)" "$@"
