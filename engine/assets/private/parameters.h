#pragma once

#include <optional>

#include "engine/reflection/node.h"

namespace Engine {

/// The document with each `<<name>>` filled from `arguments`, or else from the defaults under its `parameters`.
/// What it adds, in bytes of memory, is taken from `budget`; none when that runs out.
std::optional<Node> FillParameters(const Node& document, const Node* arguments, std::ptrdiff_t& budget,
                                   Problems& problems);

}  // namespace Engine
