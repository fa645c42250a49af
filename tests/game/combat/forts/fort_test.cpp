/*
 * Plays fort cannons, cannon groups and sea turrets against a player ship and judges them by the
 * damage its hull takes. The fixture builds the ship and the projectile templates, helpers spawn
 * turrets from text, and the tests then activate, destroy and reset them while watching for a hit
 * or a quiet spell. A sea turret has three cooperating parts: its interaction states, the platform
 * that lifts it and the destructible gun on top, and a reset has to bring all three back before it
 * can fight again. The later tests repeat this with the authored prefabs, mostly over two lives so
 * that anything left over from the first shows up in the second.
 */
#include "engine/physics/physics.h"
#include "framework/core/resetable.h"
#include "framework/motion/projectile_utils.h"
#include "framework/scripting/interaction/interaction_controller.h"
#include "game/battle/the_game.h"
#include "game/combat/destructable.h"
#include "game/combat/forts/enemy_turret_cannon.h"
#include "game/combat/forts/popup_platform.h"
#include "game/combat/forts/sea_turrets.h"
#include "game/combat/projectiles/cannon_ball.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/turret.h"
#include "tests/game/combat/test_gun.h"
#include "tests/support/world_test.h"

namespace {

/// The stats of a gun ring, and the ring of one cannon.
constexpr std::string_view Ring =
    "PropertyValueManager: {m_propertySet: {health: 20, damage: 10, shot_distance: 250, reload_time: 1}}, Destructable";
// The object names here must match the paths that use them: ./ring and ./ring/cannon in the cannon
// and turret fields, ./barrel/muzzle in the cannon itself.
constexpr std::string_view RingChild =
    "{name: ring, children: [{name: cannon, components: [ShipCannon: {FireFrom: ./barrel/muzzle, m_elevationPivot: "
    "./barrel}], children: [{name: barrel, children: [{name: muzzle, position: [0, 0, 2]}]}]}]}";
// A pause of at most one second between shots is short against the 12 seconds the tests allow for
// a hit.
constexpr std::string_view CannonFields =
    "m_canonRoot: ./ring, m_installedCannons: [./ring/cannon], m_projectilePrefab: Test/EnemyBall, m_minShotDelay: "
    "0.5, m_maxShotDelay: 1, m_shotAccuracy: 1";

// The clips join without a jump: rise begins at -8 where down holds it, and sink begins at 0 where
// rise ends. Each move takes half a second, so a wait of 2 seconds for the raised state is ample.
constexpr std::string_view Rise = R"(
    asset: AnimatorController
    states:
      down: {tag: reset, clip: {length: 0.1, tracks: {position.y: -8}}}
      rise: {tag: open, clip: {length: 0.5, tracks: {position.y: [[0, -8], [0.5, 0]]}}}
      sink: {tag: closed, clip: {length: 0.5, tracks: {position.y: [[0, 0], [0.5, -8]]}}}
    transitions:
      - {to: down, trigger: reset}
      - {to: rise, trigger: open}
      - {to: sink, trigger: close}
)";

class FortTest : public WorldTest {
protected:
    FortTest() {
        MountGameContent();
        // The templates are added before anything is spawned, because later spawn texts refer to
        // them by these names.
        AddContent("Test/Rise", Rise);
        AddContent("Test/EnemyBall", R"(
            name: enemy_ball
            tag: player_projectile
            components: [Rigidbody: {drag: 0}, SphereCollider: {radius: 0.5}, CannonBall]
        )");
        AddContent("Test/Interceptor", R"(
            name: interceptor
            tag: defence
            components: [Rigidbody: {drag: 0}, SphereCollider: {radius: 1.5}, CannonBall]
        )");
        // The box spans -5 to 5 in x, -4 to 12 in y and -8 to 8 in z, so a ball aimed at (0, 2, 0)
        // ends inside it.
        player = &Spawn<Ship>(R"(
            name: player
            layer: target_sen
            components: [Ship, Destructable, OnHitByHandler, BoxCollider: {center: [0, 4, 0], size: [10, 16, 16], trigger: true}]
        )");
        player->SetIsPlayer(true);
        Step();
        ShipManager::Instance().SetPlayerShip(player);
        // Far more health than the guns can take away at a damage of 10, so the hull's damage can
        // keep growing through a whole test.
        hull().SetTotalHealth(100000);
    }

