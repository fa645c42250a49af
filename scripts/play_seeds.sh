#!/usr/bin/env bash
# usage: scripts/play_seeds.sh [-j N] BUILD SEED...
# Plays every tests/play/*.play on each seed, N at a time (2 by default), and fails if any fails on any seed: a play
# test's checks must hold whatever the seed, not only on the seed 1 of ./test.sh. A debug or sanitizer build skips the
# scripts marked --release-only. Each failure's output is kept, and named at the end.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=2
if [[ ${1:-} == -j ]]; then
    jobs=$2
    shift 2
fi
if [[ $# -lt 2 ]]; then
    echo "usage: scripts/play_seeds.sh [-j N] BUILD SEED..." >&2
    exit 2
fi
build=$(cd "$1" && pwd)
shift
drive=$build/skerrow-drive
[[ -x $drive ]] || { echo "no $drive: build the skerrow-drive target first" >&2; exit 2; }
for seed in "$@"; do
    [[ $seed =~ ^[0-9]+$ ]] || { echo "\"$seed\" is not a seed" >&2; exit 2; }
done
slow=()
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" 2>/dev/null || slow=(--slow-build)

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export drive out
export slow_options="${slow[*]}"
# One script on one seed; its output is kept only when it fails.
play() { # seed, script
    local name pictures
    name=$1-$(basename "$2" .play)
    pictures=$out/$name
    mkdir -p "$pictures"
    # shellcheck disable=SC2086
    if "$drive" --seed "$1" --out "$pictures" $slow_options "$2" >"$out/$name.log" 2>&1; then
        echo "passed: seed $1, $(basename "$2")"
        rm -rf "$pictures" "$out/$name.log"
    else
        [[ $? == 77 ]] && { echo "skipped: seed $1, $(basename "$2")"; rm -rf "$pictures" "$out/$name.log"; return 0; }
        echo "FAILED: seed $1, $(basename "$2")"
        sed 's/^/    /' "$out/$name.log" | head -40
        rm -rf "$pictures"
    fi
}
export -f play

for seed in "$@"; do
    for script in "$root"/tests/play/*.play; do
        printf '%s\0%s\0' "$seed" "$script"
    done
done | xargs -0 -n 2 -P "$jobs" bash -c 'play "$@"' _ | tee "$out/summary"

failed=$(grep -c '^FAILED' "$out/summary")
echo "$(grep -c '^passed' "$out/summary") passed, $(grep -c '^skipped' "$out/summary") skipped, $failed failed, on seeds $*"
grep '^FAILED' "$out/summary"
[[ $failed == 0 ]]
