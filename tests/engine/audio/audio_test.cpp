/*
 * Tests playback by name, buses, playlists and positioned sounds, by asking what is playing and by
 * measuring the mixed output. The fixture makes sine tones as files and mounts them beside a
 * settings text that names them. AudioTest runs without a device, while LoopbackTest opens a
 * loopback from which Listen draws the mix frame by frame as the game steps. Tones of known pitch
 * and length let the tests tell clips apart and find gaps.
 */
#include "engine/audio/audio.h"

#include <cstdlib>

#include "engine/assets/content_check.h"
#include "engine/audio/audio_device.h"
#include "engine/base/files.h"
#include "engine/render/camera.h"
#include "tests/support/world_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

constexpr float Silent = 1e-4f;
constexpr float Audible = 0.05f;

// Beep's "clips: beep" covers both beep_1 and beep_2, which last 0.5 and 1 second; that makes
// variations and the limit of two voices testable.
constexpr std::string_view Settings = R"(
    asset: AudioSettings
    Buses: [UI, InGame]
    Sounds:
      Beep: {bus: UI, clips: beep, voices: 2}
      Hum: {bus: InGame, clips: beep_1, loop: true, range: 10}
      Horn: {bus: InGame, clips: low}
    Playlists:
      tunes: {opening: low, crossfade: 1, clips: {low: low, high: high}}
)";

/// What a stretch of the mix sounds like.
struct Heard {
    float left = 0;  ///< Root mean square, as is `right`.
    float right = 0;
    float hertz = 0;
    float longestGap = 0;  ///< Seconds.
};

class AudioTest : public WorldTest {
protected:
    AudioTest() {
        MakeTone("beep_1", 0.5f, 440, 1);
        MakeTone("beep_2", 1, 440, 1);
        MakeTone("low", 4, 200, 2);
        MakeTone("high", 4, 800, 2);
        Mount();
    }

    void Mount(std::string_view settings = Settings) {
        Resources::Mount(m_folder.Path());
        AddContent("Settings/Audio", settings);
    }

    std::filesystem::path FileOf(std::string_view name) const { return m_folder.Path() / Format("{0}.ogg", name); }

