#!/usr/bin/env bash
# usage: driver.sh SKERROW_DRIVE
# A script that should fail does, and says why: otherwise no play test would mean anything.
drive=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
# Long enough for a slow build to start the game, and far short of what a step that hangs would take.
limit=120

fails_file() { # script file, what the output must hold, further options
    local output code
    output=$(timeout -k 5 "$limit" "$drive" --scene gallery --size 320x180 --out "$out/pictures" "${@:3}" "$1" 2>&1 \
        <"${stdin:-/dev/null}")
    code=$?
    if [ $code -ne 1 ] || [[ $output != *"$2"* ]]; then
        printf 'expected %s to fail with "%s", but it exited with %s:\n%s\n' "$1" "$2" "$code" "$output"
        status=1
    fi
}

fails() { # script, what the output must hold, further options
    printf '%b\n' "$1" >"$out/script"
    stdin=$out/script fails_file - "${@:2}"
}

fails '# comment\nexpect text "Kraken"' '-:2: expect text "Kraken"'
[ -s "$out/pictures/script_failure.png" ] || { echo "a failure left no picture"; status=1; }
fails 'wait no text "Set Sail" within 1' 'set_sail "Set Sail" at'
fails 'click settings\nexpect button set_sail' '(covered)'
fails 'wait state StateSceneProxy within 1' 'wait state StateSceneProxy'
fails 'expect no state Kraken' '"Kraken" is not the name of exactly one state class'
fails 'expect objects Kraken >= 1' 'found 0'
fails 'expect shown Kraken' '-:1: expect shown Kraken'
fails 'expect no shown caption' '-:1: expect no shown caption'
fails 'dance' '"dance" is not a step'
fails 'wait 3600\ndance' 'skerrow-drive: -:2: "dance" is not a step'
fails 'tap 0.5 2' 'not from 0 to 1'
fails 'wait 1 2' 'did not expect "2"'
fails 'expect text "open' '-:1: a quotation mark is not closed'
fails 'include missing.play' 'cannot read missing.play'
fails 'expect picture start' 'no picture was remembered as "start"'
fails 'remember start\nexpect no picture start' 'found a mean difference of 0 out of 255'
fails 'timing report load' 'timing was not started'
fails 'timing start\ntiming report' 'a name for the figures'
# A kept number is read from what a text shows, its groups of digits together, and sums reckon with it.
fails 'keep gold shown gold/amount\nkeep sails shown sails/amount\nexpect Global.CurrencyData.Gold == gold + sails - 1' \
    'found none, against 12484'
fails 'keep gold Global.CurrencyData.Gold' 'there is no value to keep'
fails 'keep gold shown gold/amount\nexpect objects entry == gold + plenty' 'cannot add "12480" and "plenty"'
fails 'remember corner 0.1 0.1 0.11 0.5' 'smaller than a square'
printf 'ships: [0]\n' >"$out/list.yaml"
fails 'wait 1' 'the dataset ships is a map of records' --saves "$out/list.yaml"
fails 'wait 1' 'cannot read the saves' --saves "$out/missing.yaml"
fails 'wait 1' '/dev/zero is no saves: it is larger than 1048576 bytes' --saves /dev/zero

# The drive removes nothing that it did not make.
mkdir -p "$out/kept"
echo aboard >"$out/kept/log.txt"
fails "copy data $out/kept" "$out/kept is already there and not an empty folder"
[ "$(cat "$out/kept/log.txt" 2>/dev/null)" = aboard ] || { echo "copy data removed what a folder held"; status=1; }
fails "copy data $out/data/kept" "$out/data/kept is inside the data folder" --data-dir "$out/data"

# Numbers and paths that would hang the run or write outside the pictures' folder.
fails '# a long wait\nwait 1e12' $'-:2: wait 1e12\nFAILED: expected seconds from 0 to 3600, found "1e12"'
fails 'hold 0.5 0.5 1e9' 'expected seconds from 0 to 3600, found "1e9"'
fails 'drag 0 0 1 1 -1' 'expected seconds from 0 to 3600, found "-1"'
fails 'wait state StateSceneProxy within 1e9' 'found "1e9"'
fails 'monkey -5' $'-:1: monkey -5\nFAILED: expected seconds from 0 to 3600, found "-5"'
fails 'clock +1e30' 'the clock moves at most 87840 hours at a time'
for name in ../outside "$out/outside" nested/../../outside ..; do
    fails "screenshot $name" "\"$name\" is not a file below the folder for pictures"
done
[ -e "$out/outside.png" ] && { echo "a picture was written outside --out"; status=1; }
fails 'wait 1' $'skerrow-drive: --expansion-after: expected seconds from 0 to 3600, found "-1"' --phone \
    --expansion-after -1
printf 'options --phone --expansion-after nan\nwait 1\n' >"$out/late.play"
fails_file "$out/late.play" "$out/late.play:1: --expansion-after: expected seconds from 0 to 3600, found \"nan\""
printf 'options nan frontend\nwait 1\n' >"$out/stray.play"
fails_file "$out/stray.play" "$out/stray.play:1: The following arguments were not expected: frontend nan"

# Files that are no scripts.
fails_file /dev/zero '/dev/zero is no script: it is larger than 1048576 bytes'
stdin=/dev/zero fails_file - '- is no script: it is larger than 1048576 bytes'
printf 'wait 1\n\0\1\2\3\n' >"$out/binary.play"
fails_file "$out/binary.play" "$out/binary.play:2: a script is text, and this line holds a NUL byte"
for _ in $(seq 1000); do echo 'wait 1'; done >"$out/steps.inc"
for _ in $(seq 200); do echo 'include steps.inc'; done >"$out/many.play"
fails_file "$out/many.play" "$out/steps.inc:1: with what it includes, the script is longer than 100000 steps"
exit $status
