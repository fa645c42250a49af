/*
 * Shapes a rebound curve and keeps a running mean in a fixed ring of samples, where the newest
 * overwrites the oldest once the ring is full.
 */
#include "framework/core/maths/math_utils.h"

#include <numeric>

#include "engine/core.h"

float MathUtils::Bounce(float t) {
    const float c = Clamp01(t);
    return 1 - std::abs(std::sin(2 * Pi * (c + 0.5f) * (c + 0.5f)) * (1 - c));
}

AverageValue::AverageValue(int samples) : m_samples(std::max(samples, 1)) {}

float AverageValue::Add(float val) {
    m_samples[m_index] = val;
    if (++m_index == CountOf(m_samples)) {
        m_index = 0;
        m_looped = true;
    }
    return Average();
}

float AverageValue::Average() const {
    // Until the ring first wraps, only the slots before `m_index` hold samples.
    const int count = m_looped ? CountOf(m_samples) : m_index;
    return count == 0 ? 0 : std::accumulate(m_samples.begin(), m_samples.begin() + count, 0.0f) / count;
}
