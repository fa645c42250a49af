#!/usr/bin/env bash
# usage: damaged_records.sh SKERROW_DRIVE [JOBS]
# Makes a save by playing a new captain's first half hour, then damages each of its records in turn, in three ways (one
# character changed, garbage, a value of the wrong kind), and starts the game again on it, JOBS at a time (8 by
# default). Each record meets each way once, and each of three places its intact copy may be: the cloud, the last good
# copy of the save, or neither. With an intact copy somewhere, the restart must end with every record as an undamaged
# restart does; with none, every other record must, and the captain must still go from the title to the tavern without
# the tutorial or a step ashore coming again. Either way the damaged value must be kept aside.
set -uo pipefail
drive=$1
jobs=${2:-8}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
records=$here/damaged/records.py
export drive work records tavern=$here/damaged/to_tavern.play

# A copy of the played save with its intact copies where MODE says, started once.
restart() { # MODE CASE [DATASET KEY WAY]
    local mode=$1 data=$work/$2
    cp -r "$work/played" "$data"
    local cloud=()
    [ "$mode" = cloud ] || cloud=(--cloud "$data/unreachable/cloud.db")
    [ "$mode" = copy ] || rm "$data/save.good.db"
    [ $# -gt 2 ] && "$records" damage "$data/save.db" "$3" "$4" "$5" >"$data.value"
    "$drive" --data-dir "$data" --out "$data.pictures" "${cloud[@]}" "$tavern" >"$data.output" 2>&1
}

check() { # MODE DATASET KEY WAY
    local mode=$1 name="$1-$2-$3-$4" failure=
    if ! restart "$mode" "$name" "$2" "$3" "$4" 2>"$work/$name.error"; then
        failure="the game did not reach the tavern, at $(grep -B1 -m1 '^FAILED' "$work/$name.output" | head -1)"
    elif [ "$mode" = none ] && ! diff <("$records" state "$work/$name/save.db" "$2" "$3") \
        <("$records" state "$work/base/save.db" "$2" "$3") >"$work/$name.diff"; then
        failure="other records changed: $(head -4 "$work/$name.diff")"
    elif [ "$mode" != none ] && ! diff <("$records" state "$work/$name/save.db") "$work/base.state" >"$work/$name.diff"
    then
        failure="records are lost: $(head -4 "$work/$name.diff")"
    elif ! "$records" kept "$work/$name" "$2" "$3" "$work/$name.value" 2>>"$work/$name.error"; then
        failure="its damaged value was not kept aside"
    fi
    if [ -n "$failure" ]; then
        echo "FAILED $name: $failure"
    else
        echo "ok $name"
        rm -rf "$work/$name" "$work/$name".*
    fi
}
export -f restart check

"$drive" --data-dir "$work/played" --out "$work/pictures" "$here/../play/new_player.play" >"$work/played.output" 2>&1 ||
    { echo "the play that makes the save failed:"; tail -20 "$work/played.output"; exit 1; }
# A start with the cloud sends it what the play left unsent, and the copy that a start would keep of this save is
# taken as it is then.
restart cloud synced && rm -rf "$work/played" && mv "$work/synced" "$work/played" ||
    { echo "an undamaged restart failed:"; tail -20 "$work/synced.output"; exit 1; }
cp "$work/played/save.db" "$work/played/save.good.db"
cmp <("$records" state "$work/played/save.db") <("$records" state "$work/played/cloud.db") ||
    { echo "the cloud does not hold the save"; exit 1; }
restart none base || { echo "an undamaged restart failed:"; tail -20 "$work/base.output"; exit 1; }
"$records" state "$work/base/save.db" >"$work/base.state"

modes=(cloud copy none)
ways=(character garbage kind)
number=0
cases=()
while read -r dataset key; do
    for way in 0 1 2; do
        cases+=("${modes[$(((number + way) % 3))]} $dataset $key ${ways[$way]}")
    done
    number=$((number + 1))
done < <("$records" list "$work/played/save.db")
[ "$number" -gt 20 ] || { echo "the save holds only $number records"; exit 1; }

printf '%s\n' "${cases[@]}" | xargs -P "$jobs" -L 1 bash -c 'check "$@"' _ >"$work/results"
sort "$work/results" | grep -v '^ok'
echo "$(grep -c '^ok' "$work/results") of ${#cases[@]} restarts on ${number} damaged records kept what the captain had"
! grep -q '^FAILED' "$work/results"
