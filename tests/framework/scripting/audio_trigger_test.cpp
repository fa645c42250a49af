#include "framework/scripting/ambience/audio_trigger.h"

#include <cstdlib>

#include "engine/audio/audio_device.h"
#include "engine/base/files.h"
#include "engine/reflection/reflect.h"
#include "tests/support/world_test.h"

namespace {

constexpr float ToneTime = 0.5f;
constexpr float ListenTime = 0.6f;  ///< Long enough for a tone to end.

/// A provider with a fixed set of states.
class Lever final : public InteractionStateProvider {
public:
    StateList AvailableStates() override { return SetAvailableStatesNamed({"inactive", "active", "complete"}); }
    void Reset() override {}

private:
    REFLECTED(Lever);
};
REFLECT(Lever, InteractionStateProvider) {}

/// The loudness and pitch of a stretch of the mix.
struct Heard {
    float loudness = 0;  ///< Root mean square.
    float hertz = 0;
};

class AudioTriggerTest : public WorldTest {
protected:
    AudioTriggerTest() {
        MakeTone("bell", 440);
        MakeTone("horn", 150);
        Resources::Mount(m_folder.Path());
        AddContent("Settings/Audio", R"(
            asset: AudioSettings
            Buses: [InGame]
            Sounds:
              Bell: {bus: InGame, clips: bell}
              Horn: {bus: InGame, clips: horn}
        )");
        AddContent("States", "{asset: InteractionState, entries: {inactive: , active: , complete: }}");
    }

    void SetUp() override { ASSERT_TRUE(Audio::OpenLoopback()); }

    void MakeTone(std::string_view name, int hertz) {
        const std::string command = Format("sox -n -r 22050 -c 1 '{0}' synth {2} sine {1} vol 0.3",
                                           (m_folder.Path() / Format("{0}.ogg", name)).string(), hertz, ToneTime);
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    /// Sets the state, then listens for a while.
    Heard Switch(std::string_view provider, std::string_view state) {
        const auto levers = Require(m_trigger.Get()).GetComponentsInChildren<Lever>(Inactive::Include);
        Lever& lever = **FindIf(levers, [&](const Lever* each) { return each->Name() == provider; });
        EXPECT_TRUE(lever.ChangeState(InteractionState::Named(state))) << provider << " " << state;
        return Listen(ListenTime);
    }

    Heard Listen(float seconds) {
        double sum = 0;
        int count = 0, crossings = 0;
        float last = 0;
        for (int frame = 0; frame < RoundToInt(seconds / FrameTime); ++frame) {
            Step();
            const std::vector<float> mix = Audio::MixLoopback(FrameTime);
            for (std::size_t i = 0; i < mix.size(); i += 2, ++count) {
                sum += mix[i] * mix[i];
                crossings += std::exchange(last, mix[i]) < 0 && mix[i] >= 0;
            }
        }
        return {static_cast<float>(std::sqrt(sum / std::max(count, 1))), crossings / seconds};
    }

    TemporaryFolder m_folder;
    Ref<GameObject> m_trigger;
};

constexpr float Silent = 1e-4f;
constexpr float Audible = 0.05f;

TEST_F(AudioTriggerTest, EachEntryPlaysItsSoundWhenItsOwnProviderEntersItsState) {
    m_trigger = &Spawn(R"(
        name: trigger
        components:
          - AudioTrigger:
              m_events:
                - {state: States/active, audioGroup: Bell}
                - {provider: $far, state: States/complete, audioGroup: Horn}
        children:
          - {name: near, active: false, components: [Lever]}
          - {name: deck, children: [{name: far, components: [Lever]}]}
    )");
    Spawn("components: [AudioTrigger: {m_events: [{state: States/active, audioGroup: Bell}]}]");  // no provider at all
    Step();
    EXPECT_LT(Listen(0.2f).loudness, Silent);

    // Without a provider of its own, an entry hears the first one below the trigger, inactive or not.
    const struct {
        const char* provider;
        const char* state;
        float hertz;  ///< 0 for silence.
    } cases[] = {
        {"far", "active", 0},  // the bell's entry does not hear the provider that the horn's names
        {"near", "active", 440},  {"near", "complete", 0},  // nor the horn's the one beneath
        {"far", "complete", 150}, {"near", "inactive", 0},
        {"near", "active", 440},  // and again, each time the state is entered
    };
    for (const auto& [provider, state, hertz] : cases) {
        const Heard heard = Switch(provider, state);
        if (hertz == 0) {
            EXPECT_LT(heard.loudness, Silent) << provider << " " << state;
        } else {
            EXPECT_GT(heard.loudness, Audible) << provider << " " << state;
            EXPECT_NEAR(heard.hertz, hertz * ToneTime / ListenTime, hertz * 0.1f) << provider << " " << state;
        }
    }
}

}  // namespace
