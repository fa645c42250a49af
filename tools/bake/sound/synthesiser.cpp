/*
 * Renders a recipe's layers into one buffer of samples. Each repeat of a layer is a note with its
 * own oscillator, filters and volume curve, added into a shared mix that grows to fit. Frequencies
 * and volumes are worked out once a block, and the samples in between follow from them. One random
 * generator, seeded with the variation, runs through all layers in order, so one more draw
 * anywhere changes everything random after it. Saturation comes last, over the finished mix; the
 * recipe's reverb, loop and peak are not applied here.
 */
#include "tools/bake/sound/synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/random.h"

namespace Bake {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
/// Sweeps move once in this many samples, and the volume goes straight from each such point to the next.
constexpr int kBlock = 32;

/// One sounding of a layer.
struct Note {
    float start;
    float tuning;  ///< Multiplies every frequency.
    float gain;
};

/// In cycles per sample, at `progress` from 0 to 1.
float FrequencyAt(const Sweep& sweep, float progress, float tuning) {
    // With the three entries 100, 200 and 800, progress 0.75 gives position 1.5, halfway from 200
    // to 800. The glide goes by ratio, so that is 400 and not 500. The sweep must have an entry,
    // and its frequencies must be above zero.
    const float position = progress * (sweep.size() - 1);
    const auto index = static_cast<std::size_t>(position);
    const float from = sweep[index];
    // At progress 1 the index is already the last entry, so both ends are the same and the ratio
    // is 1.
    const float to = sweep[std::min(index + 1, sweep.size() - 1)];
    // The cap keeps below half a cycle per sample, where the tangent in Filter::Tune would run off
    // to infinity.
    return std::min(from * std::pow(to / from, position - index) * tuning / kSampleRate, 0.45f);
}

float VolumeAt(const SoundLayer& layer, float time) {
    // Past the end the base of the power below would be negative. This also covers an attack as
    // long as the layer, whose division by zero is then never reached.
    if (time >= layer.length) return 0;
    // With length 0.5, attack 0.002 and decay 3, the fall is half over at 0.251 s, where the
    // volume is 0.5 cubed, or 0.125.
    const float envelope = time < layer.attack
                               ? time / layer.attack
                               : std::pow((layer.length - time) / (layer.length - layer.attack), layer.decay);
    // Tremolo only takes away: the factor swings between 1 and 1 - tremolo.
    return envelope * (1 - layer.tremolo * (0.5f + 0.5f * std::sin(kTurn * layer.wobble * time)));
}

/// A two-pole state-variable filter, which stays stable while its frequency moves.
class Filter {
public:
    struct Output {
        float low, band, high;
    };

    void Tune(float frequency, float resonance) {
        m_slope = std::tan(kTurn / 2 * frequency);
        m_damping = 1 / resonance;
    }
    Output Pass(float input) {
        // Solves for the high output from this input and the two stored states, so that no output
        // has to wait a sample for its feedback.
        const float high = (input - (m_slope + m_damping) * m_band - m_low) / (1 + m_slope * (m_slope + m_damping));
        const float band = m_slope * high + m_band;
        const float low = m_slope * band + m_low;
        // The states are not the outputs: each runs half a step further, ready for the next
        // sample. They survive Tune, so the sound carries on unbroken when the frequency moves.
        m_band = band + m_slope * high;
        m_low = low + m_slope * band;
        return {low, band, high};
    }

private:
    float m_slope = 0;
    float m_damping = 1;
    float m_band = 0;
    float m_low = 0;
};

/// A layer's oscillator and filters.
class Voice {
public:
    Voice(const SoundLayer& layer, Engine::RandomGenerator& random) : m_layer(layer), m_random(random) {}

    // Must run before the first Next: it sets the frequency, which SawCorner divides by, and
    // decides which filters take part.
    void Tune(float time, float tuning) {
        const float progress = std::min(time / m_layer.length, 1.0f);
        const float vibrato = 1 + m_layer.vibrato * std::sin(kTurn * m_layer.wobble * time);
        // Vibrato bends the pitch alone, after the cap; the filters below follow their sweeps
        // without it.
        m_frequency = FrequencyAt(m_layer.pitch, progress, tuning) * vibrato;
        const auto tune = [&](Filter& filter, const Sweep& sweep) {
            if (!sweep.empty()) filter.Tune(FrequencyAt(sweep, progress, tuning), m_layer.resonance);
            return !sweep.empty();
        };
        m_usesLowpass = tune(m_lowpass, m_layer.lowpass);
        m_usesHighpass = tune(m_highpass, m_layer.highpass);
        m_usesBandpass = tune(m_bandpass, m_layer.bandpass);
    }

