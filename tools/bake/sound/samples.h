#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/bake/job.h"

namespace Bake {

constexpr int kSampleRate = 44100;

/// A stretch of sound, from -1 to 1, with its channels interleaved.
struct Samples {
    int channels = 1;
    std::vector<float> values;

    /// From raw 32-bit floats.
    static Samples FromBytes(std::string_view bytes, int channels);

    float Peak() const;
    /// The root of the mean square.
    float Loudness() const;
    void Amplify(float factor);
    /// Cuts at `seconds` and lays what rang on after that over the beginning, so that it repeats without a seam.
    void WrapAt(double seconds);
    /// Drops the inaudible end, and fades out what is left of it.
    void TrimEnd();
};

float FromDecibels(float decibels);

/// These run sox, and give none when that fails.
std::optional<Samples> ApplyEffects(Job& job, const Samples& samples, const std::vector<std::string>& effects);
std::optional<std::string> EncodeOgg(Job& job, const Samples& samples);

}  // namespace Bake
