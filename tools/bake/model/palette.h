#pragma once

#include <map>
#include <optional>

#include "engine/base/random.h"
#include "tools/bake/model/shape.h"

namespace Bake {

/// What a colour's name stands for. Written as "#RRGGBB", as another colour's name, or as a map.
struct Swatch {
    REFLECTED_RECORD(Swatch);
    Engine::Color color = Engine::Color::White;
    float vary = 0;  ///< The share by which each face may be lighter or darker.
    std::string material = "Materials/Painted";
    std::optional<Engine::Rect> uv;  ///< The part of the material's texture that a shape is mapped into.
    std::string alias;

    void Read(Engine::Reader& reader, const Engine::Node& node);
    void Paint(Face& face, Engine::RandomGenerator& random) const;
};

using Palette = std::map<std::string, Swatch>;

/// Looks in `own` before `common`. None for an unknown name, and for names that only stand for each other.
const Swatch* FindSwatch(std::string name, const Palette& own, const Palette& common);

}  // namespace Bake
