#include "game/battle/in_game_music.h"

#include "engine/audio/audio.h"
#include "engine/reflection/reflect.h"
#include "game/progress/data_access.h"
#include "tests/support/world_test.h"

namespace {

/// A player ship of which the test sets the health.
class Hull final : public Component, public IThreatenedShip {
public:
    float Health() const override { return total - lost; }
    float NormalisedDamage() const override { return lost / total; }

    float total = 100;
    float lost = 0;

private:
    REFLECTED(Hull);
};
REFLECT(Hull, Component) {}

class InGameMusicTest : public WorldTest {
protected:
    /// The player's settings, as the start-up flow provides them.
    UIOptionsDataStore& UsePlayerOptions() {
        AddContent("Data/TestOptions", "asset: UIOptionsDataStore");
        DataAccess::SetInstance(&Spawn<DataAccess>("components: [DataAccess: {m_optionsDataStore: Data/TestOptions}]"));
        return Require(DataAccess::OptionsData());
    }
    InGameMusicTest() {
        MountGameContent();
        music = &Spawn<InGameMusic>("components: [InGameMusic]");
        hull = &Spawn<Hull>("components: [Hull]");
        Step();
        music->HandlePlayerShipCreated(*hull);
    }
    std::string Clip() const { return Audio::CurrentPlaylistClip(); }
    void Begin() {
        music->HandleLevelBegins();
        music->HandleBattleStarted();
    }
    void Hit(float lost) {
        hull->lost = lost;
        music->HandlePlayerShipDamaged();
    }

    Ref<InGameMusic> music;
    Ref<Hull> hull;
};

TEST_F(InGameMusicTest, HitsRaiseTheThreatAndItFallsAStepEachTenQuietSeconds) {
    Begin();
    EXPECT_EQ(Audio::CurrentPlaylist(), "music_ig");
    EXPECT_EQ(Clip(), "happy");
    Hit(10);
    EXPECT_EQ(Clip(), "cautious");
    Hit(20);  // a light hit while cautious changes nothing
    EXPECT_EQ(music->Threat(), 1);
    Hit(30);
    EXPECT_EQ(Clip(), "danger");
    Hit(90);
    EXPECT_EQ(music->Threat(), 2);

    hull->lost = 30;
    StepSeconds(9.8f);
    EXPECT_EQ(music->Threat(), 2);
    StepSeconds(0.4f);
    EXPECT_EQ(Clip(), "cautious");
    StepSeconds(10.1f);
    EXPECT_EQ(Clip(), "happy");
    EXPECT_EQ(music->Threat(), 0);
}

TEST_F(InGameMusicTest, TheThreatHoldsWhileTheShipHasNoHealthAboveTheThreshold) {
    Begin();
    Hit(10);
    Hit(99.9f);
    StepSeconds(25);
    EXPECT_EQ(music->Threat(), 2);
}

TEST_F(InGameMusicTest, ThreatIsClampedAndChangesNoMusicBeforeTheBattleStarts) {
    music->HandleLevelBegins();
    EXPECT_EQ(Clip(), "happy");
    Hit(50);  // during the intro
    EXPECT_EQ(music->Threat(), 1);
    EXPECT_EQ(Clip(), "happy");
    music->SetThreat(5);
    EXPECT_EQ(music->Threat(), 2);
    music->SetThreat(-1);
    EXPECT_EQ(music->Threat(), 0);
    EXPECT_EQ(Clip(), "happy");
}

TEST_F(InGameMusicTest, TheLastEnemyDestroyedCalmsTheMusicAtOnce) {
    Begin();
    Hit(10);
    music->HandleEnemyShipDestroyed(1, 2);
    EXPECT_EQ(Clip(), "cautious");
    music->HandleEnemyShipDestroyed(2, 2);
    EXPECT_EQ(Clip(), "happy");
    EXPECT_EQ(music->Threat(), 0);
}

TEST_F(InGameMusicTest, BattleCompleteFadesOutAndTheNextObjectiveStartsThePlaylistAgain) {
    Begin();
    music->HandleBattleComplete();
    EXPECT_FALSE(music->BattleStarted());
    StepSeconds(2.2f);
    EXPECT_NEAR(Audio::PlaylistVolume(), 0, 1e-3f);
    Audio::StartPlaylist("music_fe");
    UsePlayerOptions().SetMusicVolume(0.7f);
    music->HandleLevelBegins();
    EXPECT_EQ(Audio::CurrentPlaylist(), "music_ig");
    EXPECT_EQ(Clip(), "happy");
    StepSeconds(1.2f);
    EXPECT_NEAR(Audio::PlaylistVolume(), 0.7f, 1e-3f);
}

}  // namespace
