/*
 * Evaluates number curves and colour gradients over time. Both sort their keys once when built,
 * and both share one search that finds the keys around a time and hands them to a blend function.
 * Evaluate deals with an empty list first, since the search needs at least one key.
 */
#include "engine/base/curve.h"

#include <algorithm>

namespace Engine {
namespace {

/// Holds the end values outside the keys, and calls `blend(before, after, fraction)` between two.
template <class Key, class Value, class Blend>
Value Sample(const std::vector<Key>& keys, Value Key::*value, float time, Blend blend) {
    // Finds the first key later than `time`, so before.time <= time < after->time and the division
    // below is never by zero. Where keys share a time, the last of them takes over at that time.
    const auto after = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (after == keys.begin()) return keys.front().*value;
    if (after == keys.end()) return keys.back().*value;
    const Key& before = *std::prev(after);
    return blend(before, *after, (time - before.time) / (after->time - before.time));
}

// A straight line plus a correction that vanishes at both keys. Going from 0 to 1 with both slopes
// 0, leaving and arriving are -1, so t = 0.25 gives 0.25 + 0.1875 * (-0.75 + 0.25) = 0.15625.
float Hermite(const Curve::Key& from, const Curve::Key& to, float t) {
    const float rise = to.value - from.value;
    const float span = to.time - from.time;
    const float leaving = from.outSlope ? *from.outSlope * span - rise : 0;
    const float arriving = to.inSlope ? *to.inSlope * span - rise : 0;
    return from.value + rise * t + t * (1 - t) * (leaving * (1 - t) - arriving * t);
}

}  // namespace

// Stable, so keys at the same time keep their given order, which decides the value after a jump.
Curve::Curve(std::vector<Key> keys) : m_keys(std::move(keys)) { std::ranges::stable_sort(m_keys, {}, &Key::time); }

Curve Curve::Constant(float value) { return Curve({Key{0, value}}); }

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return Curve({Key{startTime, startValue}, Key{endTime, endValue}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Curve({Key{startTime, startValue, 0.0f, 0.0f}, Key{endTime, endValue, 0.0f, 0.0f}});
}

float Curve::Evaluate(float time) const { return m_keys.empty() ? 0 : Sample(m_keys, &Key::value, time, Hermite); }

float Curve::Duration() const { return m_keys.empty() ? 0 : m_keys.back().time; }

Gradient::Gradient(std::vector<Key> keys) : m_keys(std::move(keys)) {
    std::ranges::stable_sort(m_keys, {}, &Key::time);
}

Color Gradient::Evaluate(float time) const {
    if (m_keys.empty()) return Color::White;
    return Sample(m_keys, &Key::color, time,
                  [](const Key& from, const Key& to, float t) { return Lerp(from.color, to.color, t); });
}

}  // namespace Engine
