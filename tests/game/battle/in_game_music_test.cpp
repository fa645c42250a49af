/*
 * Tests how the battle music follows the threat to the player's ship, a level from 0 to 2 that
 * plays happy, cautious or danger. The first fixture calls the music's handlers directly with a
 * simple hull whose damage the test sets, which pins down thresholds and timing. The second spawns
 * the battle controller and real ships and lets their events reach the music. In both, the level
 * must begin before a playlist is heard, and the battle must start before the threat changes the
 * clip.
 */
#include "game/battle/in_game_music.h"

#include "engine/audio/audio.h"
#include "engine/reflection/reflect.h"
#include "game/battle/the_game.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/progress/data_access.h"
#include "tests/support/world_test.h"

namespace {

/// A player ship of which the test sets the health.
class Hull final : public Component, public IThreatenedShip {
public:
    float Health() const override { return total - lost; }
    // With a total of 100, the lost amount reads directly as a percentage.
    float NormalisedDamage() const override { return lost / total; }

    float total = 100;
    float lost = 0;

private:
    REFLECTED(Hull);
};
// Registering the class lets the fixture spawn it by name from text.
REFLECT(Hull, Component) {}

class InGameMusicTest : public WorldTest {
protected:
    /// The player's settings, as the start-up flow provides them.
    UIOptionsDataStore& UsePlayerOptions() {
        AddContent("Data/TestOptions", "asset: UIOptionsDataStore");
        // The spawned object is made the current instance, because OptionsData is read through it.
        DataAccess::SetInstance(&Spawn<DataAccess>("components: [DataAccess: {m_optionsDataStore: Data/TestOptions}]"));
        return Require(DataAccess::OptionsData());
    }
    InGameMusicTest() {
        MountGameContent();
        music = &Spawn<InGameMusic>("components: [InGameMusic]");
        hull = &Spawn<Hull>("components: [Hull]");
        Step();
        // The music must know the player's ship, as it reads the health from it before it lets the
        // threat fall.
        music->HandlePlayerShipCreated(*hull);
    }
    std::string Clip() const { return Audio::CurrentPlaylistClip(); }
    void Begin() {
        music->HandleLevelBegins();
        music->HandleBattleStarted();
    }
    // The value is the total lost so far, not the damage of one hit: Hit(20) after Hit(10) means
    // 20 lost.
    void Hit(float lost) {
        hull->lost = lost;
        music->HandlePlayerShipDamaged(*hull);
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
    // Being cautious, the music turns to danger at 30 lost, where 20 was not enough.
    Hit(30);
    EXPECT_EQ(Clip(), "danger");
    Hit(90);
    // Two is the highest level, so a heavier hit raises it no further.
    EXPECT_EQ(music->Threat(), 2);

    // The hull is mended without a report. At 90 lost the threat might not fall, and a report
    // would count as a new hit.
    hull->lost = 30;
    // The quiet time runs from the last hit: at 9.8 s the threat still stands, and at 10.2 s it
    // has dropped one step.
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
    // This is long enough for two steps down, but with only 0.1 health left none is taken.
    StepSeconds(25);
    EXPECT_EQ(music->Threat(), 2);
}

TEST_F(InGameMusicTest, ThreatIsClampedAndChangesNoMusicBeforeTheBattleStarts) {
    music->HandleLevelBegins();
    EXPECT_EQ(Clip(), "happy");
    Hit(50);  // during the intro
    // From zero a hit raises the threat by one step only, even with half the hull lost.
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
    // The arguments are the ships destroyed and the total: one of two changes nothing, two of two
    // ends the threat.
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
    // Another playlist is put on, so that finding music_ig below proves it was started again.
    Audio::StartPlaylist("music_fe");
    UsePlayerOptions().SetMusicVolume(0.7f);
    music->HandleLevelBegins();
    EXPECT_EQ(Audio::CurrentPlaylist(), "music_ig");
    EXPECT_EQ(Clip(), "happy");
    StepSeconds(1.2f);
    // The volume rises from silence to the player's own setting, not to full.
    EXPECT_NEAR(Audio::PlaylistVolume(), 0.7f, 1e-3f);
}

/// The music as a battle hears it: from the battle controller's and the fleet's own events, about real ships.
class BattleMusicTest : public WorldTest {
protected:
    BattleMusicTest() {
        MountGameContent();
        game = &Spawn<TheGame>("components: [TheGame]");
        player = &ShipWithHull("player");
        first = &ShipWithHull("first");
        second = &ShipWithHull("second");
        fleet().SetPlayerShip(player);
        fleet().AddEnemyShip(*first);
        fleet().AddEnemyShip(*second);
        // The music is spawned after the player ship was set, so it hasn't heard of the ship's
        // creation. The last test relies on this.
        music = &Spawn<InGameMusic>("components: [InGameMusic]");
        Step();
    }
    static ShipManager& fleet() { return ShipManager::Instance(); }
    Ship& ShipWithHull(std::string_view name) {
        GameObject& root = Spawn(Format("name: {0}\ncomponents: [Ship, Destructable]", name));
        Step();
        // A total of 100 makes the damage in the tests read as a percentage.
        Require(root.GetComponent<Destructable>()).SetTotalHealth(100);
        return Require(root.GetComponent<Ship>());
    }
    /// The player ship's hull takes the damage, and the fleet reports it as it does for its own ships.
    void HitPlayer(float damage) {
        Require(player->GetDestructable()).ApplyDamage(damage, nullptr);
        fleet().OnShipDamaged(player);
    }
    // The damage is far above the hull's 100, so one call destroys the ship. No report by hand is
    // needed for a destruction.
    static void Sink(Ship& enemy) { Require(enemy.GetDestructable()).ApplyDamage(1000, nullptr); }
    std::string Clip() const { return Audio::CurrentPlaylistClip(); }

