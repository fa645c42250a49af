#!/usr/bin/env bash
# usage: lost_save.sh SKERROW_DRIVE [JOBS] [SEED]
# A captain outlives the loss of the save. First, after a new captain's first half hour and a start that sends the
# cloud what it left unsent, the save is emptied or cut short at several places, with no good copy beside it, and the
# game started again on another seed (SEED + 6; the plays are on SEED, 1 by default), whose new identity would differ
# from the captain's: it must find the captain's identity and every record as an undamaged restart does, and go from
# the title to the tavern without the tutorial. Then, after the harbour purchases of kill/purchases.play, "game_data"
# is made garbage with the cloud out of reach: the good copy that the run left must give back the fleet and balances
# that an undamaged restart finds.
set -uo pipefail
drive=$1
jobs=${2:-4}
seed=${3:-1}
again=$((seed + 6))
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
records=$here/damaged/records.py
status=0
export drive work records again tavern=$here/damaged/to_tavern.play

identity() { # save
    python3 -c 'import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute("SELECT identity FROM device").fetchone()[0])' "$1"
}
export -f identity

# A copy of the played save, its save damaged as HOW says and its good copy removed, started on the other seed.
lost() { # NAME HOW
    local data=$work/$1
    cp -r "$work/played" "$data"
    rm -f "$data/save.good.db" "$data/save.db-wal"
    case $2 in
        empty) : >"$data/save.db" ;;
        missing) rm "$data/save.db" ;;
        half) truncate -s $(($(stat -c %s "$data/save.db") / 2)) "$data/save.db" ;;
        *) truncate -s "$2" "$data/save.db" ;;
    esac
    if ! "$drive" --seed "$again" --data-dir "$data" --out "$data.pictures" "$tavern" >"$data.output" 2>&1; then
        echo "FAILED $1: the game did not reach the tavern, at $(grep -B1 -m1 '^FAILED' "$data.output" | head -1)"
    elif [ "$(identity "$data/save.db")" != "$(identity "$work/base/save.db")" ]; then
        echo "FAILED $1: the captain's identity was not kept"
    elif ! diff <("$records" state "$data/save.db") "$work/base.state" >"$data.diff"; then
        echo "FAILED $1: records are lost: $(head -4 "$data.diff")"
    elif ! grep -q "taken from the cloud" "$data/skerrow.log"; then
        echo "FAILED $1: the log does not say that the save was taken from the cloud"
    else
        echo "ok $1"
    fi
}
export -f lost

"$drive" --seed "$seed" --data-dir "$work/played" --out "$work/pictures" "$here/../play/new_player.play" \
    >"$work/played.output" 2>&1 ||
    { echo "the play that makes the save failed:"; tail -20 "$work/played.output"; exit 1; }
"$drive" --seed "$seed" --data-dir "$work/played" --out "$work/pictures" "$tavern" >"$work/synced.output" 2>&1 ||
    { echo "a start that synchronises failed:"; tail -20 "$work/synced.output"; exit 1; }
cp -r "$work/played" "$work/base"
"$drive" --seed "$again" --data-dir "$work/base" --out "$work/pictures" "$tavern" >"$work/base.output" 2>&1 ||
    { echo "an undamaged restart failed:"; tail -20 "$work/base.output"; exit 1; }
"$records" state "$work/base/save.db" >"$work/base.state"

printf '%s\n' "empty empty" "missing missing" "first-page 4096" "two-pages 8192" "half half" |
    xargs -P "$jobs" -L 1 bash -c 'lost "$@"' _ >"$work/results"
sort "$work/results"
grep -q '^FAILED' "$work/results" && status=1

# The purchases, and a start on them in the harbour, with the cloud out of reach.
purchases=$here/kill/purchases.play
"$drive" --seed "$seed" --data-dir "$work/bought" --out "$work/pictures" --saves "$here/kill/purchases.saves.yaml" \
    "$purchases" >"$work/bought.output" 2>&1 ||
    { echo "the purchases failed:"; tail -20 "$work/bought.output"; exit 1; }
{
    grep -m1 '^options' "$purchases" | sed -E 's/ --saves [^ ]+//'
    grep -m1 '^wait' "$purchases"
    echo "wait 1"
} >"$work/harbour.play"
for name in intact garbage; do
    cp -r "$work/bought" "$work/$name"
    [ $name = garbage ] && "$records" damage "$work/$name/save.db" game game_data garbage >/dev/null
    "$drive" --seed "$seed" --data-dir "$work/$name" --cloud "$work/$name/unreachable/cloud.db" --out "$work/pictures" \
        "$work/harbour.play" >"$work/$name.output" 2>&1 ||
        { echo "the start on the $name purchases failed:"; tail -20 "$work/$name.output"; exit 1; }
done
if ! diff <("$here/kill/saved_state.py" "$work/garbage/save.db") <("$here/kill/saved_state.py" "$work/intact/save.db")
then
    echo "FAILED purchases: a garbage game_data is not mended from a good copy of the end of the run"
    status=1
else
    echo "ok purchases: $(grep '^gems' <("$here/kill/saved_state.py" "$work/garbage/save.db"))"
fi
exit $status
