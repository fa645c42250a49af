#pragma once

#include <vector>

namespace MathUtils {

/// Rises from 0 to 1 in ever smaller rebounds as `t` goes from 0 to 1.
float Bounce(float t);

}  // namespace MathUtils

/// The mean of the last few samples.
class AverageValue {
public:
    explicit AverageValue(int samples);

    /// Gives the average with the new sample in it.
    float Add(float val);
    /// 0 before the first sample.
    float Average() const;

private:
    std::vector<float> m_samples;
    int m_index = 0;
    bool m_looped = false;
};
