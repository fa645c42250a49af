#!/usr/bin/env bash
# usage: driver.sh SKERROW_DRIVE
# A script that should fail does, and says why: otherwise no play test would mean anything.
drive=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0

fails() { # script, what the output must hold, further options
    local output
    output=$(printf '%b\n' "$1" | "$drive" --scene gallery --size 320x180 --out "$out" "${@:3}" - 2>&1)
    if [ $? -ne 1 ] || [[ $output != *"$2"* ]]; then
        printf 'expected "%s" to fail with "%s", but got:\n%s\n' "$1" "$2" "$output"
        status=1
    fi
}

fails '# comment\nexpect text "Kraken"' '-:2: expect text "Kraken"'
[ -s "$out/script_failure.png" ] || { echo "a failure left no picture"; status=1; }
fails 'wait no text "Set Sail" within 1' 'set_sail "Set Sail" at'
fails 'click settings\nexpect button set_sail' '(covered)'
fails 'wait state StateSceneProxy within 1' 'wait state StateSceneProxy'
fails 'expect no state Kraken' '"Kraken" is not the name of exactly one state class'
fails 'expect objects Kraken >= 1' 'found 0'
fails 'expect shown Kraken' '-:1: expect shown Kraken'
fails 'expect no shown caption' '-:1: expect no shown caption'
fails 'dance' '"dance" is not a step'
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
exit $status