    float Next() {
        float value = Oscillate();
        if (m_usesLowpass) value = m_lowpass.Pass(value).low;
        if (m_usesHighpass) value = m_highpass.Pass(value).high;
        if (m_usesBandpass) value = m_bandpass.Pass(value).band;
        return value;
    }

private:
    float Oscillate() {
        m_phase += m_frequency;
        // One subtraction is enough while the frequency stays below one cycle per sample.
        if (m_phase >= 1) m_phase -= 1;
        switch (m_layer.wave) {
            case Wave::sine: return std::sin(kTurn * m_phase);
            case Wave::triangle: return 4 * std::abs(m_phase - 0.5f) - 1;
            case Wave::saw: return 2 * m_phase - 1 - SawCorner();
            case Wave::noise: return m_random.Range(-1.0f, 1.0f);
            case Wave::crackle: return m_random.Value() < m_frequency ? m_random.Range(-8.0f, 8.0f) : 0;
        }
        return 0;
    }

    /// Rounds off the saw's jump, which would otherwise alias.
    float SawCorner() const {
        // Only samples within one step of the jump are changed. At frequency 0.1 and phase 0.05,
        // `after` is 0.5 and the corner -0.25, which lifts the saw from -0.9 to -0.65; phase 0.95
        // mirrors that.
        const float after = 1 - m_phase / m_frequency;
        const float before = 1 - (1 - m_phase) / m_frequency;
        return after > 0 ? -after * after : before > 0 ? before * before : 0;
    }

    const SoundLayer& m_layer;
    Engine::RandomGenerator& m_random;
    float m_frequency = 0;
    float m_phase = 0;
    Filter m_lowpass, m_highpass, m_bandpass;
    bool m_usesLowpass = false, m_usesHighpass = false, m_usesBandpass = false;
};

void Play(const SoundLayer& layer, const Note& note, Engine::RandomGenerator& random, std::vector<float>& mix) {
    const auto first = static_cast<std::size_t>(note.start * kSampleRate);
    const auto count = static_cast<std::size_t>(layer.length * kSampleRate);
    // Blocks are written whole, so the last may run past the count: 100 samples take four blocks,
    // or 128. The maximum keeps a short note from cutting off what is already mixed.
    mix.resize(std::max(mix.size(), first + count + kBlock));
    Voice voice(layer, random);
    for (std::size_t done = 0; done < count; done += kBlock) {
        const float time = static_cast<float>(done) / kSampleRate;
        const float from = note.gain * VolumeAt(layer, time);
        // The end of this block is the start of the next, so the volume has no steps.
        const float to = note.gain * VolumeAt(layer, static_cast<float>(done + kBlock) / kSampleRate);
        voice.Tune(time, note.tuning);
        float* block = &mix[first + done];
        for (int i = 0; i < kBlock; ++i) block[i] += voice.Next() * (from + (to - from) * i / kBlock);
    }
}

void PlayRepeats(const SoundLayer& layer, float tuning, Engine::RandomGenerator& random, std::vector<float>& mix) {
    float gain = layer.gain;
    for (int i = 0; i < layer.repeat; ++i) {
        // The three draws happen in this order, and also when scatter is 0. At scatter 1 a repeat
        // comes up to one whole `every` late, up to half an octave off, and at as little as 0.4 of
        // its gain.
        const Note note{.start = layer.start + layer.every * (i + layer.scatter * random.Value()),
                        .tuning = tuning * std::exp2(layer.scatter * random.Range(-0.5f, 0.5f)),
                        .gain = gain * (1 - layer.scatter * random.Range(0.0f, 0.6f))};
        Play(layer, note, random, mix);
        // Step and fade build up from repeat to repeat, while the scatter above touches one note
        // only.
        tuning *= layer.step;
        gain *= layer.fade;
    }
}

}  // namespace

Samples Synthesise(const SoundRecipe& recipe, int variation) {
    // Three variations give -1, 0 and 1, so a `vary` of 0.1 tunes them to 0.9, 1 and 1.1. A single
    // one keeps its tuning, and the division by zero is avoided.
    const float side = recipe.variations > 1 ? 2.0f * variation / (recipe.variations - 1) - 1 : 0;
    Engine::RandomGenerator random(variation);
    Samples samples;
    for (const SoundLayer& layer : recipe.layers) PlayRepeats(layer, 1 + recipe.vary * side, random, samples.values);

    const float peak = samples.Peak();
    if (recipe.drive > 0 && peak > 0) {
        // Dividing by the peak makes the drive act alike on quiet and loud mixes: at 3, the
        // loudest sample becomes tanh(3), about 0.995.
        for (float& value : samples.values) value = std::tanh(recipe.drive * value / peak);
    }
    return samples;
}

}  // namespace Bake
