#pragma once

#include "engine/core.h"

enum class TweenMode { Loop, PingPong, Once };
REFLECT_ENUM(TweenMode, Loop, PingPong, Once);

/// Content is tuned to these shapes, whatever the names suggest.
enum class InterpType {
    Linear,
    Smooth,
    Bounce,   ///< A quarter of a sine wave, with no rebound.
    EaseOut,  ///< The square.
    EaseIn    ///< The square root.
};
REFLECT_ENUM(InterpType, Linear, Smooth, Bounce, EaseOut, EaseIn);

/// Shapes a running value into a position from 0 to 1, which it reaches when the value has run through `range`.
namespace TweenUtils {

/// The position for `value` as it is; then `speed` is added to it.
float Tween(float& value, float speed, float range, TweenMode mode, InterpType interp);
/// Runs on real time, so that all callers share one phase.
float Tween(float range, TweenMode mode, InterpType interp);

}  // namespace TweenUtils
