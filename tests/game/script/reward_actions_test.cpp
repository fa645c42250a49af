/*
 * Drives the actions that show and consume campaign rewards, and the one that tours the map, by
 * ticking small behaviour trees by hand. In the reward tests a reward is applied and made the game
 * manager's current one, a tree is planted, and ticks alternate with button presses while the
 * dialog data and the reward queue are checked. The map tests tick a tour once and close it
 * midway. Both groups check that closing a tree gives back what its action had taken hold of.
 */
#include "game/script/reward_actions.h"

#include "framework/scripting/quests/quest_manager.h"
#include "framework/scripting/trees/behaviour_tree.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "framework/ui/dialogs/ui_simple_dialog_data_store.h"
#include "game/campaign/item_reward.h"
#include "game/campaign/location_quest.h"
#include "game/campaign/location_reward.h"
#include "game/campaign/map_scene.h"
#include "game/items/cosmetic_items.h"
#include "game/items/thumbnail_image.h"
#include "game/progress/game_manager.h"
#include "game/script/map_actions.h"
#include "game/views/ui_global_data_store.h"
#include "game/views/ui_tavern_data_store.h"
#include "tests/support/world_test.h"

namespace {

using Kestrune::BT::BehaviourTree;
using Kestrune::BT::NodeResult;

/// The reward flow of the journey over a game manager and the dialog host. The items "sail" and "flag" belong to a
/// shop group with an unlock text; "loose" to none, so it cannot be shown.
class RewardFlow : public WorldTest {
protected:
    // The data store is loaded before the game manager that refers to it by path, and the item
    // group before the items that name it.
    RewardFlow() {
        MountGameContent();
        Load<UIGlobalDataStore>("Data/global", "asset: UIGlobalDataStore");
        game = &Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global}]");
        Spawn<BaseDialogs>("template: UI/Dialogs/GameDialogs");
        AddContent("T/Group", "{asset: BaseGroup, UnLockText: id_continue;frontend}");
        AddContent("T/Items", R"({asset: SailItem, entries: {
            sail: {m_shortId: t_sail, m_itemGroup: T/Group}, flag: {m_shortId: t_flag, m_itemGroup: T/Group},
            loose: {m_shortId: t_loose}}})");
        AddContent("T/Rewards", R"({asset: ItemReward, entries: {
            three: {m_items: [T/Items/sail, T/Items/loose, T/Items/flag]}}})");
        AddContent("T/Opened", "{asset: LocationReward, m_unlockId: id_continue}");
        // Press sends its clicks through this one handler under whatever name is asked for, so no
        // other button has to exist.
        button = &Spawn<ButtonHandler>("{name: button1, components: [ButtonHandler]}");
        // Whatever the dialog lets through reaches this one, which has no priority.
        ButtonHandler::OnButtonClick->Add(this, [this](std::string_view, ButtonHandler&) { return m_heard = true; });
        Step();
    }
    // The nodes are pasted in as children of the root and may be several, separated by commas. The
    // tree is reset here, so the first Run ticks it from its start.
    BehaviourTree& Plant(std::string_view nodes) {
        BehaviourTree& tree =
            Spawn<BehaviourTree>(Format("{{BehaviourTree: , children: [{{RootNode: , children: [{0}]}}]}}", nodes));
        tree.ResetTree();
        return tree;
    }
    // Gives one tick, not a whole run. An action that waits for the dialog needs another call
    // after each press to take notice of it.
    static NodeResult Run(BehaviourTree& tree) {
        tree.Tick();
        return tree.Root()->Result();
    }
    /// Whether a handler below the reward dialog heard the click.
    bool Press(std::string_view name) {
        // Cleared first so that an earlier click is not counted. It stays false when a handler of
        // higher priority keeps the click to itself.
        m_heard = false;
        button->StateBehaviourButton(name);
        return m_heard;
    }
    static Ref<Asset> Shown() { return BaseDialogs::SimpleDialogData().ThumbnailItem(); }
    /// What the dialog on screen draws the picture of.
    static IThumbnailModelProvider* Pictured() {
        // Images in hidden dialogs are found as well, so the first one active in the whole
        // hierarchy is taken. Null means that no picture is on screen.
        for (const ThumbnailImage* image : FindObjectsOfType<ThumbnailImage>()) {
            if (image->GetGameObject().ActiveInHierarchy()) return image->RenderedProvider();
        }
        return nullptr;
    }
    static IThumbnailModelProvider* Item(std::string_view name) {
        return Resources::Load<SailItem>(Format("T/Items/{0}", name));
    }

    Ref<GameManager> game;
    Ref<ButtonHandler> button;

