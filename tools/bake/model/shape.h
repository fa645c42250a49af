#pragma once

#include "engine/reflection/object.h"
#include "engine/reflection/reader.h"
#include "tools/bake/model/model.h"

namespace Bake {

// A shape is a reflected record with two functions: `Fault()` says why it cannot be built, or is empty, and `Build()`
// gives its faces. part.cpp lists the key that stands for each.

/// No count in a recipe may pass this, so that a slip of the finger cannot stall the build.
inline constexpr int kMaxCount = 200;

constexpr bool IsCount(int count, int least) { return count >= least && count <= kMaxCount; }

/// The swatch for the `index`th band of a shape: the list repeats, and without one the part's colour holds.
inline std::string SwatchAt(const std::vector<std::string>& colors, std::size_t index) {
    return colors.empty() ? std::string() : colors[index % colors.size()];
}

}  // namespace Bake
