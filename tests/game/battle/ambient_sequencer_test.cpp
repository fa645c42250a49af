/*
 * Checks how an ambient sequencer's bus volume and enabled flag follow the static play and stop
 * calls, and which of two sequencers of one kind those calls reach. Each test spawns its
 * sequencers and steps once before it plays them, with the game's content mounted by the fixture.
 */
#include "game/battle/ambient_sequencer.h"

#include "engine/audio/audio.h"
#include "game/progress/data_access.h"
#include "tests/support/world_test.h"

namespace {

class AmbientSequencerTest : public WorldTest {
protected:
    /// The player's settings, as the start-up flow provides them.
    UIOptionsDataStore& UsePlayerOptions() {
        AddContent("Data/TestOptions", "asset: UIOptionsDataStore");
        // The options asset has to be added before this spawn, which names it by its path.
        DataAccess::SetInstance(&Spawn<DataAccess>("components: [DataAccess: {m_optionsDataStore: Data/TestOptions}]"));
        return Require(DataAccess::OptionsData());
    }
    AmbientSequencerTest() { MountGameContent(); }
};

TEST_F(AmbientSequencerTest, PlayFadesItsBusInAndStopFadesItOut) {
    HarbourAudio::PlayAmbient();  // none in the scene yet: nothing
    auto& harbour = Spawn<HarbourAudio>(R"(
        components:
          - HarbourAudio:
              m_busName: harbour
              m_clips: [{name: HarbourSurf}, {name: HarbourGull, random: true, quantity: 30, minutes: 1}]
    )");
    Step();
    EXPECT_EQ(Audio::BusVolume("harbour"), 0);
    EXPECT_FALSE(harbour.Enabled());

    UsePlayerOptions().SetMusicVolume(0.6f);
    HarbourAudio::PlayAmbient();
    EXPECT_TRUE(harbour.Enabled());
    // The bus ends at the player's music volume of 0.6, not at full volume, so the options must be
    // set before playing.
    StepSeconds(1.1f);
    EXPECT_NEAR(Audio::BusVolume("harbour"), 0.6f, 1e-3f);

    TavernAudio::StopAmbient();  // another kind: the harbour plays on
    EXPECT_TRUE(harbour.Enabled());
    HarbourAudio::StopAmbient();
    EXPECT_FALSE(harbour.Enabled());
    StepSeconds(1.1f);
    EXPECT_NEAR(Audio::BusVolume("harbour"), 0, 1e-3f);
}

TEST_F(AmbientSequencerTest, TheSequencerWokenLastIsTheOneThatPlays) {
    auto& first = Spawn<HarbourAudio>("components: [HarbourAudio: {m_busName: harbour}]");
    auto& second = Spawn<HarbourAudio>("components: [HarbourAudio: {m_busName: harbour}]");
    Step();
    HarbourAudio::PlayAmbient();
    EXPECT_FALSE(first.Enabled());
    EXPECT_TRUE(second.Enabled());
    // The second sequencer held the registration, so its destruction leaves Instance() null
    // although the first still exists.
    Destroy(&second.GetGameObject());
    Step();
    HarbourAudio::StopAmbient();  // the first is not registered again
    EXPECT_EQ(HarbourAudio::Instance(), nullptr);
}

}  // namespace
