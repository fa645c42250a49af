#!/usr/bin/env bash
# usage: install.sh BUILD
# The game installed into a folder of its own and then moved finds its content where it now lies: the installed check
# finds no problem in it, and the installed drive plays the start of the game from it to the title page.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
game=$work/moved
for file in bin/skerrow share/applications/skerrow.desktop share/icons/hicolor/scalable/apps/skerrow.svg \
    share/icons/hicolor/128x128/apps/skerrow.png share/skerrow/content/KestruneSettings.yaml; do
    test -s "$game/$file" || { echo "not installed: $file"; exit 1; }
done
grep -qx "Exec=skerrow" "$game/share/applications/skerrow.desktop"
grep -qx "Icon=skerrow" "$game/share/applications/skerrow.desktop"
"$game/bin/skerrow" --version | grep -q "^Skerrow "

"$game/bin/skerrow-check"
printf 'wait button big_play_button within 60\nexpect no warning\n' |
    "$game/bin/skerrow-drive" --data-dir "$work/data" --out "$work/pictures" -
grep -q "The content is in $game/share/skerrow/content" "$work/data/skerrow.log" ||
    { echo "the moved game did not read its own content"; cat "$work/data/skerrow.log"; exit 1; }
