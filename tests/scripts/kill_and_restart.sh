#!/usr/bin/env bash
# usage: kill_and_restart.sh SKERROW_DRIVE [KILLS] [JOBS] [SCRIPT...]
# Plays each script of kill/ (or those named) and kills the game with SIGKILL KILLS times in each (100 by default), JOBS
# games at a time (1 by default): every other kill at a random moment of the whole run, the rest within 0.4 s of the
# start of the step before a line "# aim", such as the click that buys a ship. Each time it starts the game again on
# what the kill left, and fails unless the save is one that the run passes through once it has settled: a new
# player's, or one that a whole run kept at a line "# passes". So no ship is there without its payment, no pay without
# its step of the journey or its level's record, and no step comes again. The good copy that a kill leaves must be such
# a save too, when the game starts on it alone.
set -uo pipefail
drive=$1
kills=${2:-100}
parallel=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
began=$(date +%s)

# How a game is started again on a data folder: with the script's own options but not its saves, to its first wait.
restart_script() {
    grep -m1 '^options' "$1" | sed -E 's/ --saves [^ ]+//'
    grep -m1 '^wait' "$1"
    echo "wait 1"
}

# Starts the game again on a data folder and prints what its save holds.
restart() { # folder, restart script
    "$drive" --data-dir "$1" --out "$work/pictures" "$2" >"$1.restart" 2>&1 || return 1
    "$here/kill/saved_state.py" "$1/save.db"
}

# Kills one run of a script: DELAY ms after it starts, or with a script line, DELAY ms after the run has begun that
# step, which it logs as it begins it.
one_kill() { # script, folder of the script's work, number, delay in ms, [line]
    local script=$1 dir=$2 number=$3 delay_ms=$4 line=${5:-}
    local data=$dir/kill_$number pid state found= when="after $4 ms"
    "$drive" --data-dir "$data" --out "$work/pictures" "$script" >/dev/null 2>&1 &
    pid=$!
    if [ -n "$line" ]; then
        when="$delay_ms ms after line $line began"
        until grep -qF "$script:$line: " "$data/skerrow.log" 2>/dev/null || ! kill -0 "$pid" 2>/dev/null; do
            sleep 0.01
        done
    fi
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # The good copy that the kill left, started on alone, as it would be were the save then lost.
    local copied=
    if [ -f "$data/save.good.db" ]; then
        cp -r "$data" "$data.copy"
        rm -f "$data.copy/save.db" "$data.copy/save.db-wal"
        if ! state=$(restart "$data.copy" "$dir/restart.play"); then
            printf 'FAILED kill %d, %s: the game did not start again on the good copy:\n%s\n' "$number" "$when" \
                "$(cat "$data.copy.restart")" >"$dir/kill_$number.result"
            return
        fi
        if ! copied=$(known "$dir" "$state"); then
            printf 'FAILED kill %d, %s: the good copy holds a state that no run passes through:\n%s\n' "$number" \
                "$when" "$state" >"$dir/kill_$number.result"
            return
        fi
        copied=", its good copy $copied"
    fi
    if ! state=$(restart "$data" "$dir/restart.play"); then
        printf 'FAILED kill %d, %s: the game did not start again:\n%s\n' "$number" "$when" \
            "$(cat "$data.restart")" >"$dir/kill_$number.result"
        return
    fi
    if ! found=$(known "$dir" "$state"); then
        printf 'FAILED kill %d, %s: the save holds a state that no run passes through:\n%s\n' "$number" "$when" \
            "$state" >"$dir/kill_$number.result"
    else
        printf 'kill %d, %s: %s%s\n' "$number" "$when" "$found" "$copied" >"$dir/kill_$number.result"
    fi
    rm -rf "$data" "$data.restart" "$data.copy" "$data.copy.restart"
}

# The first line at which the run holds a state, or a new player's; fails when it holds it nowhere.
known() { # folder of the script's work, state
    local each
    for each in "$1"/states/*.state; do
        [ "$2" = "$(cat "$each")" ] && { basename "$each" .state; return 0; }
    done
    return 1
}

status=0
scripts=("$here"/kill/*.play)
[ $# -gt 3 ] && scripts=("${@:4}")
for script in "${scripts[@]}"; do
    name=$(basename "$script" .play)
    dir=$work/$name
    mkdir -p "$dir/states"
    restart_script "$script" >"$dir/restart.play"
    saves=()
    [ -f "$here/kill/$name.saves.yaml" ] && saves=(--saves "$here/kill/$name.saves.yaml")

    # A new player's save, and those that a whole run keeps at its marks, each started again as a kill's would be.
    if ! restart "$dir/new" "$dir/restart.play" >"$dir/states/new.state"; then
        echo "$name: a new player's start failed:"
        cat "$dir/new.restart"
        exit 1
    fi
    awk -v kept="$dir/kept" '/^# passes$/ { printf "copy data %s/line_%03d\n", kept, NR; next } { print }' "$script" \
        >"$dir/whole.play"
    start=$(date +%s%N)
    if ! "$drive" --data-dir "$dir/whole" --out "$work/pictures" "${saves[@]}" "$dir/whole.play" >"$dir/whole.output" 2>&1; then
        echo "$name: the whole run failed:"
        cat "$dir/whole.output"
        exit 1
    fi
    span_ms=$((($(date +%s%N) - start) / 1000000))
    while read -r _ kept; do
        mark=$(basename "$kept")
        if ! restart "$kept" "$dir/restart.play" >"$dir/states/$mark.state"; then
            echo "$name: the game did not start on the save kept at $mark:"
            cat "$kept.restart"
            exit 1
        fi
    done < <(grep '^kept ' "$dir/whole.output")
    # The step before each "# aim".
    mapfile -t aims < <(awk '/^# aim$/ { print step } !/^#/ { step = NR }' "$script")

    for kill in $(seq 1 "$kills"); do
        if [ $((kill % 2)) = 0 ] && [ ${#aims[@]} -gt 0 ]; then
            # Within 0.4 s of the start of the step aimed at, such as a click that pays.
            one_kill "$script" "$dir" "$kill" $((RANDOM % 400)) "${aims[$((RANDOM % ${#aims[@]}))]}" &
        else
            one_kill "$script" "$dir" "$kill" $(((RANDOM * 32768 + RANDOM) % span_ms)) &
        fi
        while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
    done
    wait
    for kill in $(seq 1 "$kills"); do cat "$dir/kill_$kill.result"; done
    grep -q '^FAILED' "$dir"/kill_*.result && status=1
    echo "$name: $kills kills in a run of $span_ms ms; restarts found" \
        "$(cat "$dir"/kill_*.result | grep -v '^FAILED' | sed -E 's/^[^:]*: //' | sort | uniq -c | tr -s ' ' | paste -sd ',')"
done
echo "in $(($(date +%s) - began)) s"
exit $status