    Ref<TheGame> game;
    Ref<Ship> player, first, second;
    Ref<InGameMusic> music;
};

TEST_F(BattleMusicTest, TheBattlesEventsAndThePlayerShipsHitsChooseTheMusic) {
    game->OnLevelBegins();
    EXPECT_EQ(Audio::CurrentPlaylist(), "music_ig");
    EXPECT_EQ(Clip(), "happy");
    HitPlayer(10);  // during the intro: counted, not heard
    EXPECT_EQ(music->Threat(), 1);
    EXPECT_EQ(Clip(), "happy");
    // Beginning the level and the battle again clears the threat that the intro left at 1.
    game->OnLevelBegins();
    game->OnBattleStarted();
    EXPECT_TRUE(music->BattleStarted());

    Require(first->GetDestructable()).ApplyDamage(50, nullptr);
    EXPECT_EQ(music->Threat(), 0) << "an enemy's damage is no threat";
    HitPlayer(10);
    EXPECT_EQ(Clip(), "cautious");
    HitPlayer(20);
    EXPECT_EQ(Clip(), "danger") << "30 of 100 lost";

    // Ships count as destroyed from the fleet's report, though they have not sunk yet.
    Sink(*first);
    // One of the two enemies is still there, so the music stays at danger.
    EXPECT_EQ(Clip(), "danger");
    Sink(*second);
    EXPECT_EQ(Clip(), "happy");

    game->OnBattleComplete();
    EXPECT_FALSE(music->BattleStarted());
    HitPlayer(10);
    // The threat had been cleared with the last enemy, so this hit counts from zero.
    EXPECT_EQ(music->Threat(), 1);
    EXPECT_EQ(Clip(), "happy") << "no longer heard";
}

TEST_F(BattleMusicTest, TheThreatFallsOnlyOnceThePlayerShipIsCreatedAndOnlyItsCreationCounts) {
    game->OnLevelBegins();
    game->OnBattleStarted();
    HitPlayer(10);
    // This is an enemy's creation and must not be taken for the player's ship.
    fleet().OnCreateShip(first);
    StepSeconds(12);
    EXPECT_EQ(music->Threat(), 1) << "no player ship remembered, so nothing tells how it fares";
    fleet().OnCreateShip(player);
    // More than ten quiet seconds have already passed, so the step down comes as soon as the
    // player's ship is known.
    StepSeconds(0.1f);
    EXPECT_EQ(Clip(), "happy");
}

}  // namespace
