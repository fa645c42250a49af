#!/usr/bin/env bash
# usage: scripts/pictures.sh [BUILD] [OUT]
# Takes a picture of every screen and of every level's opening and fight, in English and French, at 16:9 (1280x720)
# and 4:3 (1024x768), into OUT/<screens|level>/<language>-<size>/, and fails where a text does not fit its place or a
# screen cannot be reached. BUILD is build/release by default, OUT pictures/.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
out=${2:-pictures}
drive=$build/skerrow-drive
[[ -x $drive ]] || { echo "no $drive: build the skerrow-drive target first" >&2; exit 2; }
status=0

# Plays one script in the four forms side by side; NAME names the folder.
forms() { # name, script, drive options...
    local name=$1 script=$2
    shift 2
    local pids=() logs=()
    for language in en fr; do
        for size in 1280x720 1024x768; do
            local folder=$out/$name/$language-$size
            mkdir -p "$folder"
            "$drive" --language $language --size $size --out "$folder" "$@" "$script" >"$folder.log" 2>&1 &
            pids+=($!)
            logs+=("$folder.log")
        done
    done
    for i in "${!pids[@]}"; do
        if ! wait "${pids[$i]}"; then
            echo "FAILED: $name, see ${logs[$i]}" >&2
            status=1
        fi
    done
}

pictures=$root/scripts/pictures
forms screens "$pictures/screens.play" --saves "$root/tests/play/screens_fr.saves.yaml"
forms loft_and_boosts "$pictures/loft_and_boosts.play" --scene tavern --saves "$root/tests/play/tavern_sails.saves.yaml"
for scene in "$root"/content/Scenes/Levels/*.yaml; do
    level=$(basename "$scene" .yaml)
    script=$pictures/level.play
    [[ $level == TutorialBattle ]] && script=$pictures/level_without_boosts.play
    forms "$level" "$script" --level "$level"
done
[[ $status == 0 ]] && echo "pictures in $out/"
exit $status
