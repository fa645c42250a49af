#pragma once

#include <optional>
#include <string_view>

#include "engine/reflection/node.h"

namespace Engine {

/// Parses one document. None, with the reason in `problems`, when it is malformed, repeats a key, nests too deep or
/// grows too large through aliases.
std::optional<Node> ParseYaml(std::string_view text, std::string_view fileName, Problems& problems);

}  // namespace Engine
