#!/usr/bin/env bash
# usage: source_checks.sh
# The layer and format checks fail on each fault they exist for, and pass a tree without one: otherwise their passing
# on the repository would mean nothing.
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
status=0

# Checks a tree that holds one file; `expect` is what the check must print, or empty if it must pass.
try() { # check, file, text, expect
    local check=$1 file=$2 text=$3 expect=$4 output code
    rm -rf "${tree:?}"/*
    cp "$scripts/../.clang-format" "$tree/"
    mkdir -p "$tree/$(dirname "$file")"
    printf '%b' "$text" >"$tree/$file"
    output=$("$scripts/$check" "${@:5}" "$tree" 2>&1)
    code=$?
    if [ -z "$expect" ] && [ $code -ne 0 ]; then
        printf '%s should pass %s "%s", but said:\n%s\n' "$check" "$file" "$text" "$output"
        status=1
    elif [ -n "$expect" ] && { [ $code -eq 0 ] || [[ $output != *"$expect"* ]]; }; then
        printf '%s should fail %s "%s" with "%s", but said (status %d):\n%s\n' "$check" "$file" "$text" "$expect" \
            $code "$output"
        status=1
    fi
}
layers() { try check_layers.sh "$@"; }

up="points up a layer"
layers engine/base/a.cpp '#include "engine/scene/world.h"\n' "$up"
layers engine/base/a.cpp '#include <engine/reflection/type.h>\n' "$up"
layers engine/reflection/private/a.h '#include "engine/scene/world.h"\n' "$up"
layers engine/scene/a.h '#include "engine/assets/resources.h"\n' "$up"
layers engine/assets/a.h '#include "engine/render/camera.h"\n' "$up"
layers engine/render/a.cpp '  #  include "services/store.h"\n' "$up"
layers services/a.cpp '#include "framework/core/state.h"\n' "$up"
layers lib/graph_layout/a.cpp '#include "engine/scene/world.h"\n' "$up"
layers framework/core/a.cpp '#include "framework/ui/label.h"\n' "$up"
layers framework/ui/a.cpp '#include <game/combat/ship.h>\n' "$up"
layers game/a.cpp '#include "app/loader.h"\n' "$up"
layers engine/scene/a.cpp '#include "world.h"\n' "$up"
layers engine/scene/a.cpp '#include "engine/scene/../render/camera.h"\n' "climbs out of its folder"
layers framework/ui/a.cpp '#include <yaml-cpp/yaml.h>\n' "third-party header above the engine"
layers app/a.h '#include <zlib.h>\n' "third-party header above the engine"
layers engine/render/a.h '#include <GL/gl.h>\n' "third-party header in a public header"
layers game/a.cpp '#include "engine/assets/private/documents.h"\n' "private header of a lower layer"
layers engine/assets/a.h '#include "engine/assets/private/documents.h"\n' "private header in a public header"
layers engine/assets/a.cpp '#include "engine/scene/world.h"\n#include "engine/assets/private/documents.h"\n' ""
layers engine/assets/private/a.h '#include <yaml-cpp/yaml.h>\n' ""
layers framework/ui/a.h '#include <glm/vec3.hpp>\n#include <vector>\n#include "engine/core.h"\n' ""
layers app/a.cpp '#include "game/combat/ship.h"\n#include "framework/ui/label.h"\n' ""

try format.sh engine/base/a.cpp 'int  f();\n' "code should be clang-formatted" --check
try format.sh game/a.h 'struct A {\n  int a;\n};\n' "code should be clang-formatted" --check
try format.sh game/a.h 'struct A {\n    int a;\n};\n' "" --check
exit $status
