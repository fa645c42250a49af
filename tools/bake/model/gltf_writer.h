#pragma once

#include <string>

#include "tools/bake/model/model.h"

namespace Bake {

/// The bytes of a binary glTF file, in the form that docs/models.md promises.
std::string WriteGltf(const Model& model);

}  // namespace Bake