private:
    bool m_heard = false;
};

TEST_F(RewardFlow, AnItemRewardShowsItsItemsOneByOneAndIsThenTakenOffTheQueue) {
    auto* reward = Resources::Load<ItemReward>("T/Rewards/three");
    reward->ApplyReward();
    // The dialog and the processing both work on the current reward, so taking it from the queue's
    // front must come before the tree is ticked.
    game->SetCurrentReward(game->ItemRewards().front());
    BehaviourTree& tree = Plant("{components: [RewardDialogAction]}, {components: [ProcessRewardAction]}");
    EXPECT_EQ(Run(tree), NodeResult::Running);
    StepSeconds(0.5f);
    EXPECT_EQ(Shown(), Resources::Load<Asset>("T/Items/sail"));
    EXPECT_FALSE(Press("button1")) << "every click is kept from the handlers below";
    EXPECT_EQ(Run(tree), NodeResult::Running);
    EXPECT_EQ(Shown(), Resources::Load<Asset>("T/Items/sail"));

    // The press closes the first dialog, and the next tick moves on to the following item. Of
    // sail, loose and flag only sail and flag are shown, because loose has no group to give an
    // unlock text.
    Press("button_button0");
    Run(tree);
    StepSeconds(0.5f);
    EXPECT_EQ(Shown(), Resources::Load<Asset>("T/Items/flag")) << "the item that cannot be shown is passed over";
    Press("back");
    // The last dialog closes and the reward is consumed; a poll comes between that and the end.
    EXPECT_EQ(Run(tree), NodeResult::Running);
    EXPECT_TRUE(reward->Processed());
    EXPECT_TRUE(game->ItemRewards().empty());
    EXPECT_EQ(Run(tree), NodeResult::Success);
    // With the tree finished, clicks reach the handlers below again.
    EXPECT_TRUE(Press("button1"));
}

// Shown reads the dialog's data, while Pictured reads what the image really draws. Checking two
// items in turn catches a picture that stays on the first while the data moves on.
TEST_F(RewardFlow, TheDialogPicturesEachItemItShows) {
    Resources::Load<ItemReward>("T/Rewards/three")->ApplyReward();
    game->SetCurrentReward(game->ItemRewards().front());
    BehaviourTree& tree = Plant("{components: [RewardDialogAction]}, {components: [ProcessRewardAction]}");
    Run(tree);
    StepSeconds(0.5f);
    EXPECT_EQ(Pictured(), Item("sail"));
    Run(tree);
    Press("button_button0");
    Run(tree);
    StepSeconds(0.5f);
    EXPECT_EQ(Pictured(), Item("flag"));
}

TEST_F(RewardFlow, ATreeClosedDuringTheDialogLeavesTheButtonsWorking) {
    auto* opened = Resources::Load<LocationReward>("T/Opened");
    opened->ApplyReward();
    game->SetCurrentReward(opened);
    BehaviourTree& tree = Plant("{components: [RewardDialogAction]}");
    EXPECT_EQ(Run(tree), NodeResult::Running);
    EXPECT_FALSE(Press("button1"));
    // The action is still running and holding back clicks here. Closing the tree has to release
    // them, although the dialog was never answered.
    tree.CloseDown();
    EXPECT_TRUE(Press("button1"));
    tree.CloseDown();  // closing again stops nothing twice
    EXPECT_TRUE(Press("button1"));
}

