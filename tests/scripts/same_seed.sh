#!/usr/bin/env bash
# usage: same_seed.sh SKERROW_DRIVE [SECONDS] [SEED] [drive options...]
# Plays random play of SECONDS game seconds (60 by default) twice from one seed, each into a data folder of its own,
# and fails unless both runs leave the same records, device preferences and notifications behind.
set -uo pipefail
drive=$1
seconds=${2:-60}
seed=${3:-1}
shift $(($# < 3 ? $# : 3))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every table of the save and the cloud, row by row in a fixed order, and the stand-ins' files as they are.
records() { # data folder
    local db table
    for db in "$1"/save.db "$1"/cloud.db; do
        [ -f "$db" ] || continue
        for table in $(sqlite3 "$db" "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"); do
            echo "== ${db##*/} $table"
            sqlite3 -header "$db" "SELECT * FROM \"$table\" ORDER BY 1"
        done
    done
    local file
    for file in preferences.json notifications.json; do
        [ -f "$1/$file" ] && { echo "== $file"; cat "$1/$file"; echo; }
    done
}

for run in first second; do
    mkdir -p "$work/$run"
    if ! printf 'monkey %s\n' "$seconds" |
        "$drive" --seed "$seed" --data-dir "$work/$run/data" --out "$work/$run" "$@" - >"$work/$run/output" 2>&1; then
        echo "the $run run failed:"
        cat "$work/$run/output"
        exit 1
    fi
    records "$work/$run/data" >"$work/$run/records"
done

if [ ! -s "$work/first/records" ]; then
    echo "the runs left no records"
    exit 1
fi
if ! diff "$work/first/records" "$work/second/records"; then
    echo "two runs from seed $seed differ in their saves"
    exit 1
fi
