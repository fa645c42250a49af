#!/usr/bin/env bash
# usage: full_disk.sh SKERROW_DRIVE
# Buys two ships on a full disk, in English and then in French, and fails unless the game says so on screen each time,
# and once there is room again, saves them: a restart finds the same save as two purchases on a roomy disk, and nothing
# is left of the writes that failed. The full disk is a small file system of the test's own, in a mount namespace of its
# own, and the drive's filling is refused on anything larger.
set -uo pipefail
drive=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ "${FULL_DISK_NAMESPACE:-}" != 1 ]; then
    if [ "$(id -u)" = 0 ]; then own=(unshare -m); else own=(unshare -m --map-root-user); fi
    FULL_DISK_NAMESPACE=1 exec "${own[@]}" "$0" "$@"
fi
work=$(mktemp -d)
trap 'umount "$work/small" "$work/large" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/small" "$work/large"
mount -t tmpfs -o size=16m tmpfs "$work/small" || { echo "cannot make a small file system"; exit 1; }
# Larger than any disk that the drive fills; a tmpfs takes no memory for room it does not use.
mount -t tmpfs -o size=100m tmpfs "$work/large" || { echo "cannot make a second file system"; exit 1; }
status=0

run() { # name, script, options...
    local name=$1 script=$2
    shift 2
    if ! "$drive" --out "$work/pictures" "$@" "$script" >"$work/$name.output" 2>&1; then
        echo "$name failed:"
        cat "$work/$name.output"
        status=1
    fi
}

if "$drive" --data-dir "$work/large/data" --out "$work/pictures" "$here/disk/refused.play" >"$work/refused.output" 2>&1 ||
    ! grep -q "only one of at most 64 MB is filled" "$work/refused.output" || [ -e "$work/large/data/disk-filler" ]; then
    echo "filling a disk of 100 MB was not refused:"
    cat "$work/refused.output"
    status=1
fi

data=$work/small/data
run english "$here/disk/full_en.play" --data-dir "$data"
run french "$here/disk/full_fr.play" --data-dir "$data"
# The same two purchases with room to spare.
grep -v '^disk\|^wait.*text\|^screenshot' "$here/disk/full_en.play" >"$work/roomy_en.play"
grep -v '^disk\|^wait.*text\|^screenshot' "$here/disk/full_fr.play" >"$work/roomy_fr.play"
run "roomy english" "$work/roomy_en.play" --data-dir "$work/roomy" --saves "$here/kill/purchases.saves.yaml"
run "roomy french" "$work/roomy_fr.play" --data-dir "$work/roomy"
printf 'options --scene harbour\nwait state HarborUI+state_MenuListener within 30\n' >"$work/restart.play"
run "restart" "$work/restart.play" --data-dir "$data"
run "restart with room" "$work/restart.play" --data-dir "$work/roomy"
full=$("$here/kill/saved_state.py" "$data/save.db")
roomy=$("$here/kill/saved_state.py" "$work/roomy/save.db")
if [ "$full" != "$roomy" ]; then
    echo "the purchases on the full disk were not saved; the save holds:"
    echo "$full"
    echo "and with room it holds:"
    echo "$roomy"
    status=1
fi
left=$(find "$data" -name '*draft*' -o -name disk-filler)
if [ -n "$left" ]; then
    echo "left on the disk: $left"
    status=1
fi
[ -n "${FULL_DISK_PICTURES:-}" ] && cp "$work"/pictures/full_disk_*.png "$FULL_DISK_PICTURES"/ 2>/dev/null
exit $status
