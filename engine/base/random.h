#pragma once

#include <cstdint>
#include <string>

#include "engine/base/maths.h"

namespace Engine {

/// A PCG32 generator: one seed gives the same draws with every compiler and library.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t Next();

    /// Excludes `max`; gives `min` when the two are equal.
    int Range(int min, int max);
    /// Includes both ends.
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Quaternion Rotation();

private:
    std::uint64_t m_state = 0;
};

/// The generator that the game's rules share, seeded by the world. What is only for show (particles, the choice of a
/// sound) keeps a generator of its own, so that a run is the same whether or not it is drawn or heard.
RandomGenerator& Random();

/// A random 128-bit identifier as 36 characters. It does not come from `Random()`, so two runs never share one.
std::string NewGuid();

}  // namespace Engine
