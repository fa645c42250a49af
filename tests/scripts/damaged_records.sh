#!/usr/bin/env bash
# usage: damaged_records.sh SKERROW_DRIVE [JOBS] [GROUP]
# Starts the game again on a played save whose records are spoilt, JOBS at a time (8 by default), each with the sound
# copy of what was spoilt in one of three places: the cloud, the last good copy of the save, or neither.
# - A new captain's save, made by playing the first half hour: each of its records damaged in turn, in three ways (one
#   character changed, garbage, a value of the wrong kind).
# - The save at the end of the campaign (damaged/campaign.saves.yaml): each of its records given in turn each value
#   that reads, with a sound checksum, but makes no sense (an empty object, a member left out, a balance below 0, an id
#   that the content lacks, a quest behind the quests after it, an equipped ship that is none of the fleet's), GROUP
#   records at a time (4 by default), each group with its sound copies in each of the three places.
# With a sound copy somewhere, the restart must end with every record as an unspoilt restart does; with none, every
# other record must, and the captain must still go from the title to the tavern without the tutorial, a step ashore or
# a reward coming again. Either way each spoilt value must be kept aside.
set -uo pipefail
drive=$1
jobs=${2:-8}
group=${3:-4}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
records=$here/damaged/records.py
export drive work records tavern=$here/damaged/to_tavern.play

# A copy of the save SAVE with its sound copies where MODE says, spoilt by each COMMAND of records.py, started once.
restart() { # SAVE MODE CASE [COMMAND DATASET KEY WAY]...
    local data=$work/$3 mode=$2 number=0
    cp -r "$work/$1" "$data"
    shift 3
    local cloud=()
    [ "$mode" = cloud ] || cloud=(--cloud "$data/unreachable/cloud.db")
    [ "$mode" = copy ] || rm -f "$data/save.good.db"
    while [ $# -ge 4 ]; do
        "$records" "$1" "$data/save.db" "$2" "$3" "$4" >"$data.value$number"
        number=$((number + 1))
        shift 4
    done
    "$drive" --data-dir "$data" --out "$data.pictures" "${cloud[@]}" "$tavern" >"$data.output" 2>&1
}

check() { # SAVE MODE COMMAND DATASET KEY WAY [DATASET KEY WAY]...
    local save=$1 mode=$2 command=$3 failure= spoilt=() named=() number=0
    shift 3
    # Named by the first record spoilt, and how many more there are.
    local name="$save-$mode-$1-$2-$3"
    [ $# -le 3 ] || name+="-and-$((($# - 3) / 3))"
    while [ $# -ge 3 ]; do
        spoilt+=("$command" "$1" "$2" "$3")
        named+=("$1" "$2")
        shift 3
    done
    if ! restart "$save" "$mode" "$name" "${spoilt[@]}" 2>"$work/$name.error"; then
        failure="the game did not reach the tavern, at $(grep -B1 -m1 '^FAILED' "$work/$name.output" | head -1)"
    elif [ "$mode" = none ] && ! diff <("$records" state "$work/$name/save.db" "${named[@]}") \
        <("$records" state "$work/$save-base/save.db" "${named[@]}") >"$work/$name.diff"; then
        failure="other records changed: $(head -4 "$work/$name.diff")"
    elif [ "$mode" != none ] && ! diff <("$records" state "$work/$name/save.db") "$work/$save-base.state" \
        >"$work/$name.diff"; then
        failure="records are lost: $(head -4 "$work/$name.diff")"
    fi
    while [ -z "$failure" ] && [ $number -lt $((${#named[@]} / 2)) ]; do
        "$records" kept "$work/$name" "${named[@]:$((number * 2)):2}" "$work/$name.value$number" \
            2>>"$work/$name.error" || failure="the spoilt value of ${named[*]:$((number * 2)):2} was not kept aside"
        number=$((number + 1))
    done
    if [ -n "$failure" ]; then
        echo "FAILED $name (${spoilt[*]}): $failure"
    else
        echo "ok $name"
        rm -rf "${work:?}/$name" "$work/$name".*
    fi
}
export -f restart check

# Plays the save SAVE with the drive's arguments, then starts it once with the cloud, which sends the cloud what the
# play left unsent, keeps that as the last good copy, and starts it once more unspoilt for what every restart must match.
prepare() { # SAVE ARGUMENT...
    local save=$1
    shift
    "$drive" --data-dir "$work/$save" --out "$work/pictures" "$@" >"$work/$save.output" 2>&1 ||
        { echo "the play that makes the save $save failed:"; tail -20 "$work/$save.output"; return 1; }
    restart "$save" cloud "$save-synced" && rm -rf "${work:?}/$save" && mv "$work/$save-synced" "$work/$save" ||
        { echo "an unspoilt restart of $save failed:"; tail -20 "$work/$save-synced.output"; return 1; }
    cp "$work/$save/save.db" "$work/$save/save.good.db"
    cmp <("$records" state "$work/$save/save.db") <("$records" state "$work/$save/cloud.db") ||
        { echo "the cloud does not hold the save $save"; return 1; }
    restart "$save" none "$save-base" ||
        { echo "an unspoilt restart of $save failed:"; tail -20 "$work/$save-base.output"; return 1; }
    "$records" state "$work/$save-base/save.db" >"$work/$save-base.state"
}
prepare played "$here/../play/new_player.play" || exit 1
prepare campaign --saves "$here/damaged/campaign.saves.yaml" "$tavern" || exit 1

modes=(cloud copy none)
ways=(character garbage kind)
number=0
cases=()
while read -r dataset key; do
    for way in 0 1 2; do
        cases+=("played ${modes[$(((number + way) % 3))]} damage $dataset $key ${ways[$way]}")
    done
    number=$((number + 1))
done < <("$records" list "$work/played/save.db")
[ "$number" -gt 20 ] || { echo "the new captain's save holds only $number records"; exit 1; }

# The same way of GROUP records per restart, the records of a way taken in turn, and each group in every mode.
spoilt=0
spoil() { # MEMBER...
    for mode in "${modes[@]}"; do cases+=("campaign $mode spoil $*"); done
}
while read -r way; do
    members=()
    while read -r dataset key; do
        members+=("$dataset $key $way")
        spoilt=$((spoilt + 1))
        if [ ${#members[@]} -eq "$group" ]; then
            spoil "${members[@]}"
            members=()
        fi
    done < <("$records" nonsense "$work/campaign/save.db" | awk -v way="$way" '$3 == way { print $1, $2 }')
    [ ${#members[@]} -eq 0 ] || spoil "${members[@]}"
done < <("$records" nonsense "$work/campaign/save.db" | awk '{ print $3 }' | sort -u)
[ "$spoilt" -gt 150 ] || { echo "the campaign's save can be spoilt only $spoilt ways"; exit 1; }

printf '%s\n' "${cases[@]}" | xargs -P "$jobs" -L 1 bash -c 'check "$@"' _ >"$work/results"
sort "$work/results" | grep -v '^ok'
echo "$(grep -c '^ok' "$work/results") of ${#cases[@]} restarts kept what the captain had: ${number} records of a new" \
    "captain's damaged three ways, and ${spoilt} ways that the campaign's records make no sense"
! grep -q '^FAILED' "$work/results"