TEST_F(RewardFlow, ALocationRewardIsTheNewsOfNewWatersUnlessItNamesItsOwnTitle) {
    // The title is written as an id and its table, parted by a semicolon. T/Opened names none and
    // so gets the title for a newly unlocked area.
    AddContent("T/Last", "{asset: LocationReward, m_unlockId: id_continue, m_titleId: id_maelstrom_won_title;Journey}");
    const struct {
        std::string_view reward;
        std::string_view title;
    } cases[] = {{"T/Opened", "id_area_unlocked_title"}, {"T/Last", "id_maelstrom_won_title"}};
    for (const auto& [path, title] : cases) {
        auto* reward = Resources::Load<LocationReward>(path);
        reward->ApplyReward();
        game->SetCurrentReward(reward);
        BehaviourTree& tree = Plant("{components: [RewardDialogAction]}");
        Run(tree);
        StepSeconds(0.5f);
        EXPECT_EQ(BaseDialogs::SimpleDialogData().Title(), LocalisationId::Translate(title, "Journey")) << path;
        // The dialog and its data are shared by both cases, so the tree is closed and the dialog
        // hidden before the next reward is shown.
        tree.CloseDown();
        BaseDialogs::HideSimple();
    }
}

TEST_F(RewardFlow, WithoutACurrentRewardTheDialogEndsAtOnceAndTheProcessingOnlyWaits) {
    BehaviourTree& tree = Plant("{components: [RewardDialogAction]}, {components: [ProcessRewardAction]}");
    // No current reward is set. The dialog action therefore ends within this tick and holds back
    // no clicks; what keeps the tree running is the processing, which succeeds on the next tick.
    EXPECT_EQ(Run(tree), NodeResult::Running);
    EXPECT_TRUE(Press("button1"));
    EXPECT_EQ(Run(tree), NodeResult::Success);
}

/// The map tour over three locations, the last of which the map does not show.
class MapTour : public WorldTest {
protected:
    MapTour() {
        // The map below lists locations for reef and bay only, so the quest lost has no place on
        // it. Only reef has a flag.
        AddContent("Q", "{asset: LocationQuest, entries: {reef: {}, bay: {}, lost: {}}}");
        Load<UITavernDataStore>("Stores/Tavern", "asset: UITavernDataStore");
        Spawn("components: [QuestManager: {m_questPaths: [Q]}]");
        Spawn("{tag: MainCamera, components: [Camera, CameraController]}");
        map = &Spawn<MapScene>(R"(
            components: [MapScene: {m_mapLocations: [$reef, $bay]}]
            children:
              - {name: reef, components: [MapLocation: {m_quest: Q/reef, m_flag: $reef_flag}], children: [{name: reef_flag}]}
              - {name: bay, components: [MapLocation: {m_quest: Q/bay}]}
        )");
        Step();
        Require(Resources::Load<UITavernDataStore>("Stores/Tavern")).UpdateData({});
    }
    // Returns the loaded asset itself, so tests can look up and compare locations by its address.
    static LocationQuest& Quest(std::string_view name) {
        return Require(Resources::Load<LocationQuest>(Format("Q/{0}", name)));
    }

    MapScene* map = nullptr;
};

TEST_F(MapTour, ClosingTheTreeMidTourLocksTheMapAgainAndTakesTheFlagsDown) {
    BehaviourTree& tree = Spawn<BehaviourTree>(R"(
        {BehaviourTree: , children: [{RootNode: , children: [
            {components: [ClansIntroAction: {m_locations: [Q/reef, Q/lost, Q/bay], m_tavernData: Stores/Tavern}]}]}]})");
    tree.ResetTree();
    // One tick brings the tour to its first location: reef is marked finished, its flag is up and
    // it is the selected one.
    tree.Tick();
    MapLocation* reef = map->Find(&Quest("reef"));
    EXPECT_TRUE(reef->Finished());
    GameObject& flag = Require(FindObjectNamed("reef_flag"));
    EXPECT_TRUE(flag.ActiveSelf());
    auto& data = Require(Resources::Load<UITavernDataStore>("Stores/Tavern"));
    // Asserted because the next line follows the pointer.
    ASSERT_TRUE(data.SelectedLocation());
    EXPECT_EQ(data.SelectedLocation()->SourceQuest(), &Quest("reef"));

    // All three changes made for the visit must be undone, even though the tour never reached its
    // end.
    tree.CloseDown();
    EXPECT_FALSE(reef->Finished());
    EXPECT_FALSE(flag.ActiveSelf());
    EXPECT_EQ(data.SelectedLocation(), nullptr);
}

}  // namespace
