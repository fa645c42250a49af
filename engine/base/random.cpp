#include "engine/base/random.h"

#include <atomic>
#include <bit>

#include <fmt/core.h>

#include "engine/base/identifiers.h"
#include "engine/base/world_local.h"

namespace Engine {
namespace {

WorldLocal<RandomGenerator> shared;

// Identifiers run on for the whole process, so that a world begun again with the same seed makes new ones.
std::atomic<std::uint64_t> identifierSeed = 0;
std::atomic<std::uint64_t> identifiersMade = 0;

/// An even draw from the unit ball, never so near the centre that it has no direction.
template <class V>
V InsideUnitBall(RandomGenerator& generator) {
    V point;
    do {
        for (int axis = 0; axis < V::length(); ++axis) point[axis] = generator.Range(-1.0f, 1.0f);
    } while (glm::length(point) > 1 || glm::length(point) < MinLength);
    return point;
}

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    m_state = 0;
    Next();
    m_state += seed;
    Next();
}

std::uint32_t RandomGenerator::Next() {
    const std::uint64_t old = m_state;
    m_state = old * 6364136223846793005u + 1442695040888963407u;
    return std::rotr(static_cast<std::uint32_t>((old >> 18 ^ old) >> 27), static_cast<int>(old >> 59));
}

int RandomGenerator::Range(int min, int max) {
    const std::int64_t span = std::int64_t{max} - min;
    const auto steps = static_cast<std::int64_t>(Next() * static_cast<std::uint64_t>(std::abs(span)) >> 32);
    return static_cast<int>(span < 0 ? min - steps : min + steps);
}

float RandomGenerator::Range(float min, float max) {
    const double fraction = (Next() >> 8) / double{0xFFFFFF};
    return static_cast<float>(std::lerp(double{min}, double{max}, fraction));
}

Vector2 RandomGenerator::InsideUnitCircle() { return InsideUnitBall<Vector2>(*this); }
Vector3 RandomGenerator::InsideUnitSphere() { return InsideUnitBall<Vector3>(*this); }
Vector3 RandomGenerator::OnUnitSphere() { return Normalized(InsideUnitSphere()); }

Quaternion RandomGenerator::Rotation() {
    const Vector4 point = glm::normalize(InsideUnitBall<Vector4>(*this));
    return {point.w, point.x, point.y, point.z};
}

RandomGenerator& Random() { return *shared; }

void SeedIdentifiers(std::uint64_t seed) { identifierSeed = seed; }

std::string NewGuid() {
    // Each identifier has a generator of its own, so that threads that make objects need no lock.
    const std::uint64_t count = identifiersMade.fetch_add(1);
    RandomGenerator generator(identifierSeed.load() ^ (count + 1) * 0x9E3779B97F4A7C15u);
    generator.Next();
    const std::uint32_t early = generator.Next(), middle = generator.Next(), late = generator.Next();
    // The fixed bits mark it as a random identifier (version 4).
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:04x}{:08x}", early, middle >> 16, middle & 0xFFF,
                       (late >> 16 & 0x3FFF) | 0x8000, late & 0xFFFF, generator.Next());
}

}  // namespace Engine