    Destructable& hull() const { return Require(player->GetComponent<Destructable>()); }
    /// Whether the player is hit within that many seconds.
    bool PlayerHitWithin(float seconds) {
        // Measured from the moment of the call, so earlier hits do not count, but a shot already
        // in flight does. It also cannot tell who fired, which is why tests remove or silence
        // other guns first.
        const float before = hull().Damage();
        return StepUntil([&] { return hull().Damage() > before; }, seconds);
    }
    /// Whether it stays unhurt for that many seconds, once the shots in flight have landed.
    bool PlayerSpared(float seconds) {
        // The settling time comes on top of the argument: PlayerSpared(6) runs 11 simulated
        // seconds and judges the last 6.
        StepSeconds(5);
        const float before = hull().Damage();
        StepSeconds(seconds);
        return hull().Damage() == before;
    }

    EnemyTurretCannon& Cannon(const Vector3& at) {
        // Only the braces of this template are doubled. Ring, CannonFields and RingChild go in as
        // arguments and are not parsed again, so theirs stay single.
        return Spawn<EnemyTurretCannon>(
            Format("{{position: [{0}, {1}, {2}], components: [{3}, EnemyTurretCannon: {{{4}}}], children: [{5}]}}",
                   at.x, at.y, at.z, Ring, CannonFields, RingChild));
    }

    /// A sea turret of that class on a platform of its own, with its interaction states.
    GameObject& SeaTurretAt(std::string_view type, const Vector3& at, std::string_view extra = "") {
        // The type serves as both object name and component name, so it must be a registered
        // class, and it also picks the projectile. The extra text becomes another entry of the
        // component list and must start with "- ". The state table only leads downwards: open and
        // active fall back to inactive when the platform is inactive, and any state goes to
        // destroyed when the gun is. Rising has to come from Activate. The gun's destructible is
        // watched by both the platform and the controller, so destroying it brings down both.
        return Spawn(Format(R"(
            name: {0}
            position: [{1}, {2}, {3}]
            components:
              - {0}: {{m_platform: ./platform, m_turret: ./platform/gun, m_destructable: ./platform/gun, m_projectilePrefabs: [{4}]}}
              - InteractionController:
                  m_startState: States/inactive
                  m_stateConfigurations:
                    - {{m_state: States/inactive}}
                    - m_state: States/open
                      m_transitions: [{{m_gotoState: States/inactive, m_conditions: [{{m_stateProvider: ./platform, m_desiredState: States/inactive}}]}}]
                    - m_state: States/active
                      m_transitions: [{{m_gotoState: States/inactive, m_conditions: [{{m_stateProvider: ./platform, m_desiredState: States/inactive}}]}}]
                    - {{m_state: States/destroyed}}
                  m_anyStateConfiguration:
                    m_transitions: [{{m_gotoState: States/destroyed, m_conditions: [{{m_stateProvider: ./platform/gun, m_desiredState: States/destroyed}}]}}]
              {5}
            children:
              - name: platform
                components:
                  - Animator: {{controller: Test/Rise}}
                  - PopupPlatform: {{m_openState: States/open, m_closeState: States/closed, m_activeState: States/active, m_inactiveState: States/inactive, m_destroyedState: States/destroyed, m_destructable: ./gun}}
                children:
                  - name: gun
                    position: [0, 2, 0]
                    components: [{6}, Turret: {{m_canonRoot: ./ring, m_installedCannons: [./ring/cannon]}}]
                    children: [{7}]
        )",
                            type, at.x, at.y, at.z, type == "SeaDefenceTurret" ? "Test/Interceptor" : "Test/EnemyBall",
                            extra, Ring, RingChild));
    }
    // Reads the turret's own controller, not its platform, which keeps a separate state. The name
    // comes without its folder: States/active reads as "active".
    static std::string State(const GameObject& turret) {
        return Require(Require(turret.GetComponent<InteractionController>()).CurrentState()).Name();
    }

    // Set in the constructor before any test body runs, so the helpers use it without a check.
    Ship* player = nullptr;
};

