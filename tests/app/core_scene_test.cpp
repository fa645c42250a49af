/*
 * Loads the core scene on a fresh data folder and tests the objects it finds there, so the results
 * depend on the scene's content. It covers the blur behind the dialogs, the tutorial flag in the
 * events written to the analytics file, and the land in view during the tutorial battle.
 */
#include "engine/assets/scene_loading.h"
#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/device/screen.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/objects.h"
#include "engine/ui/canvas.h"
#include "framework/scripting/quests/quest.h"
#include "framework/ui/dialogs/dialog_animator.h"
#include "game/reporting/analytic_manager.h"
#include "game/reporting/game_analytics.h"
#include "tests/support/world_test.h"

namespace {

using testing::HasSubstr;

/// The core scene as the game ships it, on a data folder of its own.
class CoreScene : public WorldTest {
protected:
    CoreScene() {
        MountGameContent();
        // The screen size and the data folder are set before the load, so that whatever starts
        // with the scene finds them.
        Screen::SetSize(1280, 720);
        Application::OpenDataFolder(home.Path());
        Require(Scenes::LoadNow("01-Core"));
        Step(3);
    }
    // Runs before the members are destroyed, so the temporary folder still exists during the
    // restart.
    ~CoreScene() override { Restart(); }

    std::string Written() const { return ReadFile(home.Path() / "analytics.jsonl").value_or(""); }

    TemporaryFolder home;
};

TEST_F(CoreScene, TheDialogBackgroundBlursAllUnderItsCanvasWhileItIsUpHoweverItWasRaised) {
    // Raised as a flow does, with no state of the animator running.
    const Canvas& dialogs = Require(Require(FindObjectOfType<DialogAnimator>()).GetComponentInParent<Canvas>());
    EXPECT_EQ(dialogs.Drawing().BlurBehind, 0);
    DialogAnimator::ShowBackground();
    // Gives the background a second to reach its full blur before the exact value is compared.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(dialogs.Drawing().BlurBehind, 1);
    DialogAnimator::HideBackground();
    StepSeconds(1);
    EXPECT_EQ(dialogs.Drawing().BlurBehind, 0);
}

TEST_F(CoreScene, EventsSayTheyComeFromTheTutorialOnlyUntilItsBattleIsWon) {
    Require(FindObjectOfType<GameAnalytics>()).Initialise();
    Quest& tutorial = Require(Resources::Load<Quest>("Quests/Campaign/Tutorial"));
    // If the tutorial were complete from the start, the first event could not show the flag as
    // true.
    ASSERT_NE(tutorial.State(), QuestState::Complete);
    AnalyticManager::logEvent(2, "early", EventTable{});
    EXPECT_THAT(Written(), HasSubstr(R"("event":"early","parameters":{"userGems":0,"userGold":0,"isTutorial":true,)"));
    tutorial.SetState(QuestState::Complete);
    AnalyticManager::logEvent(2, "later", EventTable{});
    EXPECT_THAT(Written(), HasSubstr(R"("event":"later","parameters":{"userGems":0,"userGold":0,"isTutorial":false,)"));
}

TEST_F(CoreScene, ABattleIsFoughtAmongItsOwnIslandsLandAlone) {
    // A first start sails straight into the tutorial's battle, whose routes are laid out round its own island.
    ASSERT_TRUE(StepUntil([] { return Scenes::Find("TutorialBattle") != nullptr; }, 60));
    StepSeconds(1);
    const Scene& core = Require(Scenes::Find("01-Core"));
    for (const MeshRenderer* renderer : FindObjectsOfType<MeshRenderer>()) {
        // Only the core scene's meshes count, apart from the sea itself. One that reaches below
        // height 0 would stand in the water among the battle's islands.
        if (&renderer->GetGameObject().GetScene() != &core || renderer->Tag() == "Sea") continue;
        EXPECT_GE(renderer->WorldBounds().Min().y, 0) << renderer->GetGameObject().Path() << " stands in the water";
    }
}

}  // namespace