    // Needs the sox command, which writes the tone without an input file; a nonzero exit status
    // fails the test.
    void MakeTone(std::string_view name, float seconds, int hertz, int channels) {
        const std::string command = Format("sox -n -r 22050 -c {0} '{1}' synth {2} sine {3} vol 0.3", channels,
                                           FileOf(name).string(), seconds, hertz);
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    // Steps the game and mixes the same length of sound in turn, so both clocks stay together.
    // Samples alternate left and right. Pitch is the number of upward zero crossings on the left
    // per second, and the gap is the longest run of near-silent left samples; both carry over from
    // frame to frame. The time must round to at least one frame, or the averages divide by zero.
    Heard Listen(float seconds) {
        Heard heard;
        int count = 0, crossings = 0, gap = 0, longestGap = 0;
        float last = 0;
        for (int frame = 0; frame < RoundToInt(seconds / FrameTime); ++frame) {
            Step();
            const std::vector<float> mix = Audio::MixLoopback(FrameTime);
            for (std::size_t i = 0; i < mix.size(); i += 2, ++count) {
                heard.left += mix[i] * mix[i];
                heard.right += mix[i + 1] * mix[i + 1];
                crossings += std::exchange(last, mix[i]) < 0 && mix[i] >= 0;
                gap = std::abs(mix[i]) < Silent ? gap + 1 : 0;
                longestGap = std::max(longestGap, gap);
            }
        }
        return {std::sqrt(heard.left / count), std::sqrt(heard.right / count), crossings / seconds,
                seconds * longestGap / count};
    }

    TemporaryFolder m_folder;
};

// Without an open loopback there would be no mix to measure.
class LoopbackTest : public AudioTest {
    void SetUp() override { ASSERT_TRUE(Audio::OpenLoopback()); }
};

TEST_F(AudioTest, WithoutADeviceItStillTellsWhatPlaysAndKeepsTime) {
    // Draws from a copy, which shows the next number without using it up.
    const std::uint32_t nextDraw = RandomGenerator(Random()).Next();
    std::string previous;
    for (int i = 0; i < 6; ++i) {
        const PlayedSound played = Audio::Play("Beep").value();
        EXPECT_NE(std::exchange(previous, played.variation), played.variation);
        EXPECT_NEAR(played.length, played.variation == "beep_1" ? 0.5f : 1, 0.001f);
    }
    EXPECT_EQ(Random().Next(), nextDraw) << "sound must not change the game";

    // Fades go on while game time stands still: a quarter of the way from 1 to 0, and half of the
    // way from 1 to 0.5, both give 0.75.
    Time::SetScale(0);
    Audio::FadeBus("UI", 0, 2);
    Audio::FadePlaylist(0.5f, 1);
    StepSeconds(0.5f);
    EXPECT_NEAR(Audio::BusVolume("UI"), 0.75f, 0.01f);
    EXPECT_NEAR(Audio::PlaylistVolume(), 0.75f, 0.01f);
    // Setting a volume ends the running fade, or the bus would have sunk below 1 again after the
    // next half second.
    Audio::SetBusVolume("UI", 1);
    StepSeconds(0.5f);
    EXPECT_EQ(Audio::BusVolume("UI"), 1);
}

TEST_F(AudioTest, ASoundCountsAsSoundingFromItsDelayUntilItEndsOrIsStopped) {
    Audio::Play("Horn", 1, 0.5f);
    const PlayedSound hum = Audio::Play("Hum").value();
    StepSeconds(0.25f);
    EXPECT_EQ(Audio::Sounding("Horn"), 0) << "still delayed";
    EXPECT_EQ(Audio::Sounding("Hum"), 1);
    EXPECT_EQ(Audio::Sounding("Beep"), 0);
    StepSeconds(0.5f);
    EXPECT_EQ(Audio::Sounding("Horn"), 1);
    Audio::Stop(hum);
    EXPECT_EQ(Audio::Sounding("Hum"), 0) << "a fading sound is no longer counted";
    // Horn began at 0.5 and lasts 4 seconds, so it is over at 4.5; the clock now stands at 4.75.
    StepSeconds(4);
    EXPECT_EQ(Audio::Sounding("Horn"), 0);
    EXPECT_EQ(Audio::Sounding("Bong"), 0);
    EXPECT_EQ(TakeWarnings().size(), 1u);
}

TEST_F(AudioTest, UnknownNamesWarnInPlayAndFailTheCheck) {
    AddContent("Bell", "components: [SoundPlayer: {sound: Bong}, SoundPlayer: {sound: Beep}, SoundPlayer]");
    EXPECT_THAT(ContentCheck::Run(), ElementsAre(HasSubstr("no sound \"Bong\"")));
    EXPECT_FALSE(Audio::Play("Bong"));
    EXPECT_FALSE(Audio::Play(""));
    Audio::SetBusVolume("hold", 0);
    Audio::StartPlaylist("jigs");
    Audio::TriggerPlaylistClip("low");
    // Five calls but four warnings, so not each of these failures is worth one.
    EXPECT_EQ(TakeWarnings().size(), 4u);

    Restart();
    Mount("{asset: AudioSettings, Sounds: {Beep: {bus: hold}}, Playlists: {jigs: {opening: reel}}}");
    EXPECT_THAT(ContentCheck::Run(),
                UnorderedElementsAre(HasSubstr("no bus \"hold\""), HasSubstr("needs clips"), HasSubstr("\"reel\"")));
}

TEST_F(LoopbackTest, AMutedBusIsSilentAndTheOthersAreNot) {
    Audio::SetBusVolume("InGame", 0);
    Audio::Play("Hum");
    EXPECT_LT(Listen(0.2f).left, Silent);
    Audio::Play("Beep");
    EXPECT_GT(Listen(0.2f).left, Audible);
    Listen(1);

    // Hum went on looping while muted, so it is heard again without a new Play.
    Audio::SetBusVolume("InGame", 1);
    const float full = Listen(1).left;
    EXPECT_GT(full, Audible);
    Audio::SetMasterVolume(0.5f);
    EXPECT_NEAR(Listen(1).left / full, 0.5f, 0.02f);
}

TEST_F(LoopbackTest, ALongSoundWaitsForItsDelayAndPlaysOnce) {
    Audio::Play("Horn", 1, 0.32f);
    EXPECT_LT(Listen(0.3f).left, Silent);
    Listen(0.05f);
    // Horn sounds from 0.32 to 4.32 seconds. This stretch runs from 0.35 to 4.25 and must have no
    // hole; the silent one begins at 4.4.
    EXPECT_LT(Listen(3.9f).longestGap, 0.002f);
    Listen(0.15f);
    EXPECT_LT(Listen(1).left, Silent);
}

TEST_F(LoopbackTest, AGroupPlaysNoMoreThanItsVoicesAndStopAllEndsEverything) {
    for (int i = 0; i < 20; ++i) Audio::Play("Beep", 0.1f);
    Listen(0.2f);
    const float crowd = Listen(0.2f).left;
    // Still waiting when StopAll comes. The silent second below covers the time at which it would
    // have begun.
    Audio::Play("Beep", 1, 0.5f);
    Audio::StartPlaylist("tunes");
    Audio::StopAll();
    Listen(0.2f);
    EXPECT_LT(Listen(1).left, Silent);
    Audio::Play("Beep", 0.1f);
    // Twenty plays leave two voices. Both are 440 Hz tones begun together, so they add up to twice
    // the level of one.
    EXPECT_NEAR(crowd / Listen(0.2f).left, 2, 0.1f);
}

TEST_F(LoopbackTest, ASoundAtAPositionComesFromItsSideOfTheCameraAndFadesWithDistance) {
    Transform& camera = Spawn("{tag: MainCamera, rotation: [0, 90, 0], components: [Camera]}").GetTransform();
    GameObject& fire = Spawn("{position: [0, 0, -10], components: [SoundPlayer: {sound: Hum, positioned: true}]}");
    // The camera is turned to face along x, which puts the fire on its right at distance 10, the
    // full range of Hum. From z = -50 the fire is on the left at distance 40, where the level
    // falls to 10 / 40 = 0.25.
    const Heard near = Listen(0.5f);
    EXPECT_GT(near.right, 3 * near.left);
    camera.SetPosition({0, 0, -50});
    Listen(0.1f);
    EXPECT_NEAR(Listen(0.5f).left / near.right, 0.25f, 0.02f);

    Destroy(&fire);
    Listen(0.3f);
    EXPECT_LT(Listen(0.5f).left, Silent);
}

TEST_F(LoopbackTest, MusicLoopsWithoutAGapFadesOverAndOutlivesAStall) {
    Audio::StartPlaylist("tunes");
    Listen(1);
    // Runs from second 1 to 10 and so crosses the loop points of the 4 second clip at 4 and 8.
    const Heard low = Listen(9);
    EXPECT_NEAR(low.hertz, 200, 2);
    EXPECT_LT(low.longestGap, 0.002f);

    Audio::StartPlaylist("tunes");
    Audio::TriggerPlaylistClip("high");
    EXPECT_GT(Listen(1).left, low.left * 0.7f);
    Audio::StartPlaylist("tunes");
    Audio::TriggerPlaylistClip("high");
    const Heard high = Listen(0.5f);
    EXPECT_NEAR(high.hertz, 800, 4);
    EXPECT_NEAR(high.left, low.left, 0.01f) << "asking for what plays does not start it again";

    // Draws five seconds of sound with no game step between, as when the game hangs for longer
    // than a clip lasts.
    Audio::MixLoopback(5);
    EXPECT_GT(Listen(0.5f).left, Audible);
    Audio::FadePlaylist(0, 0.5f);
    Listen(0.6f);
    EXPECT_LT(Listen(0.5f).left, Silent);
}

TEST_F(LoopbackTest, ADamagedFileLogsOneErrorAndPlaysNothingOrWhatIsLeft) {
    ASSERT_TRUE(WriteFile(FileOf("low"), ReadFile(FileOf("low"))->substr(0, 300)));
    std::string holed = *ReadFile(FileOf("high"));
    std::fill_n(holed.begin() + holed.size() / 2, 500, 'x');
    ASSERT_TRUE(WriteFile(FileOf("high"), holed));

    EXPECT_FALSE(Audio::Play("Horn"));
    Audio::StartPlaylist("tunes");
    EXPECT_LT(Listen(0.5f).left, Silent);
    // The cut file was wanted twice, by Horn and by the playlist, yet it is reported once.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("low.ogg")));
    Audio::TriggerPlaylistClip("high");
    Listen(9);
    Audio::Play("Beep");
    EXPECT_GT(Listen(0.2f).left, Audible);
}

}  // namespace