TEST_F(FortTest, AFortCannonHitsThePlayerFallsSilentWhenDestroyedAndFightsAgainAfterAReset) {
    // About 153 units from the ship at the origin, well within the shot distance of 250.
    EnemyTurretCannon& cannon = Cannon({30, 10, 150});
    Step();
    EXPECT_TRUE(cannon.Active()) << "without interaction states it is active at once";
    // An assertion, not an expectation: the silence checked later proves nothing unless the cannon
    // has been seen to hit first.
    ASSERT_TRUE(PlayerHitWithin(12));

    auto& destructable = Require(cannon.GetComponent<Destructable>());
    destructable.TestDestruct();
    // Read without a step in between, so the destruction must count at once.
    EXPECT_FALSE(cannon.Available());
    EXPECT_TRUE(PlayerSpared(6));

    // A retry restores it, and it turns and fires again.
    destructable.Reset();
    EXPECT_TRUE(cannon.Available());
    ASSERT_TRUE(PlayerHitWithin(12));
}

TEST_F(FortTest, AFortCannonFollowsItsInteractionStatesAndSaysOnceThatItIsComplete) {
    // Written out in place of Cannon() because it needs a controller. Its three states have no
    // transitions, so the cannon changes state only when it is told to.
    auto& cannon = Spawn<EnemyTurretCannon>(
        Format("{{position: [30, 10, 150], components: [{0}, EnemyTurretCannon: {{{1}}}, InteractionController: "
               "{{m_startState: States/inactive, m_stateConfigurations: [{{m_state: States/inactive}}, "
               "{{m_state: States/active}}, {{m_state: States/complete}}]}}], children: [{2}]}}",
               Ring, CannonFields, RingChild));
    int completed = 0;
    cannon.OnComplete().Add(this, [&](IGroupItem&) { ++completed; });
    Step();
    EXPECT_FALSE(cannon.Active());
    EXPECT_TRUE(PlayerSpared(3)) << "an inactive cannon only turns";

    EXPECT_TRUE(cannon.Activate());
    Step();
    EXPECT_TRUE(cannon.Active());
    ASSERT_TRUE(PlayerHitWithin(12));
    EXPECT_TRUE(cannon.Deactivate());
    Step();
    EXPECT_FALSE(cannon.Active());
    // Being deactivated is not being complete, so nobody has been told yet.
    EXPECT_EQ(completed, 0);

    cannon.Activate();
    Step();
    // No transition leads to this state, so the test enters it directly.
    Require(cannon.GetComponent<InteractionController>()).ChangeState(InteractionState::Named("complete"));
    Step();
    EXPECT_FALSE(cannon.Active());
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(PlayerSpared(6));
    // Asked again after 11 more seconds: remaining in the state must not report a second time.
    EXPECT_EQ(completed, 1);
}

