#!/usr/bin/env bash
# usage: xvfb-run window.sh SKERROW
# The real game, in a real window, takes a click before and after a resize and after being minimised, goes full screen
# on Alt+Enter, and quits cleanly.
set -euo pipefail
data=$(mktemp -d)
log=$data/skerrow.log
SDL_VIDEODRIVER=x11 "$1" --scene gallery --size 960x540 --data-dir "$data" --mute &
game=$!
trap 'kill -KILL $game 2>/dev/null || true; rm -rf "$data"' EXIT

await() { # what the log must hold, [how many times]
    local count
    for _ in $(seq 600); do
        count=$(grep -cs "$1" "$log" || true)
        if [ "${count:-0}" -ge "${2:-1}" ]; then return; fi
        kill -0 $game
        sleep 0.1
    done
    echo "never logged: $1"
    cat "$log"
    exit 1
}

await "The window is 960x540"
window=$(xdotool search --name '^Skerrow$')
xdotool mousemove --window "$window" 845 495 click 1
await "Clicked .*/set_sail"

xdotool windowsize "$window" 3 2
await "The window is 3x2"
xdotool windowsize "$window" 640 480
await "The window is 640x480"
xdotool mousemove --window "$window" 563 409 click 1
await "Clicked .*/customise"

xdotool windowunmap "$window"
await "The window is minimised"
sleep 1
kill -0 $game
xdotool windowmap "$window"
await "The window is shown again"
xdotool mousemove --window "$window" 563 409 click 1
await "Clicked .*/customise" 2

# Back from full screen is for a window manager to do, and there is none here.
xdotool windowfocus --sync "$window" key alt+Return
await "The window is 1280x720"

kill -TERM $game
wait $game
! grep -i error "$log"
