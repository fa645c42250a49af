/*
 * Reads sound recipes and their layers from a parsed map and checks their numbers. Each Read first
 * fills the fields and then compares them with their limits. A value out of range is reported and
 * left as it is, and the checks go on, so one run can show several problems.
 */
#include "tools/bake/sound/sound_recipe.h"

#include "engine/reflection/reader.h"
#include "engine/reflection/reflect.h"

namespace Bake {
namespace {

constexpr float kLongest = 60;

/// Reports numbers of one map that lie outside their range, at their own line.
struct Limits {
    Engine::Reader& reader;
    const Engine::Node& map;

    void Check(std::string_view key, float value, float least, float most) const {
        // NaN fails both comparisons, so it is reported too.
        if (value >= least && value <= most) return;
        // A value can be out of range without being written in the map, such as a default attack
        // longer than a short length; the problem then points at the map.
        const Engine::Node* node = map.Find(key);
        reader.Problem(node ? *node : map, "expected {0} to be from {1} to {2}", key, least, most);
    }
    // An empty sweep passes, which is why an empty pitch has a check of its own.
    void Check(std::string_view key, const Sweep& sweep) const {
        for (const float frequency : sweep) Check(key, frequency, 1, 20000);
    }
};

}  // namespace

REFLECT(SoundLayer) {
    FIELD(wave);
    FIELD(pitch);
    FIELD(start);
    FIELD(length);
    FIELD(attack);
    FIELD(decay);
    FIELD(gain);
    FIELD(lowpass);
    FIELD(highpass);
    FIELD(bandpass);
    FIELD(resonance);
    FIELD(vibrato);
    FIELD(tremolo);
    FIELD(wobble);
    FIELD(repeat);
    FIELD(every);
    FIELD(step);
    FIELD(fade);
    FIELD(scatter);
    READER(Read);
}

void SoundLayer::Read(Engine::Reader& reader, const Engine::Node& node) {
    reader.ReadFields(node, *this);
    if (pitch.empty()) reader.Problem(node, "expected at least one pitch");
    const Limits limits{reader, node};
    limits.Check("pitch", pitch);
    limits.Check("start", start, 0, kLongest);
    limits.Check("length", length, 0.001f, kLongest);
    // The limit is the layer's own length: an attack of 0.3 is refused when the length is 0.2.
    limits.Check("attack", attack, 0, length);
    limits.Check("decay", decay, 0.1f, 50);
    limits.Check("gain", gain, 0, 100);
    limits.Check("lowpass", lowpass);
    limits.Check("highpass", highpass);
    limits.Check("bandpass", bandpass);
    limits.Check("resonance", resonance, 0.1f, 100);
    limits.Check("vibrato", vibrato, 0, 1);
    limits.Check("tremolo", tremolo, 0, 1);
    limits.Check("wobble", wobble, 0, 1000);
    limits.Check("repeat", repeat, 1, 200);
    // Bounds the repeats taken together: with 120 of them, every can be at most 0.5. A repeat of 0
    // is reported above but still gets here, so the divisor is kept at 1 or more.
    limits.Check("every", every, 0, kLongest / std::max(1, repeat));
    limits.Check("step", step, 0.25f, 4);
    limits.Check("fade", fade, 0, 1);
    limits.Check("scatter", scatter, 0, 1);
}

REFLECT(SoundRecipe) {
    FIELD(layers);
    FIELD(variations);
    FIELD(vary);
    FIELD(drive);
    FIELD(reverb);
    FIELD(loop);
    FIELD(peak);
    READER(Read);
}

void SoundRecipe::Read(Engine::Reader& reader, const Engine::Node& node) {
    reader.ReadFields(node, *this);
    const Limits limits{reader, node};
    limits.Check("variations", variations, 1, 16);
    limits.Check("vary", vary, 0, 0.5f);
    limits.Check("drive", drive, 0, 20);
    limits.Check("reverb", reverb, 0, 100);
    // The lower limit is 0 because BakeVariation takes 0 as a sound that does not loop.
    limits.Check("loop", loop, 0, kLongest);
    // Vorbis can overshoot a saturated sound by nearly 3 dB.
    limits.Check("peak", peak, -60, -4);
}

}  // namespace Bake