TEST_F(FortTest, AGroupFiresThroughItsChosenCannonAndFallsSilentWhenThatOneIsDestroyed) {
    // A shared template, so that west and east differ only in name and position.
    AddContent("Test/FortCannon", Format("{{components: [{0}, EnemyTurretCannon: {{{1}}}], children: [{2}]}}", Ring,
                                         CannonFields, RingChild));
    auto& battery = Spawn<EnemyTurretGroup>(R"(
        components: [EnemyTurretGroup: {m_minFireDelay: 0.5, m_maxFireDelay: 1}]
        children:
          - {template: Test/FortCannon, name: west, position: [-40, 10, 150]}
          - {template: Test/FortCannon, name: east, position: [40, 10, 150]}
    )");
    Step();
    ASSERT_NE(battery.Current(), nullptr);
    auto& west = Require(Require(FindObjectNamed("west")).GetComponent<EnemyTurretCannon>());
    auto& east = Require(Require(FindObjectNamed("east")).GetComponent<EnemyTurretCannon>());
    for (EnemyTurretCannon* cannon : {&west, &east}) {
        // One frame has passed and the shortest pause is 0.5 seconds, so even the chosen cannon
        // has to hold its fire.
        EXPECT_EQ(battery.CanFire(*cannon), false) << "not before its pause is over";
    }
    ASSERT_TRUE(PlayerHitWithin(12));

    // Once the chosen cannon is gone the other waits for ever.
    Require(battery.Current()->GetComponent<Destructable>()).TestDestruct();
    // In 13 seconds the pause of at most one second would have run out many times, so a group that
    // passed the turn on would be caught.
    EXPECT_TRUE(PlayerSpared(8));
}

TEST_F(FortTest, AnOffenceTurretRisesFiresAtThePlayerAndAfterItsWreckIsMadeWholeFightsAgain) {
    GameObject& turret = SeaTurretAt("SeaOffenceTurret", {20, 0, 120});
    Step();
    auto& offence = Require(turret.GetComponent<SeaOffenceTurret>());
    auto& platform = Require(offence.Platform());
    EXPECT_TRUE(offence.Available());
    EXPECT_TRUE(offence.Activate());
    ASSERT_TRUE(StepUntil([&] { return State(turret) == "active"; }, 2));
    // Turret and platform are separate state machines; both have to arrive, not just the one that
    // was waited for.
    EXPECT_EQ(Require(platform.CurrentState()).Name(), "active");
    ASSERT_TRUE(PlayerHitWithin(12));

    // Destroyed, it sinks and stays down, and rises for nobody.
    auto& gun = Require(offence.GetTurret()->GetComponent<Destructable>());
    gun.TestDestruct();
    Step();
    EXPECT_EQ(State(turret), "destroyed");
    EXPECT_FALSE(offence.Available());
    // The answer is left unread on purpose of the checks below: what counts is that neither call
    // leads to a shot or raises the platform.
    offence.Activate();
    offence.StartTurret();
    EXPECT_TRUE(PlayerSpared(6));
    EXPECT_NE(Require(platform.CurrentState()).Name(), "active");

    // The level's reset makes it whole.
    gun.Reset();
    // The gun is made whole before the controller. As long as the gun reads as destroyed the
    // any-state rule leads to destroyed, so a controller reset first could fall straight back.
    Require(turret.GetComponent<InteractionController>()).Reset();
    offence.Reset();
    EXPECT_TRUE(offence.Available());
    // The platform needs a moment for its down pose before it is available, so the turret is
    // activated only after this wait.
    ASSERT_TRUE(StepUntil([&] { return platform.Available(); }, 1)) << "the platform settles in its down pose";
    EXPECT_TRUE(offence.Activate());
    ASSERT_TRUE(StepUntil([&] { return State(turret) == "active"; }, 2));
    ASSERT_TRUE(PlayerHitWithin(12));
}

