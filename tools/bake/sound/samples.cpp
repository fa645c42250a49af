/*
 * Measures and reshapes interleaved samples in memory, and hands them to sox for effects and
 * encoding. Both ways through sox share RunSox, which passes the samples in as a scratch file of
 * raw floats and returns what sox prints.
 */
#include "tools/bake/sound/samples.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Bake {
namespace {

/// Relative to the peak, in decibels.
constexpr float kInaudible = -60;
// This is 220 frames, or about 5 milliseconds.
constexpr std::size_t kFadeFrames = kSampleRate / 200;

std::optional<std::string> RunSox(Job& job, const Samples& samples, const std::vector<std::string>& output) {
    const std::string_view bytes(reinterpret_cast<const char*>(samples.values.data()),
                                 samples.values.size() * sizeof(float));
    // Raw floats carry no header, so sox has to be told the rate and the channels.
    const std::string rate = std::to_string(kSampleRate);
    const std::string channels = std::to_string(samples.channels);
    // -R makes the same input give the same file.
    std::vector<std::string> arguments{"sox", "-R", "-r", rate, "-c", channels, job.Scratch("samples.f32", bytes)};
    arguments.insert(arguments.end(), output.begin(), output.end());
    return job.Run(arguments);
}

}  // namespace

Samples Samples::FromBytes(std::string_view bytes, int channels) {
    // Bytes at the end that do not fill a whole float are dropped.
    Samples samples{channels, std::vector<float>(bytes.size() / sizeof(float))};
    if (!samples.values.empty())
        std::memcpy(samples.values.data(), bytes.data(), samples.values.size() * sizeof(float));
    return samples;
}

float Samples::Peak() const {
    float peak = 0;
    for (const float value : values) peak = std::max(peak, std::abs(value));
    return peak;
}

float Samples::Loudness() const {
    double sum = 0;
    for (const float value : values) sum += value * value;
    return values.empty() ? 0 : std::sqrt(sum / values.size());
}

void Samples::Amplify(float factor) {
    for (float& value : values) value *= factor;
}

void Samples::WrapAt(double seconds) {
    // The length is a whole number of frames, so wrapping keeps each sample in its channel. It is
    // at least one frame, which keeps the remainder below from dividing by 0.
    const std::size_t length = std::max(1l, std::lround(seconds * kSampleRate)) * channels;
    for (std::size_t i = length; i < values.size(); ++i) values[i % length] += values[i];
    // A sound shorter than the loop is filled up with silence here.
    values.resize(length);
}

void Samples::TrimEnd() {
    const float floor = Peak() * FromDecibels(kInaudible);
    std::size_t end = values.size();
    while (end > 0 && std::abs(values[end - 1]) <= floor) --end;
    // Rounds up to a whole frame: with 2 channels, an end of 5 becomes 6.
    values.resize((end + channels - 1) / channels * channels);

    const std::size_t fade = std::min(values.size(), kFadeFrames * channels);
    // Runs backwards from the last sample, which is multiplied by 0, so the sound ends in silence
    // without a click.
    for (std::size_t i = 0; i < fade; ++i) values[values.size() - 1 - i] *= static_cast<float>(i) / fade;
}

// Decibels of amplitude: -20 gives 0.1 and -6 about 0.5.
float FromDecibels(float decibels) { return std::pow(10.0f, decibels / 20); }

std::optional<Samples> ApplyEffects(Job& job, const Samples& samples, const std::vector<std::string>& effects) {
    std::vector<std::string> output{"-t", "f32", "-"};
    output.insert(output.end(), effects.begin(), effects.end());
    const auto bytes = RunSox(job, samples, output);
    if (!bytes) return std::nullopt;
    // The effects must leave the number of channels as it was, since the raw bytes do not tell it.
    return Samples::FromBytes(*bytes, samples.channels);
}

std::optional<std::string> EncodeOgg(Job& job, const Samples& samples) {
    return RunSox(job, samples, {"-t", "ogg", "-C", "4", "-"});
}

}  // namespace Bake
