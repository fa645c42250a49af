#!/usr/bin/env bash
# usage: scripts/coverage.sh [ctest options]
# Builds the game with coverage counters, plays every play test on it (the long ones too), and lists the component
# and state classes that content can build but that no play test reached. Give ctest options to play fewer, e.g.
# -R Play.level_ for the levels alone.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset coverage >/dev/null
cmake --build --preset coverage
find build/coverage -name '*.gcda' -delete
status=0
ctest --preset coverage -R '^Play\.' --parallel "$(nproc)" "$@" || status=$?
build/coverage/skerrow-check --types >build/coverage/types.txt
python3 scripts/coverage_classes.py build/coverage build/coverage/types.txt
exit "$status"
