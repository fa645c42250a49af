/*
 * A running value is turned into a raw position by its mode, and that position is then bent by a
 * curve. The overload without a value feeds real time through the same path, with a speed of 0.
 */
#include "framework/core/maths/tween_utils.h"

namespace TweenUtils {
namespace {

float RawPosition(float value, float range, TweenMode mode) {
    // A zero range counts as finished, and never reaches the divisions below.
    if (range == 0) return 1;
    switch (mode) {
        case TweenMode::Once: return Clamp01(value / range);
        case TweenMode::PingPong: return PingPong(value, range) / range;
        case TweenMode::Loop: return Repeat(value, range) / range;
    }
    return 0;
}

float Shape(float t, InterpType interp) {
    switch (interp) {
        case InterpType::Smooth: return SmoothStep(0, 1, t);
        case InterpType::Bounce: return std::sin(t * Pi * 0.5f);
        // At 0.5 the square gives 0.25, while the root below gives about 0.71.
        case InterpType::EaseOut: return t * t;
        case InterpType::EaseIn: return std::sqrt(t);
        case InterpType::Linear: break;
    }
    return t;
}

}  // namespace

float Tween(float& value, float speed, float range, TweenMode mode, InterpType interp) {
    const float position = Shape(RawPosition(value, range, mode), interp);
    value += speed;
    return position;
}

float Tween(float range, TweenMode mode, InterpType interp) {
    auto now = static_cast<float>(Time::Realtime());
    return Tween(now, 0, range, mode, interp);
}

}  // namespace TweenUtils
