#pragma once

#include "engine/base/enum.h"

namespace Engine {

/// How a change is spread over its time. `Step` holds the old value until the end; `OutBack` overshoots a little.
enum class Ease { Linear, Step, In, Out, InOut, OutBack, OutBounce };
REFLECT_ENUM(Ease, Linear, Step, In, Out, InOut, OutBack, OutBounce);

/// Exactly 0 up to a `t` of 0, and exactly 1 from 1.
float Eased(Ease ease, float t);

}  // namespace Engine
