#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/reflection/node.h"
#include "tools/bake/model/model.h"

namespace Bake {

/// Gives the text of a file in the content folder, or none.
using RecipeSource = std::function<std::optional<std::string>(const std::string& file)>;

/// Builds the model that a recipe such as "Models/Props/Palm" describes (see docs/models.md). It is of no use if
/// anything was added to `problems`.
Model BuildRecipe(const std::string& path, const RecipeSource& source, Engine::Problems& problems);

}  // namespace Bake
