/*
 * Maps a share of time to a share of change, with both ends fixed by early returns in Eased, so
 * that the curves only have to serve what lies between.
 */
#include "engine/animation/ease.h"

namespace Engine {
namespace {

/// A fall and three ever smaller bounces, each a parabola.
float Bounce(float t) {
    // On this scale the arcs meet at 1, 2 and 2.5, each time at a height of 1: at 2, 0.25 + 0.75
    // and 0.0625 + 0.9375.
    const float x = t * 2.75f;
    const auto arc = [x](float middle, float least) { return (x - middle) * (x - middle) + least; };
    if (x < 1) return arc(0, 0);
    if (x < 2) return arc(1.5f, 0.75f);
    if (x < 2.5f) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

}  // namespace

float Eased(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float Overshoot = 1.7f;
    const float left = 1 - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Step: return 0;
        case Ease::In: return t * t;
        case Ease::Out: return 1 - left * left;
        case Ease::InOut: return t * t * (3 - 2 * t);
        // Goes past 1 once `left` is below 1.7 times t: at 0.5 it gives 1 - 0.25 * (0.5 - 0.85) =
        // 1.0875.
        case Ease::OutBack: return 1 - left * left * (left - Overshoot * t);
        case Ease::OutBounce: return Bounce(t);
    }
    return t;
}

}  // namespace Engine
