#pragma once

#include <optional>

#include "lib/graph_layout/bounds.h"

namespace Lattenby {

/// Selects links by the end that attaches: `Input` is the head and `Output` the tail.
enum class PlugConnectionType { Input, Output, Any };

enum class PlugPosition {
    TopLeft,
    TopCenter,
    TopRight,
    MidLeft,
    MidCenter,
    MidRight,
    BotLeft,
    BotCenter,
    BotRight,
    Floating,
    None
};

/// Where the position lies from the top-left corner of a box; none for `Floating`, which stays where it was put.
inline std::optional<Vector2> PointOnBox(PlugPosition position, const Vector2& size) {
    if (position == PlugPosition::Floating) return std::nullopt;
    if (position == PlugPosition::None) return Vector2();
    const int cell = static_cast<int>(position);
    return Vector2(cell % 3, cell / 3) * size * 0.5f;
}

}  // namespace Lattenby
