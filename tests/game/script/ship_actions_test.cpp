/*
 * Runs the actions that bring the camera to the ship's turret, one by a fade and a cut, the other
 * by a flight that a tap can shorten. Each test plants an action in a tree, ticks it frame by
 * frame to its end and checks the time taken, the current camera frame and the visible parts of
 * the ship. The ship, the camera and the fade panel are shared by the cases of a test, so each
 * case destroys its tree and lets a second pass before the next begins.
 */
#include "game/script/ship_actions.h"

#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/paths/follow_script.h"
#include "framework/scripting/trees/behaviour_tree.h"
#include "framework/ui/faders/fade_panel.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ship_turret.h"
#include "tests/support/world_test.h"

namespace {

using Kestrune::BT::BehaviourTree;
using Kestrune::BT::NodeResult;

/// The player's ship with her turret and a model of hull, sails and masts, the main camera, and the screen's fade.
class ShipActionsTest : public WorldTest {
protected:
    ShipActionsTest() {
        MountGameContent();
        Spawn("template: UI/FadePanel");
        Spawn("{tag: MainCamera, components: [Camera, CameraController]}");
        // The paths beginning with ./ refer to the children listed below, so those names must
        // match the ones Showing looks for.
        ship = &Spawn<Ship>(R"(
            name: player
            components: [Ship: {m_shipTurret: ./turret, m_modelInfo: ./model}, PropertyValueManager, Destructable,
                         AmmoManager]
            children:
              - {name: turret, template: Prefabs/Ships/Turret, position: [0, 6, 0]}
              - name: model
                components: [ShipModelInfo: {m_mainShip: ./hull, m_sails: ./sails, m_masts: ./masts}]
                children: [{name: hull}, {name: sails}, {name: masts}]
        )");
        ship->SetIsPlayer(true);
        ShipManager::Instance().SetPlayerShip(ship);
        Step();
    }

    // The world is stepped once between spawning the tree and resetting it, so the first tick
    // comes after the new objects have had a frame.
    BehaviourTree& Plant(std::string_view node) {
        BehaviourTree& tree =
            Spawn<BehaviourTree>(Format("{{BehaviourTree: , children: [{{RootNode: , children: [{{name: node, "
                                        "position: [0, 40, -60], components: [{0}]}}]}}]}}",
                                        node));
        Step();
        tree.ResetTree();
        return tree;
    }
    /// Ticks once a frame, as the battle does, until the tree is done; gives the seconds it took.
    float RunToEnd(BehaviourTree& tree, const std::function<void(float)>& everyFrame = {}) {
        // Time is counted in steps, so a tree that finishes on its first tick takes 0 seconds. The
        // callback sees the state left by the last tick, before the world moves on. The limit of
        // 20 seconds keeps a stuck tree from hanging the test; its result is then still Running.
        float seconds = 0;
        tree.Tick();
        while (tree.Root()->Result() == NodeResult::Running && seconds < 20) {
            if (everyFrame) everyFrame(seconds);
            Step();
            seconds += FrameTime;
            tree.Tick();
        }
        return seconds;
    }
    ICameraFrame* TurretView() const { return Require(ship->Turret()).CameraView(); }
    // Reads the part's own switch and not those of its parents, so it tells which parts were
    // hidden one by one.
    bool Showing(const char* piece) const {
        return Require(ship->GetTransform().Find(Format("model/{0}", piece))).GetGameObject().ActiveSelf();
    }
    static ICameraFrame* Shown() { return Require(CameraController::Main()).Current(); }

