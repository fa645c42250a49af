#pragma once

#include "engine/animation/ease.h"
#include "engine/scene/transform.h"

namespace Engine {

/// Moves an object from where it is now to a local position, in scaled time, whether or not it stays active. A move
/// does not stop an earlier one, but overrides it for as long as it lasts.
void TweenLocalPosition(Transform& transform, const Vector3& to, float seconds, Ease ease = Ease::Out);

}  // namespace Engine
