#!/usr/bin/env bash
# usage: xvfb-run refused_box.sh SKERROW CONTENT_DIR BAKED_DIR
# The game on content that the check refuses shows why in a message box, and no window of its own; once the player
# closes the box it ends with exit 1, having said the same on the terminal.
set -uo pipefail
game=$1
content=$2
baked=$3
work=$(mktemp -d)
trap 'kill -KILL $pid 2>/dev/null; rm -rf "$work"' EXIT
pid=

mkdir -p "$work/install/bin" "$work/install/share/skerrow"
ln "$game" "$work/install/bin/skerrow" 2>/dev/null || cp "$game" "$work/install/bin/skerrow"
ln -s "$baked" "$work/install/share/skerrow/baked"
cp -r "$content" "$work/install/share/skerrow/content"
sed -i 's/^CurrencyRatio: 500/CurrencyRatio: -1/' "$work/install/share/skerrow/content/Data/EconomyData.yaml"

SDL_VIDEODRIVER=x11 "$work/install/bin/skerrow" --data-dir "$work/data" --mute >"$work/out" 2>"$work/err" &
pid=$!

# The box's name is UTF-8, which xdotool's search does not read.
window() { # name
    xwininfo -root -tree | awk -v name="\"$1\":" 'index($0, name) { print $1; exit }'
}

box=
for _ in $(seq 1200); do
    box=$(window "Skerrow cannot start")
    [ -n "$box" ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
[ -n "$box" ] || { echo "no box was shown; the game said:"; cat "$work/err"; exit 1; }
# The box is on the screen, the game waits for it, and opened no window besides it.
xwininfo -id "$box" | grep -q "Map State: IsViewable" || { echo "the box is not on the screen"; exit 1; }
kill -0 $pid || { echo "the game did not wait for the box to be closed"; exit 1; }
if [ -n "$(window Skerrow)" ]; then
    echo "the game opened its window on broken content"
    exit 1
fi

xdotool key --window "$box" Return 2>/dev/null
for _ in $(seq 100); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
wait $pid
status=$?
pid=
[ "$status" = 1 ] || { echo "the game gave exit $status, not 1"; cat "$work/err"; exit 1; }
grep -q "Data/EconomyData.yaml:3: CurrencyRatio must be above 0" "$work/err" ||
    { echo "the terminal does not say why:"; cat "$work/err"; exit 1; }
