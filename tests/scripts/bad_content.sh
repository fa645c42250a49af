#!/usr/bin/env bash
# usage: bad_content.sh SKERROW_CHECK SKERROW CONTENT_DIR BAKED_DIR
# Breaks a copy of the content in one way at a time. For each break the check and the game both refuse it: exit 1
# without a crash, and the check's first line names the file and line that the break is in. The game says the same on
# the terminal before it opens a window.
set -uo pipefail
check=$1
game=$2
content=$3
baked=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The game finds its content beside its program, as an installed game does.
mkdir -p "$work/install/bin" "$work/install/share/skerrow"
ln "$game" "$work/install/bin/skerrow" 2>/dev/null || cp "$game" "$work/install/bin/skerrow"
ln -s "$baked" "$work/install/share/skerrow/baked"
copy=$work/install/share/skerrow/content

# name | what breaks it, run in the copy | the first line the check must give, as an extended regex
cases=(
    "missing graph|sed -i 's#boot: Graphs/Core/Boot#boot: Graphs/Core/BootNoSuch#' Graphs/Core/Auth.yaml|Graphs/Core/Auth.yaml:10: .*Graphs/Core/BootNoSuch"
    "graph that contains itself|sed -i 's#front: Graphs/Core/Front#front: Graphs/Core/Auth#' Graphs/Core/Auth.yaml|Graphs/Core/Auth.yaml:11: this graph contains itself through front"
    "empty economy|: > Data/EconomyData.yaml|Data/EconomyData.yaml:1: the file is empty"
    "negative currency ratio|sed -i 's/^CurrencyRatio: 500/CurrencyRatio: -1/' Data/EconomyData.yaml|Data/EconomyData.yaml:3: CurrencyRatio must be above 0"
    "no ratings per unit price|sed -i 's/^RatingsPerUnitPrice: 1000/RatingsPerUnitPrice: 0/' Data/EconomyData.yaml|Data/EconomyData.yaml:3: RatingsPerUnitPrice must be above 0"
    "curve that falls|sed -i 's/{id: ships, num_premiums: 7, premium_factor: 1.5, min_price: 2, max_price: 60}/{id: ships, num_premiums: 7, premium_factor: 1.5, min_price: 60, max_price: 2}/' Data/EconomyData.yaml|Data/EconomyData.yaml:3: the curve ships needs"
    "hull that is no ship|sed -i '12s#ShipModel: Prefabs/Items/Ships/MW_Hawk#ShipModel: Prefabs/Buildings/Hut#' Data/ItemData/Items/Ships.yaml|Data/ItemData/Items/Ships.yaml:12: the hull's model"
    "camera button without its dialog|sed -i 's#^  shot: {state: HelperStates+state_TakeScreenshot, object: Dialogs/SharePicture}#  shot: HelperStates+state_TakeScreenshot#' Graphs/Front/BarButtons.yaml|Graphs/Front/BarButtons.yaml:19: shot needs a SimpleDialogObject as its object"
    "hud without its ammo counter|sed -i '/m_ammoInfo: /d' UI/Battle/Hud.yaml|UI/Battle/Hud.yaml:[0-9]+: m_ammoInfo must be given"
    "boosts panel without its wheel|sed -i '/m_boostSpinner: /d' UI/Boosts/BoostsPanel.yaml|UI/Boosts/BoostsPanel.yaml:[0-9]+: m_boostSpinner must be given"
    "bad YAML|sed -i 's/^RatingsPerUnitPrice: 1000/RatingsPerUnitPrice: [1000/' Data/EconomyData.yaml|Data/EconomyData.yaml:[0-9]+: malformed YAML"
    "unknown class|sed -i 's/^class: Authentication/class: NoSuchClassHere/' Graphs/Core/Auth.yaml|Graphs/Core/Auth.yaml:6: there is no state class \"NoSuchClassHere\""
    "missing asset|sed -i '25s#Data/Tags/fort_guns#Data/Tags/no_such_tag#' Quests/Campaign/Objectives.yaml|Quests/Campaign/Objectives.yaml:25: there is nothing at \"Data/Tags/no_such_tag\""
    "wrong type|sed -i 's/^RatingsPerUnitPrice: 1000/RatingsPerUnitPrice: lots/' Data/EconomyData.yaml|Data/EconomyData.yaml:4: RatingsPerUnitPrice: expected a number"
    "cycle|sed -i 's#^template: Prefabs/Buildings/Hut#template: Prefabs/Buildings/WashedHut#' Prefabs/Buildings/WashedHut.yaml|Prefabs/Buildings/WashedHut.yaml:2: a template includes itself"
    "huge number|sed -i 's/^GemsSailsRepairCost: .*/GemsSailsRepairCost: 99999999999999999999/' Data/EconomyData.yaml|Data/EconomyData.yaml:57: GemsSailsRepairCost: expected a whole number"
    "empty file|: > Dialogs/Quit.yaml|Dialogs/Quit.yaml:1: the file is empty"
    "binary file|head -c 4096 '$check' > Data/Tags.yaml|Data/Tags.yaml:1: malformed YAML"
    "missing required file|rm Data/EconomyData.yaml|Data/EconomyData.yaml:1: the game needs this file"
    "bad translation sheet|sed -i 's/^health: {EN: \"Oak Planking\", FR: \"Bordé de chêne\"}/health: [Oak]/' Localization/Sheets/boost.yaml|Localization/Sheets/boost.yaml:3: health: expected a text for each language"

    # Shaders are compiled, and a byte that is no text is found where it stands.
    "shader that does not compile|sed -i '/^vertex:/a\  this is not glsl;' Shaders/Shore.yaml|Shaders/Shore.yaml:10: the shader does not compile: vertex code"
    "byte that is no text|sed -i '3s/Oak/\xffOak/' Localization/Sheets/boost.yaml|Localization/Sheets/boost.yaml:3: malformed YAML: invalid leading UTF-8 octet at column 15"
    # Amounts and sizes out of their range, text ids and scenes that name nothing, lists the game needs emptied, and
    # refusals at the line that is wrong: the scene that gives a template a bad value, and a file of entries that lost them.
    "reward beyond an int|sed -i 's/m_units: 3, m_type: Secondary/m_units: 3e12, m_type: Secondary/' Quests/Journey.yaml|Quests/Journey.yaml:19: m_units must be from 0 to 1000, not 3e12"
    "price curve of NaN|sed -i 's/{id: ships, num_premiums: 7, premium_factor: 1.5, min_price: 2,/{id: ships, num_premiums: 7, premium_factor: 1.5, min_price: NaN,/' Data/EconomyData.yaml|Data/EconomyData.yaml:19: min_price must be from 0 to 100000, not NaN"
    "no scenes|sed -i 's/^Scenes: .*/Scenes: []/' Settings/Project.yaml|Settings/Project.yaml:2: Scenes must not be left empty"
    "scene that is not there|sed -i 's/^Scenes: \[00-Loader,/Scenes: [00-LoaderNx,/' Settings/Project.yaml|Settings/Project.yaml:2: there is no scene \"00-LoaderNx\""
    "harbour card of an unknown sheet|sed -i 's/id_turret;ItemGroups/id_turret;ItemGroupsNx/' Data/Stores/Harbour.yaml|Data/Stores/Harbour.yaml:41: the sheet \"ItemGroupsNx\" has no text \"id_turret\""
    "tavern card that leads nowhere|sed -i 's/m_data: \[tavern\]/m_data: []/' Data/Stores/Harbour.yaml|Data/Stores/Harbour.yaml:15: a main-menu button needs the exit it leads to"
    "round buttons of no size|sed -i 's/size: 72}/size: -72}/' UI/Widgets/RoundButton.yaml|UI/Widgets/RoundButton.yaml:2: size must be from 0 to 10000, not -72"
    "bar that covers the harbour|sed -i '14s/size: \[0, 104\]/size: [0, 4.8e13]/' UI/Frontend/NavBar.yaml|UI/Frontend/NavBar.yaml:14: size must be from 0 to 10000, not 4.8e13"
    "route point far away in a scene|sed -i '137s/\[65, 0, 150\]/[1e12, 0, 150]/' Scenes/Levels/HangmanGate.yaml|Scenes/Levels/HangmanGate.yaml:137: m_localposition must be from -20000 to 20000, not 1e12"
    "route point of NaN in a scene|sed -i '38s/\[340, 0, -160\]/[NaN, 0, -160]/' Scenes/Levels/SquallShipBattle.yaml|Scenes/Levels/SquallShipBattle.yaml:38: m_localposition must be from -20000 to 20000, not NaN"
    "template broken by its scene|sed -i '137s/\[65, 0, 150\]/[1e12, 0, 150]/' Scenes/Levels/HangmanGate.yaml|Scenes/Levels/HangmanGate.yaml:133: an agent does not get round this route .*\\([^)]*Prefabs/Levels/EnemyRoute.yaml:6\\)"
    "tags without entries|sed -i 's/^entries:/entriez:/' Data/Tags.yaml|Data/Tags.yaml:3: this file holds no entries"
    "captain without a description|sed -i '/^bloody_ned_desc:/d' Localization/Sheets/pirates.yaml|Data/Captains.yaml:8: the sheet \"pirates\" has no text \"bloody_ned_desc\""
    "gravity upwards|sed -i 's/^Gravity: \[0, -9.81, 0\]/Gravity: [0, 9.81, 0]/' Settings/Physics.yaml|Settings/Physics.yaml:1: Gravity must pull down"
    "gravity of NaN|sed -i 's/^Gravity: \[0, -9.81, 0\]/Gravity: [0, NaN, 0]/' Settings/Physics.yaml|Settings/Physics.yaml:2: Gravity must be from -1000 to 1000, not NaN"
)

failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

for entry in "${cases[@]}"; do
    IFS='|' read -r name break expected <<<"$entry"
    rm -rf "$copy"
    cp -r "$content" "$copy"
    (cd "$copy" && eval "$break") || { fail "$name: cannot break the copy"; continue; }
    if cmp -s <(cd "$content" && find . -type f -exec md5sum {} + | sort) \
        <(cd "$copy" && find . -type f -exec md5sum {} + | sort); then
        fail "$name: the break changed nothing"
        continue
    fi

    # Without a display the game shows no box; it stops before its window with the check's lines on the terminal.
    # A game that starts in spite of the break would run on for ever, offscreen.
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 300 "$work/install/bin/skerrow" --data-dir "$work/data" \
        >"$work/game.out" 2>"$work/game.err" </dev/null &
    game_run=$!
    timeout 300 "$check" "$copy" >"$work/check.out" 2>"$work/check.err"
    status=$?
    [ "$status" = 1 ] || fail "$name: skerrow-check gave exit $status, not 1"
    line=$(grep -Em1 "^$copy/$expected" "$work/check.out")
    [ -n "$line" ] || fail "$name: skerrow-check does not say $expected; it says: $(head -c 600 "$work/check.out")"

    wait $game_run
    status=$?
    [ "$status" = 1 ] || fail "$name: the game gave exit $status, not 1: $(tail -c 600 "$work/game.err")"
    # Under the sanitizers a fault also ends with exit 1, so their reports are looked for as well.
    for err in "$work/check.err" "$work/game.err"; do
        ! grep -qE "Sanitizer|runtime error:" "$err" || fail "$name: $(grep -Em1 "Sanitizer|runtime error:" "$err")"
    done
    [ -z "$line" ] || grep -qxF "$line" "$work/game.err" ||
        fail "$name: the game does not say \"$line\": $(tail -c 600 "$work/game.err")"
done

# The unbroken copy passes.
rm -rf "$copy"
cp -r "$content" "$copy"
"$check" "$copy" >"$work/check.out" 2>&1 || fail "the unbroken copy does not pass: $(head -c 600 "$work/check.out")"
exit $failed
