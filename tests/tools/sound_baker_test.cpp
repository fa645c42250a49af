/*
 * Authors tunes and sound recipes, bakes them, and decodes the results with sox to measure length,
 * loudness and pitch. The encoding loses detail, so the measures are compared with tolerances and
 * never sample by sample.
 */
#include "tests/tools/bake_test.h"
#include "tools/bake/process.h"
#include "tools/bake/sound/samples.h"

namespace {

using namespace testing;
using Bake::kSampleRate;
using Bake::Samples;

class SoundBakerTest : public BakeTest {
protected:
    /// The first channel of a baked file.
    Samples Decode(std::string_view file) const {
        return Samples::FromBytes(Bake::RunProcess({"sox", Baked(file), "-t", "f32", "-", "remix", "1"}).output, 1);
    }
};

float LoudnessBetween(const Samples& samples, float from, float to) {
    // Expects one channel and times within the sound, since the position isn't clamped.
    const auto at = [&](float seconds) { return samples.values.begin() + static_cast<int>(seconds * kSampleRate); };
    return Samples{1, {at(from), at(to)}}.Loudness();
}

// Counts the rises through zero, one for each wave of a plain tone. Over one second that is its
// frequency in hertz.
int Cycles(const Samples& samples) {
    int cycles = 0;
    for (std::size_t i = 1; i < samples.values.size(); ++i)
        cycles += samples.values[i - 1] < 0 && samples.values[i] >= 0;
    return cycles;
}

TEST_F(SoundBakerTest, ALoopIsWholeBarsLongAndRingsOnIntoItsStart) {
    Author("loop.abc", "X:1\nT:Loop\nM:6/8\nL:1/8\nQ:3/8=120\n%%loop\nK:C\n%%MIDI program 48\n|: z3 C3 | z3 G3 :|\n");
    ASSERT_THAT(Problems(), IsEmpty());
    const Samples loop = Decode("loop.ogg");
    // A 6/8 bar is two beats of 3/8, so it lasts 1 second at 120. Two bars played twice make 4
    // seconds.
    ASSERT_NEAR(loop.values.size(), 4 * kSampleRate, 2);
    // The tune begins with a rest, so this can only be its last note.
    EXPECT_GT(LoudnessBetween(loop, 0, 0.02f), LoudnessBetween(loop, 3.97f, 3.99f) / 2);
    EXPECT_GT(LoudnessBetween(loop, 0, 0.02f), 0.01f);
}

TEST_F(SoundBakerTest, VariationsSpreadInPitchAndMeetTheirPeak) {
    Author(
        "tone.sound.yaml",
        "{variations: 2, vary: 0.25, peak: -12, layers: [{wave: sine, pitch: [400], length: 1, decay: 0.5, gain: 9}]}");
    ASSERT_THAT(Problems(), IsEmpty());
    // The two variations sit at the ends of the spread: 400 * 0.75 = 300 and 400 * 1.25 = 500.
    EXPECT_NEAR(Cycles(Decode("tone_1.ogg")), 300, 5);
    EXPECT_NEAR(Cycles(Decode("tone_2.ogg")), 500, 5);
    // -12 dB is 10^(-12 / 20), about 0.25. The gain of 9 must make no difference to it.
    EXPECT_NEAR(Decode("tone_1.ogg").Peak(), 0.25f, 0.02f);
}

TEST_F(SoundBakerTest, NamesTheLineOfAMistake) {
    const std::array<std::string, 3> cases[] = {
        {"a.abc", "X:1\nT:Short bar\nM:4/4\nL:1/4\nK:C\nCDEF|CDEF|\nCDE|CDEF|\n", "a.abc:7: "},
        {"a.abc", "X:1\nT:Faster\nM:2/4\nL:1/4\n%%loop\nK:C\nCD|\nQ:1/4=200\nCD|\n", "a.abc:1: a loop must keep one"},
        {"a.sound.yaml", "layers:\n  - {wave: kazoo}", "a.sound.yaml:2: "},
        {"a.sound.yaml", "layers:\n  - {}\n  - {lowpass: [0]}", "a.sound.yaml:3: expected lowpass to be from 1"},
        {"a.sound.yaml", "layers: [{}]\npeak: 0", "a.sound.yaml:2: expected peak"},
        {"a.sound.yaml", "layers: []", "a.sound.yaml:1: the recipe is silent"},
    };
    for (const auto& [file, text, expected] : cases) {
        Author(file, text);
        EXPECT_THAT(Problems(), ElementsAre(StartsWith(expected)));
        // The cases use two file names, and a source left behind would add its problem to the next
        // case.
        std::filesystem::remove(Content(file));
    }
}

}  // namespace