    Ship* ship = nullptr;
};

TEST_F(ShipActionsTest, TheShipCameraFadesOutCutsToTheTurretAndMayWaitForTheFadeIn) {
    for (const bool wait : {false, true}) {
        BehaviourTree& tree = Plant(Format("ShipCamAction: {{m_waitForFadeIn: {0}}}", wait));
        bool coveredAtCut = false;
        const float took = RunToEnd(tree, [&](float) {
            // Records that the turret's view was current on some frame while the tree was still
            // running, and not only after it had ended.
            if (Shown() == TurretView() && !coveredAtCut) coveredAtCut = true;
        });
        EXPECT_EQ(Shown(), TurretView());
        EXPECT_TRUE(coveredAtCut);
        // With waiting the action ends after the fade has finished; without it, the fade is still
        // under way.
        EXPECT_EQ(FadePanel::Finished(), wait) << "without waiting it is done while the screen still clears";
        if (!wait) {
            EXPECT_LT(took, 1);
        }
        DestroyNow(&tree.GetGameObject());
        StepSeconds(1);
    }
}

TEST_F(ShipActionsTest, BackAtTheTurretTheShipShowsHerDeckAndNoSailOrMastBetweenTheViewAndTheFight) {
    for (const char* action : {"ShipCamAction", "ShipIntroAction"}) {
        // The previous action left the sails hidden, so they are shown again. The assertion proves
        // that the later check sees a real change.
        ship->ShowShip(true);
        ASSERT_TRUE(Showing("sails"));
        BehaviourTree& tree = Plant(action);
        RunToEnd(tree);
        EXPECT_EQ(Shown(), TurretView()) << action;
        EXPECT_TRUE(Showing("hull")) << action;
        EXPECT_FALSE(Showing("sails")) << action;
        EXPECT_FALSE(Showing("masts")) << action;
        DestroyNow(&tree.GetGameObject());
        StepSeconds(1);
    }
}

TEST_F(ShipActionsTest, TheIntroFliesTowardsTheTurretAndCutsAtSeventyPercentOrAtATapThrough) {
    struct Case {
        const char* what;
        std::optional<float> tapAt;  ///< Seconds after the start.
        // Seconds between pressing and letting go.
        float hold;
        // Upper limit for the whole run in seconds; the lower limit lies 1.2 below it.
        float cutBefore;
    };
    // The first fade takes half a second; the fly-in 4 s, cut after 2.8 s; the second fade half a second more.
    const Case cases[] = {
        {"untouched", std::nullopt, 0, 4.2f},
        {"tapped during the fly-in", 1.5f, 0.1f, 2.6f},
        {"pressed during the first fade, let go in the fly-in", 0.1f, 1.4f, 4.2f},
    };
    // Untouched, the intro takes about 0.5 + 2.8 + 0.5 = 3.8 seconds, within 3.0 to 4.2. A tap let
    // go at 1.6 cuts at once and ends near 2.1, within 1.4 to 2.6. The press begun in the first
    // fade is let go at 1.5 but does not count as a tap, so that run keeps the full length.
    for (const Case& test : cases) {
        BehaviourTree& tree = Plant("ShipIntroAction");
        bool pressed = false;
        bool released = false;
        const float took = RunToEnd(tree, [&](float seconds) {
            if (!test.tapAt) return;
            // Press and release are separate branches, so they never fall on the same frame and
            // the input is seen as held in between.
            if (!pressed && seconds >= *test.tapAt) {
                InputFeed::Press({400, 300});
                pressed = true;
            } else if (pressed && !released && seconds >= *test.tapAt + test.hold) {
                InputFeed::Release();
                released = true;
            }
        });
        EXPECT_EQ(tree.Root()->Result(), NodeResult::Success) << test.what;
        EXPECT_LT(took, test.cutBefore) << test.what;
        EXPECT_GT(took, test.cutBefore - 1.2f) << test.what;
        EXPECT_EQ(Shown(), TurretView()) << test.what;
        DestroyNow(&tree.GetGameObject());
        StepSeconds(1);
    }
}

TEST_F(ShipActionsTest, TheIntroWithoutAShipOrACameraFailsAloudAndLetsTheTreeGoOn) {
    // The camera case comes last because the camera is not put back, whereas the ship is handed
    // back to the manager after each case.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"player ship", [] { ShipManager::Instance().SetPlayerShip(nullptr); }},
        {"camera controller", [] { DestroyNow(&Require(CameraController::Main()).GetGameObject()); }},
    };
    for (const auto& [missing, take] : cases) {
        take();
        BehaviourTree& tree = Plant("ShipIntroAction");
        const float took = RunToEnd(tree);
        EXPECT_EQ(tree.Root()->Result(), NodeResult::Failure) << missing;
        EXPECT_LT(took, 1) << missing;
        // Exactly one error is expected, naming both the action and what was missing.
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::AllOf(testing::HasSubstr("ShipIntroAction"),
                                                                      testing::HasSubstr(missing))));
        DestroyNow(&tree.GetGameObject());
        ShipManager::Instance().SetPlayerShip(ship);
    }
}

}  // namespace