TEST_F(FortTest, ADefenceTurretShootsDownABallAimedAtThePlayerAndAfterAResetDoesSoAgain) {
    // The gun stands about 80.4 units from the turret and the trigger sphere reaches 75, so a ball
    // starts outside it and enters in flight.
    GameObject& turret = SeaTurretAt("SeaDefenceTurret", {8, 0, 80}, "- SphereCollider: {radius: 75, trigger: true}");
    auto& gun = Spawn<TestGun>("{position: [0, 2, 160], components: [TestGun]}");
    Step();
    auto& defence = Require(turret.GetComponent<SeaDefenceTurret>());
    const auto& ball = Require(Resources::Load<Projectile>("Test/EnemyBall"));
    // Aimed at a point inside the player's box, so a ball that nobody stops does damage. The cast
    // gives the tests the cannon ball's own BlowUp.
    const auto incoming = [&] {
        return Cast<CannonBall>(&Projectile::FireAtTarget(&gun, ball, gun.GetTransform(), {0, 2, 0}));
    };

    // With the turret down, a ball hits.
    CannonBall* shot = incoming();
    // Shows that the shot hits when unopposed; without this, the undamaged hull further down could
    // be due to a poor aim.
    ASSERT_TRUE(PlayerHitWithin(8));
    shot->BlowUp();

    // The second pass starts from a reset turret instead of a fresh one, so it fails if the reset
    // forgets something.
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        ASSERT_TRUE(defence.Activate());
        ASSERT_TRUE(StepUntil([&] { return State(turret) == "active"; }, 2));
        StepSeconds(1.3f);  // its first reload
        const float before = hull().Damage();
        shot = incoming();
        // Waits for any end of the flight; the next check tells which one it was.
        ASSERT_TRUE(StepUntil([&] { return shot->State() != ProjectileState::Airbourne; }, 8));
        EXPECT_EQ(shot->State(), ProjectileState::Destroyed) << "blown up in the air, not in the sea";
        // Leaves time for whatever is still in the air to come down, so a stray interceptor that
        // hurt the player would show as well.
        StepSeconds(4);
        EXPECT_EQ(hull().Damage(), before);

        // Destroyed, it goes down and fires no more until it is made whole.
        auto& destructable = Require(defence.GetTurret()->GetComponent<Destructable>());
        destructable.TestDestruct();
        EXPECT_FALSE(defence.Available());
        // The same shot as before, now with the gun destroyed: it has to get through, which shows
        // that the turret was what stopped it.
        shot = incoming();
        ASSERT_TRUE(PlayerHitWithin(8));
        shot->BlowUp();
        destructable.Reset();
        Require(turret.GetComponent<InteractionController>()).Reset();
        EXPECT_TRUE(defence.Available());
    }
}

/// What a retry of the level does to a target: resets every resettable part of it, in hierarchy order.
void ResetAsALevelDoes(GameObject& target) {
    // Inactive objects are included, because a part that was switched off when its owner was
    // destroyed has to be reset too.
    for (IResetable* resetable : target.GetComponentsInChildren<IResetable>(Inactive::Include)) resetable->Reset();
}

TEST_F(FortTest, ATapOnTheCrownOfAGunTowerAimsAtItsGun) {
    // From the sea lanes the gun alone is a few pixels across, so the tower it stands on answers for it: a ray at the
    // tower's wall some metres below the gun finds that gun, as one above the gun and one at the keep's foot do not.
    GameObject& fort = Spawn("{template: Prefabs/Forts/Fort, position: [0, 0, 150]}");
    Step(2);
    EnemyTurretCannon* nearest = nullptr;
    // The ray comes from z = 0 and the fort stands at z = 150, so the smallest z is the gun on the
    // side facing the player. Only depth is compared, not sideways distance.
    for (EnemyTurretCannon* cannon : fort.GetComponentsInChildren<EnemyTurretCannon>())
        if (!nearest || cannon->GetTransform().Position().z < nearest->GetTransform().Position().z) nearest = cannon;
    ASSERT_NE(nearest, nullptr);
    const Vector3 eye(0, 5, 0);
    const Vector3 gun = nearest->GetTransform().Position();
    // The direction is normalised, so 500 is the range in world units. The hit point has to be
    // passed but is not looked at.
    const auto aimAt = [&](const Vector3& point) {
        Vector3 hit;
        return player->FindTarget(Ray(eye, Normalized(point - eye)), 500, hit);
    };
    // Compared by pointer: the wall has to answer with the gun standing on it, not with just any
    // gun of the fort.
    EXPECT_EQ(aimAt(gun + Vector3(0, -6, 0)), nearest->GetComponent<Destructable>()) << "the tower's crown";
    EXPECT_EQ(aimAt(gun + Vector3(0, 1, 0)), nearest->GetComponent<Destructable>()) << "the gun itself";
    EXPECT_EQ(aimAt(gun + Vector3(0, 12, 0)), nullptr) << "the sky above it";
    EXPECT_EQ(aimAt(Vector3(0, 1, 150)), nullptr) << "the cliff under the keep";
}

