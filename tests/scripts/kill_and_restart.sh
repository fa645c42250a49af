#!/usr/bin/env bash
# usage: kill_and_restart.sh SKERROW_DRIVE [KILLS]
# Kills the game with SIGKILL at KILLS (100 by default) random moments of a run of harbour purchases, starts it again on
# what it left, and fails unless each restart finds a save that the game passes through between two purchases: no ship
# without its payment, no payment without its ship.
set -uo pipefail
drive=$1
kills=${2:-100}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
purchases=$here/kill/purchases.play
steps_before=3 # the options and the wait for the harbour
steps_each=5   # the lines of one purchase

# The script up to and including the Nth purchase, and a second's rest.
first_purchases() {
    head -n $((steps_before + steps_each * $1)) "$purchases"
    echo "wait 1"
}

restart() { # data folder: starts the game again on it, in the harbour, and quits
    printf 'options --scene harbour\nwait state HarborUI+state_MenuListener within 30\nwait 1\n' |
        "$drive" --data-dir "$1" --out "$work/pictures" - >"$1.restart" 2>&1
}

# Every state a save may be found in: a new player's, and the fixture's after no purchase, one purchase, and so on.
mkdir -p "$work/states"
restart "$work/states/new" || { echo "a new player's start failed:"; cat "$work/states/new.restart"; exit 1; }
"$here/kill/saved_state.py" "$work/states/new/save.db" >"$work/states/new.state"
purchase_count=$((($(wc -l <"$purchases") - steps_before) / steps_each))
for count in $(seq 0 "$purchase_count"); do
    first_purchases "$count" >"$work/first_$count.play"
    if ! "$drive" --data-dir "$work/states/$count" --saves "$here/kill/purchases.saves.yaml" --out "$work/pictures" \
        "$work/first_$count.play" >"$work/states/$count.output" 2>&1; then
        echo "the run of $count purchases failed:"
        cat "$work/states/$count.output"
        exit 1
    fi
    "$here/kill/saved_state.py" "$work/states/$count/save.db" >"$work/states/$count.state"
done

# How long a whole run takes, so that the kills fall anywhere in it.
start=$(date +%s%N)
"$drive" --data-dir "$work/timed" --out "$work/pictures" "$purchases" >/dev/null 2>&1
span_ms=$((($(date +%s%N) - start) / 1000000 + 100))

status=0
for kill in $(seq 1 "$kills"); do
    data=$work/kill_$kill
    delay_ms=$((RANDOM * 32768 + RANDOM))
    delay_ms=$((delay_ms % span_ms))
    "$drive" --data-dir "$data" --out "$work/pictures" "$purchases" >/dev/null 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if ! restart "$data"; then
        echo "kill $kill, after $delay_ms ms: the game did not start again:"
        cat "$data.restart"
        status=1
        continue
    fi
    state=$("$here/kill/saved_state.py" "$data/save.db")
    found=
    for known in "$work"/states/*.state; do
        [ "$state" = "$(cat "$known")" ] && found=$(basename "$known" .state)
    done
    if [ -z "$found" ]; then
        echo "kill $kill, after $delay_ms ms: the save holds a state that no run passes through:"
        echo "$state"
        status=1
    else
        echo "kill $kill, after $delay_ms ms: $found"
    fi
    rm -rf "$data" "$data.restart"
done
exit $status
