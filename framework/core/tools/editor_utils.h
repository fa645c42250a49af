#pragma once

#include "engine/core.h"

namespace EditorUtils {

/// Moves the object to the mean of its children's positions, and leaves them where they are.
void CenterToChildren(GameObject& object);

}  // namespace EditorUtils