TEST_F(FortTest, TheAuthoredFortAndSeaTurretsFightThePlayer) {
    GameObject& fort = Spawn("{template: Prefabs/Forts/Fort, position: [0, 0, 200]}");
    Step(2);
    Require(fort.GetComponent<EnemyTurretGroup>()).Activate();
    Step();
    for (EnemyTurretCannon* cannon : fort.GetComponentsInChildren<EnemyTurretCannon>()) EXPECT_TRUE(cannon->Active());
    EXPECT_TRUE(PlayerHitWithin(20)) << "the fort";
    // Every cannon destroyed, the fort falls silent; the level's reset makes them whole and it fights again, as often
    // as the level is retried.
    const std::vector<Destructable*> guns = fort.GetComponentsInChildren<Destructable>();
    ASSERT_FALSE(guns.empty());
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        for (Destructable* gun : guns) gun->TestDestruct();
        EXPECT_TRUE(PlayerSpared(8)) << "the fort's wreck";
        for (Destructable* gun : guns) gun->Reset();
        for (InteractionController* controller : fort.GetComponentsInChildren<InteractionController>())
            controller->Reset();
        // The group is activated anew in each life, after its guns and controllers have been
        // reset.
        Require(fort.GetComponent<EnemyTurretGroup>()).Activate();
        EXPECT_TRUE(PlayerHitWithin(20)) << "the fort made whole";
    }
    // Removed before the turrets are tried, since a hit by a fort cannon would pass for one of
    // theirs.
    Destroy(&fort);

    for (std::string_view path :
         {"Prefabs/Forts/OffenceTurret", "Prefabs/Creatures/Kraken", "Prefabs/Forts/DefenceTurret"}) {
        SCOPED_TRACE(path);
        GameObject& turret = Spawn(Format("{{template: {0}, position: [30, 0, 110]}}", path));
        Step(2);
        auto& sea = Require(turret.GetComponent<SeaTurret>());
        ASSERT_TRUE(sea.Activate());
        ASSERT_TRUE(StepUntil([&] { return State(turret) == "active"; }, 4));
        // The defence turret fires at incoming balls, and none are launched here, so it is only
        // checked to rise.
        if (path != "Prefabs/Forts/DefenceTurret") {
            EXPECT_TRUE(PlayerHitWithin(20));
        }
        // The path is part of the loop condition, so the body runs twice for the offence turret
        // and not at all for the other two, whose second lives have tests of their own below.
        for (int life = 0; path == "Prefabs/Forts/OffenceTurret" && life < 2; ++life) {
            SCOPED_TRACE(life);
            auto& gun = Require(Require(sea.GetTurret()).GetComponent<Destructable>());
            gun.TestDestruct();
            Step();
            EXPECT_EQ(State(turret), "destroyed");
            EXPECT_TRUE(PlayerSpared(6)) << "its wreck";
            ResetAsALevelDoes(turret);
            ASSERT_TRUE(StepUntil([&] { return Require(sea.Platform()).Available(); }, 2))
                << "its platform settles down";
            EXPECT_TRUE(sea.Activate());
            ASSERT_TRUE(StepUntil([&] { return State(turret) == "active"; }, 4));
            EXPECT_TRUE(PlayerHitWithin(20)) << "made whole, it fights again";
        }
        // The next turret is spawned at the same position, so this one goes first and a frame
        // passes.
        Destroy(&turret);
        Step();
    }
}

