#!/usr/bin/env bash
# usage: scripts/check_layers.sh [ROOT]
# Fails on an include that points up a layer, and on a third-party header where only our own belong. ROOT, by default
# the repository, lets a test try it on a tree of its own.
set -uo pipefail
cd "${1:-$(dirname "$0")/..}"
status=0

forbid() { # reason, pattern, grep options and folders
    local reason=$1 pattern=$2
    shift 2
    if grep -srnP --include='*.h' --include='*.cpp' "^\s*#\s*include\s*$pattern" "$@" | sed "s|\$|  <- $reason|" | grep .; then
        status=1
    fi
}
# grep's status for a folder that is absent must not hide a match.
set +o pipefail

# Our own headers, in quotes or, by mistake, in angle brackets.
ours='(?:"|<(?=(?:engine|services|lib|framework|game|app|tools|tests|bench)/))'
up="points up a layer"
forbid "$up" "$ours"'(?!engine/base/)' engine/base
forbid "$up" "$ours"'(?!engine/(base|reflection)/)' engine/reflection
forbid "$up" "$ours"'(?!engine/(base|reflection|scene)/)' engine/scene
forbid "$up" "$ours"'(?!engine/(base|reflection|scene|assets)/)' engine/assets
forbid "$up" "$ours"'(?!engine/)' engine
forbid "$up" "$ours"'(?!(engine|services)/)' services
forbid "$up" "$ours"'(?!(engine/base|lib)/)' lib
forbid "$up" "$ours"'(?!(engine|services|lib|framework)/)' framework
forbid "$up" "$ours"'(?!(engine|services|lib|framework|game)/)' game
forbid "$up" "$ours"'(?!(engine|services|lib|framework|game|app)/)' app
forbid "$up" "$ours"'framework/(?!core/)' framework/core
forbid "climbs out of its folder" '"[^"]*\.\./' engine services lib framework game app

# A standard header has no extension. Third-party ones belong in the sources and private/ folders of the lowest layers.
third_party='<(?!glm/|fmt/core\.h)[^>]*[./]'
forbid "third-party header above the engine" "$third_party" lib framework game app
forbid "third-party header in a public header" "$third_party" --exclude='*.cpp' --exclude-dir=private engine services
forbid "private header of a lower layer" '"(engine|services)/[^"]*private/' lib framework game app
forbid "private header in a public header" '"[^"]*/private/' --exclude='*.cpp' --exclude-dir=private engine services

exit $status
