#pragma once

#include <optional>
#include <vector>

#include "engine/base/color.h"

namespace Engine {

/// A function of time through a list of keys, level before the first and after the last. Without keys it is 0.
class Curve {
public:
    /// A slope that is none points straight at the neighbouring key, so keys without slopes are joined by lines.
    struct Key {
        float time = 0;
        float value = 0;
        std::optional<float> inSlope;
        std::optional<float> outSlope;
    };

    Curve() = default;
    /// The keys may come in any order.
    explicit Curve(std::vector<Key> keys);

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;
    /// In order of time.
    const std::vector<Key>& Keys() const { return m_keys; }
    /// The time of the last key.
    float Duration() const;

private:
    std::vector<Key> m_keys;
};

/// A colour that changes linearly from key to key. Without keys it is white.
class Gradient {
public:
    struct Key {
        float time = 0;
        Color color;
    };

    Gradient() = default;
    explicit Gradient(std::vector<Key> keys);

    Color Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return m_keys; }

private:
    std::vector<Key> m_keys;
};

}  // namespace Engine