TEST_F(FortTest, TheAuthoredSeaCreatureComesBackWholeFromALevelResetAndFightsAgain) {
    GameObject& kraken = Spawn("{template: Prefabs/Creatures/Kraken, position: [30, 0, 110]}");
    Step(2);
    auto& creature = Require(kraken.GetComponent<SeaTurret>());
    // The destructible sits on the creature's turret object, not on the root that was spawned.
    auto& body = Require(Require(creature.GetTurret()).GetComponent<Destructable>());
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        ASSERT_TRUE(creature.Activate());
        ASSERT_TRUE(StepUntil([&] { return State(kraken) == "active"; }, 4));
        EXPECT_TRUE(PlayerHitWithin(20));
        body.TestDestruct();
        Step();
        EXPECT_EQ(State(kraken), "destroyed");
        EXPECT_FALSE(creature.Available());
        EXPECT_TRUE(PlayerSpared(6)) << "its wreck";
        ResetAsALevelDoes(kraken);
        EXPECT_EQ(body.Damage(), 0);
        // Damage and state are back at once, with no step after the reset. Only the platform needs
        // time, hence the wait that follows.
        EXPECT_EQ(State(kraken), "inactive");
        ASSERT_TRUE(StepUntil([&] { return Require(creature.Platform()).Available(); }, 4)) << "back down, ready";
    }
}

TEST_F(FortTest, TheAuthoredDefenceTurretComesBackWholeFromALevelResetAndShootsDownBallsAgain) {
    // The same positions as in the test with the built turret, where an unopposed ball was seen to
    // hit the hull.
    GameObject& turret = Spawn("{template: Prefabs/Forts/DefenceTurret, position: [8, 0, 80]}");
    auto& gun = Spawn<TestGun>("{position: [0, 2, 160], components: [TestGun]}");
    Step(2);
    auto& defence = Require(turret.GetComponent<SeaDefenceTurret>());
    auto& body = Require(Require(defence.GetTurret()).GetComponent<Destructable>());
    const auto& ball = Require(Resources::Load<Projectile>("Test/EnemyBall"));
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        ASSERT_TRUE(defence.Activate());
        ASSERT_TRUE(StepUntil([&] { return State(turret) == "active"; }, 4));
        StepSeconds(1.5f);
        const float before = hull().Damage();
        // The turret is up and has had 1.5 seconds to load before this ball is launched.
        auto* shot = Cast<CannonBall>(&Projectile::FireAtTarget(&gun, ball, gun.GetTransform(), {0, 2, 0}));
        ASSERT_TRUE(StepUntil([&] { return shot->State() != ProjectileState::Airbourne; }, 8));
        EXPECT_EQ(shot->State(), ProjectileState::Destroyed) << "blown up in the air";
        StepSeconds(4);
        EXPECT_EQ(hull().Damage(), before);

        body.TestDestruct();
        Step();
        EXPECT_EQ(State(turret), "destroyed");
        // Resets through the hierarchy instead of naming the gun and the controller, so it also
        // covers parts that only the prefab has.
        ResetAsALevelDoes(turret);
        EXPECT_EQ(body.Damage(), 0);
        ASSERT_TRUE(StepUntil([&] { return Require(defence.Platform()).Available(); }, 4)) << "back down, ready";
    }
}

TEST_F(FortTest, TheEndOfTheBattleSilencesFortsAndOffenceTurretsUntilAReset) {
    auto& game = Spawn<TheGame>("components: [TheGame]");
    EnemyTurretCannon& cannon = Cannon({30, 10, 150});
    GameObject& turret = SeaTurretAt("SeaOffenceTurret", {-20, 0, 120});
    Step();
    auto& offence = Require(turret.GetComponent<SeaOffenceTurret>());
    offence.Activate();
    ASSERT_TRUE(StepUntil([&] { return State(turret) == "active"; }, 2));
    // One call has to reach both kinds of gun immediately. The cannon shows it by being inactive,
    // the turret by its BattleOver flag.
    game.OnBattleComplete();
    EXPECT_FALSE(cannon.Active());
    EXPECT_TRUE(offence.BattleOver());
    EXPECT_TRUE(PlayerSpared(8));
    // The cannon is not reset, so the next hit is expected from the turret. It never sank, and so
    // needs no new activation.
    offence.Reset();
    EXPECT_TRUE(PlayerHitWithin(12)) << "the turret, still up, fires again";
}

}  // namespace
