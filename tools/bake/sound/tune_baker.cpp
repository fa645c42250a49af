/*
 * Turns an ABC tune into an Ogg file by way of two programs: abc2midi writes a MIDI file and
 * fluidsynth plays that into raw samples, which are then cut to length, levelled and encoded. Each
 * step needs the result of the one before, so the bake stops at the first that fails.
 */
#include <algorithm>
#include <regex>

#include "engine/base/text.h"
#include "tools/bake/baker.h"
#include "tools/bake/sound/midi_length.h"
#include "tools/bake/sound/samples.h"

namespace Bake {
namespace {

constexpr const char* kInstruments = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// In decibels below full scale. A loop is background music, and stays under the effects; a fanfare is one of them.
constexpr float kLoopLoudness = -30;
constexpr float kFanfareLoudness = -18;
constexpr float kHighestPeak = -3;

/// abc2midi succeeds whatever it finds, and a warning, such as of a short bar, puts the voices out of step.
void ReportComplaints(Job& job, const std::string& printed) {
    const std::regex complaint(R"((?:Error|Warning)(?: in line-char (\d+)-\d+)? *: *(.*))");
    for (const std::string& line : Engine::Split(printed, "\n")) {
        std::smatch match;
        if (!std::regex_search(line, match, complaint)) continue;
        job.Error(std::max(1, Engine::ParseInt(match.str(1)).value_or(1)), match.str(2));
    }
}

std::optional<Samples> Perform(Job& job, const std::string& midiFile) {
    const std::string recording = job.Scratch("recording.raw");
    // clang-format off
    const bool played = job.Run({
        "fluidsynth", "--no-shell", "--no-midi-in", "--quiet", "--chorus=0", "--gain=0.4",
        "--load-config=/dev/null",
        "-o", "synth.reverb.room-size=0.6", "-o", "synth.reverb.damp=0.4", "-o", "synth.reverb.level=0.7",
        "--sample-rate=" + std::to_string(kSampleRate), "--audio-file-type=raw", "--audio-file-format=float",
        "--fast-render=" + recording, kInstruments, midiFile}).has_value();
    // clang-format on
    if (!played) return std::nullopt;
    return Samples::FromBytes(Engine::ReadFile(recording).value_or(""), 2);
}

void BakeTune(Job& job) {
    const std::string abc = job.ReadSource().value_or("");
    const std::string midiFile = job.Scratch("tune.mid");
    ReportComplaints(job, job.Run({"abc2midi", job.Scratch("tune.abc", abc), "-o", midiFile}).value_or(""));
    if (job.Failed()) return;
    const auto midi = Engine::ReadFile(midiFile);
    if (!midi) return job.Error(1, "expected a tune that begins with \"X:1\"");

    auto samples = Perform(job, midiFile);
    if (!samples) return;
    // The directive counts only as a whole line with another before it.
    const bool loops = Engine::ContainsText(abc, "\n%%loop\n");
    if (loops) {
        // A loop has to keep time when it comes round, so its length is taken from the bars in the
        // MIDI data, not from where the sound dies away.
        samples->WrapAt(SecondsToLastBarLine(*midi));
    } else {
        samples->TrimEnd();
    }
    const float peak = samples->Peak();
    // Comes before the divisions by loudness and peak, which silence would spoil.
    if (peak < FromDecibels(-80)) return job.Error(1, "the tune is silent");
    // The smaller gain wins. A fanfare at -30 dB with its peak at -10 dB wants 12 dB more, but
    // only 7 dB fit under the highest peak, so it gets 7.
    samples->Amplify(std::min(FromDecibels(loops ? kLoopLoudness : kFanfareLoudness) / samples->Loudness(),
                              FromDecibels(kHighestPeak) / peak));
    if (auto ogg = EncodeOgg(job, *samples)) job.Write(job.Stem() + ".ogg", std::move(*ogg));
}

const Registration kRegistration(".abc", "sound", BakeTune);

}  // namespace
}  // namespace Bake
