#pragma once

#include "tools/bake/model/hull.h"
#include "tools/bake/model/palette.h"
#include "tools/bake/model/placement.h"

namespace Bake {

/// One entry of a recipe, apart from its shape and the parts below it.
struct Part : Pose {
    REFLECTED_RECORD(Part);
    std::string name;
    std::string use;

    // These hold for the parts below it too.
    std::string color;
    Palette palette;
    std::optional<Lines> lines;

    std::vector<Pose> each;
    Series repeat;
    std::optional<Scatter> scatter;
    bool grounded = false;
    std::optional<Fit> fit;
    bool mirror = false;

    bool merge = false;
    std::optional<Breakup> breakup;
    std::optional<Engine::Quaternion> axes;
    bool centered = false;

    /// Why it cannot be built, or empty.
    std::string Fault() const;
    /// Gives its contents the name, pivot and sections that it asks for.
    void MakeNode(Model& model) const;
};

/// The map without its shape, its parts and its pieces, for reading as a `Part`.
Engine::Node PartKeys(const Engine::Node& node);

/// The faces of each shape that the map has a key for, not yet painted.
Faces BuildShapes(const Engine::Node& node, const Lines& lines, Engine::Reader& reader);

}  // namespace Bake
