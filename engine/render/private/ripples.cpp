/*
 * Computes the tiling water bitmap that Painter uploads when a shader first samples it.
 * MakeRipples sums the waves from ChooseWaves into slopes and a height, and lets the slopes shift
 * the point where Lace measures the foam. One generator serves the waves first and the seeds
 * after, so a change to the number of waves also changes the foam.
 */
#include "engine/render/private/ripples.h"

#include "engine/base/random.h"

namespace Engine {
namespace {

constexpr int Side = 256;
constexpr int LaceCells = 9;

/// Whole numbers of waves fit along each side, so that the square tiles.
struct Wave {
    int alongX;
    int alongZ;
    int phase;
    float height;
};

std::vector<Wave> ChooseWaves(RandomGenerator& random) {
    std::vector<Wave> waves;
    for (int i = 0; i < 28; ++i) {
        // Runs from 2.2 waves per side to about 15.5; finer waves are lower.
        const float count = 2.2f * std::pow(1.075f, static_cast<float>(i));
        const float heading = random.Range(-1.2f, 1.2f);
        waves.push_back({RoundToInt(count * std::sin(heading)), RoundToInt(count * std::cos(heading)),
                         random.Range(0, Side), std::pow(count, -1.25f)});
    }
    return waves;
}

/// How near the point, in cells, is to a border between the scattered seeds: 1 on it, 0 well away.
float Lace(float x, float z, const std::vector<Vector2>& seeds) {
    float nearest = Infinity, second = Infinity;
    for (int row = static_cast<int>(z) - 1; row <= static_cast<int>(z) + 1; ++row) {
        for (int column = static_cast<int>(x) - 1; column <= static_cast<int>(x) + 1; ++column) {
            // The seed's index wraps but its position does not, so cell 9 repeats cell 0 and the
            // lace tiles.
            const Vector2& seed = seeds[row % LaceCells * LaceCells + column % LaceCells];
            const float distance = std::hypot(column + seed.x - x, row + seed.y - z);
            // This must come before nearest changes: with 0.5 and 0.9 so far, a distance of 0.3
            // makes second 0.5, then nearest 0.3.
            second = std::min(second, std::max(nearest, distance));
            nearest = std::min(nearest, distance);
        }
    }
    return Clamp01(0.62f - (second - nearest) * 0.7f + nearest * 0.5f);
}

}  // namespace

Bitmap MakeRipples() {
    RandomGenerator random(11);
    const std::vector<Wave> waves = ChooseWaves(random);
    std::vector<Vector2> seeds(std::size_t(LaceCells) * LaceCells);
    for (Vector2& seed : seeds) seed = {random.Value(), random.Value()};
    float sine[Side];
    for (int i = 0; i < Side; ++i) sine[i] = std::sin(2 * Pi * i / Side);

    Bitmap ripples(Side, Side);
    for (int z = 0; z < Side; ++z) {
        for (int x = 0; x < Side; ++x) {
            float slopeX = 0, slopeZ = 0, height = 0;
            for (const Wave& wave : waves) {
                // A negative sum wraps by a multiple of 256, so the remainder stays right: -1
                // gives 255.
                const unsigned angle = wave.alongX * x + wave.alongZ * z + wave.phase;
                // A quarter turn ahead in the sine table is the cosine, which is the slope of the
                // height.
                const float slope = wave.height * sine[(angle + Side / 4) % Side];
                slopeX += slope * wave.alongX;
                slopeZ += slope * wave.alongZ;
                height += wave.height * sine[angle % Side];
            }
            // The slopes bend the threads. Adding a whole tile keeps the cell numbers positive.
            const float lace = Lace(LaceCells * (1 + float(x) / Side) + slopeX * 0.05f,
                                    LaceCells * (1 + float(z) / Side) + slopeZ * 0.05f, seeds);
            ripples.At(x, z) = Pixel::From({0.5f + slopeX * 0.09f, 0.5f + slopeZ * 0.09f, 0.5f + height * 0.26f, lace});
        }
    }
    return ripples;
}

}  // namespace Engine
