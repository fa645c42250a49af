#pragma once

#include <vector>

#include "engine/base/enum.h"
#include "engine/reflection/object.h"

namespace Engine {
class Reader;
struct Node;
}  // namespace Engine

namespace Bake {

/// `crackle` is clicks at random moments, as many a second as the pitch says.
enum class Wave { sine, triangle, saw, noise, crackle };
REFLECT_ENUM(Wave, sine, triangle, saw, noise, crackle);

/// Frequencies in hertz, spread evenly over a layer's length, with a glide from each to the next.
using Sweep = std::vector<float>;

/// One voice of a sound effect: a wave, filtered, that swells and dies away. Times are in seconds.
struct SoundLayer {
    Wave wave = Wave::noise;
    Sweep pitch{440};
    float start = 0;
    float length = 0.5f;
    float attack = 0.002f;
    float decay = 3;  ///< How it falls to silence after the attack: 1 is evenly, more is sooner.
    float gain = 1;

    Sweep lowpass;
    Sweep highpass;
    Sweep bandpass;
    float resonance = 0.7f;  ///< The Q of those filters.

    float vibrato = 0;  ///< As a fraction of the pitch.
    float tremolo = 0;  ///< As a fraction of the gain.
    float wobble = 6;   ///< The rate of those two, in hertz.

    int repeat = 1;
    float every = 0.1f;
    float step = 1;     ///< Each repeat multiplies the frequencies by this,
    float fade = 1;     ///< and the gain by this.
    float scatter = 0;  ///< From 0 to 1: how far repeats stray in time, frequency and gain.

    REFLECTED_RECORD(SoundLayer);
    void Read(Engine::Reader& reader, const Engine::Node& node);
};

/// What a ".sound.yaml" file holds.
struct SoundRecipe {
    std::vector<SoundLayer> layers;
    int variations = 1;
    float vary = 0.1f;  ///< How far the variations' frequencies spread to each side, as a fraction.
    float drive = 0;    ///< Saturation, for weight; 3 is heavy.
    float reverb = 0;   ///< From 0 to 100.
    float loop = 0;     ///< The seconds after which it repeats; 0 for a sound that plays once.
    float peak = -6;    ///< In decibels.

    REFLECTED_RECORD(SoundRecipe);
    void Read(Engine::Reader& reader, const Engine::Node& node);
};

}  // namespace Bake
