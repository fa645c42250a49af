/*
 * Runs the developer scripts and the shot-button script in a stepped test world and checks what
 * they log, where they move and what they fire. The cases spawn objects from inline scene text,
 * advance time with Step or StepSeconds and then read the outcome. The log checks rely on
 * TakeInfos handing over the lines gathered so far and leaving none behind, so that each check
 * covers just the time since the one before. The turret case has a fixture that builds camera,
 * target and cannon, and a listener there collects the names of the shots.
 */
#include "app/developer/authoring_tests.h"
#include "app/developer/lifecycle_tests.h"
#include "app/developer/test_target.h"
#include "app/developer/test_turret.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/turrets/turret.h"
#include "tests/support/world_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(WorldTest, TheLifecycleScriptsTellTheirWakeEnableAndStartInOrderAndTheBaseStartRunsFirst) {
    Spawn("components: [LifecycleTestB]");
    Step();
    const std::vector<std::string> lines = TakeInfos();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[0], HasSubstr("LifecycleTestB awake"));
    EXPECT_THAT(lines[1], HasSubstr("LifecycleTestB enabled"));
    // Just LifecycleTestB is spawned, so this line from LifecycleTestA can only come from the base
    // part of the same component, and it must precede the derived start.
    EXPECT_THAT(lines[2], HasSubstr("LifecycleTestA start"));
    EXPECT_THAT(lines[3], HasSubstr("LifecycleTestB start"));
}

TEST_F(WorldTest, TheNestedRoutineWaitsForItsInnerRoutineAndThenForTwoRealSeconds) {
    Spawn("components: [NestedRoutineTest]");
    Step();
    EXPECT_THAT(TakeInfos(), ElementsAre("func1 started", "func2 started"));
    // The steps bracket each end: func2 must finish between 1.9 and 2.1 seconds, func1 between 4.0
    // and 4.2. The outer wait therefore begins after the inner routine is done and does not run
    // alongside it.
    StepSeconds(1.9f);
    EXPECT_THAT(TakeInfos(), ElementsAre());
    StepSeconds(0.2f);
    EXPECT_THAT(TakeInfos(), ElementsAre("func2 finished"));
    StepSeconds(1.9f);
    EXPECT_THAT(TakeInfos(), ElementsAre());
    StepSeconds(0.2f);
    EXPECT_THAT(TakeInfos(), ElementsAre("func1 finished"));
}

TEST_F(WorldTest, TheTestComponentKeepsDerivedRecordsAndAssetsAsAuthored) {
    AddContent("Test/Derived", "{asset: DerivedAsset, m_baseAssetData: hull, m_derivedAssetData: keel}");
    auto& holder = Spawn<TestComponent>(R"(
        components:
          - TestComponent:
              m_data: [{m_baseClassData: plain}, {DerivedClass: {m_baseClassData: base, m_derivedClassData: derived}}]
              m_assets: [Test/Derived]
    )");
    ASSERT_EQ(holder.Data().size(), 2u);
    EXPECT_EQ(holder.Data()[0]->m_baseClassData, "plain");
    // The second entry names its type as a key, while the first is a bare map and becomes the base
    // type. The cast proves that the derived object itself was kept.
    auto* derived = Cast<DerivedClass>(holder.Data()[1].get());
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->m_derivedClassData, "derived");
    ASSERT_EQ(holder.Assets().size(), 1u);
    auto* asset = Cast<DerivedAsset>(holder.Assets()[0].Get());
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_derivedAssetData, "keel");
}

TEST_F(WorldTest, TheTestTargetFollowsThePointerAcrossTheSeaPlane) {
    Screen::SetSize(1280, 720);
    Spawn("{tag: MainCamera, position: [0, 20, 0], rotation: [20, 0, 0], components: [Camera: {fieldOfView: 60}]}");
    // The camera stands 20 units up and looks 20 degrees down, so the ray through the screen's
    // centre meets height zero 20 / tan(20°), about 54.95 units, ahead.
    const Vector3 ahead(0, 0, 20 / std::tan(20 * DegToRad));
    auto& target = Spawn<TestTarget>("{position: [5, 5, 5], components: [TestTarget]}");
    InputFeed::Move({640, 360});
    Step();
    EXPECT_THAT(target.GetTransform().Position(), IsWithin(0.05f, ahead));
    // Above the horizon the pointer meets no sea, and the target stays.
    InputFeed::Move({640, 719});
    // Row 719 is the top of the screen. Half the 60-degree view is 30 degrees, more than the
    // 20-degree tilt, so this ray points about 10 degrees upwards.
    Step();
    EXPECT_THAT(target.GetTransform().Position(), IsWithin(0.05f, ahead));
}

/// A fort's gun with two shots on buttons and a gap between them in the list.
class TestTurretTest : public WorldTest {
protected:
    TestTurretTest() {
        MountGameContent();
        Screen::SetSize(1280, 720);
        Spawn("{tag: MainCamera, components: [Camera]}");
        GameObject& scene = Spawn(R"(
            components:
              - TestTurret:
                  testTarget: ./target
                  turret: ./cannon
                  projectiles: [Prefabs/Shots/CannonBall, null, Prefabs/Shots/Special/ChainShot]
            children:
              - {name: target, position: [0, 0, 80]}
              - {template: Prefabs/Forts/FortCannon, name: cannon}
        )");
        turret = &Require(scene.GetComponentInChildren<Turret>());
        turret->OnShotFired.Add(this, std::function([this](Projectile& shot) { fired.push_back(shot.Name()); }));
        Step(2);
    }
    /// Presses and releases at that many pixels from the top left.
    void Click(float x, float y) {
        // Callers count y down from the top, the input feed counts it up from the bottom:
        // Click(120, 30) lands on {120, 690}.
        const Vector2 at{x, 720 - y};
        InputFeed::Move(at);
        Step();
        // Moving, pressing and releasing each get a step of their own, so that the world sees them
        // as separate frames.
        InputFeed::Press(at);
        Step();
        InputFeed::Release();
        Step();
    }

    Turret* turret = nullptr;
    std::vector<std::string> fired;
};

TEST_F(TestTurretTest, EachShotHasAButtonOneBelowTheOtherThatFiresItAtTheTarget) {
    Click(120, 30);
    ASSERT_TRUE(StepUntil([&] { return !fired.empty(); }, 3));
    EXPECT_THAT(fired, ElementsAre(HasSubstr("cannon_ball")));
    EXPECT_EQ(Require(turret->Target()).GetGameObject().Name(), "target");

    // The second template that is set has the next button, 22 pixels lower.
    StepSeconds(5);
    fired.clear();
    Click(120, 52);
    ASSERT_TRUE(StepUntil([&] { return !fired.empty(); }, 3));
    EXPECT_THAT(fired, ElementsAre(HasSubstr("chain")));
    StepSeconds(5);
    fired.clear();
    // 74 is another 22 pixels below 52, where a third button would sit if the null entry had been
    // given one.
    Click(120, 74);
    StepSeconds(3);
    EXPECT_THAT(fired, ElementsAre()) << "no third button";
}

}  // namespace
