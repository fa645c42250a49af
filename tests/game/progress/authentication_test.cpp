/*
 * Exercises the hub that opens the datasets, writes changed owners back and waits for the cloud at
 * start-up. The first fixture calls the hub's steps by hand: enter, create the datasets, load, and
 * then execute to write. The later two let a state machine run the same hub through small graphs,
 * one for the whole start-up and one for the network check before the saves are opened. A test may
 * launch more than once, and what was stored before a launch is expected to be there after it.
 */
#include "game/progress/authentication.h"

#include "engine/device/device.h"
#include "framework/core/states/active_states.h"
#include "framework/core/states/state_machine.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "game/combat/ship_manager.h"
#include "game/items/item_manager.h"
#include "game/progress/data_access.h"
#include "game/progress/data_utils.h"
#include "game/progress/game_manager.h"
#include "game/progress/item_serialization.h"
#include "game/views/ui_global_data_store.h"
#include "game/views/ui_options_data_store.h"
#include "services/service.h"
#include "tests/services/cloud_test.h"

namespace {

using Kestrune::Authentication;

class AuthenticationTest : public CloudTest {
protected:
    /// A launch as far as the loaded datasets.
    void Start() {
        // The order matters: the hub is entered before it creates the datasets, and the manager
        // can load only from a dataset that exists.
        Launch();
        AddContent("Data/global", "asset: UIGlobalDataStore");
        GameObject& core = Spawn("components: [Authentication, GameManager: {m_dataStore: Data/global}]");
        authentication = core.GetComponent<Authentication>();
        manager = core.GetComponent<GameManager>();
        authentication->Enter();
        authentication->CreateDataSets();
        manager->LoadDataset();
    }
    // Reads the stored record and not the manager's own count, so it shows what has really been
    // written. The result -1 stands for no record, which keeps it apart from a stored 0.
    int StoredGold() const {
        const auto data = DataUtils::Load<GameManager::SaveData>(*manager->Dataset(), "game_data");
        return data ? data->secondary : -1;
    }

    Ref<Authentication> authentication;
    Ref<GameManager> manager;
};

TEST_F(AuthenticationTest, ADirtyOwnerIsWrittenOnceInTheNextFrameAndSurvivesARestart) {
    Start();
    ASSERT_EQ(Authentication::Instance(), authentication.Get());
    ASSERT_EQ(authentication->Owners().size(), 1u);
    EXPECT_EQ(manager->Dataset()->Name(), "game");
    // Three awards of 10 mark the manager dirty and store nothing yet; the single write that
    // follows holds the sum, 30.
    for (int i = 0; i < 3; ++i) manager->AwardSecondary(10);
    EXPECT_EQ(StoredGold(), -1);
    // Called by hand in place of a frame of the hub, so the write can be checked right before and
    // right after it.
    authentication->Execute();
    EXPECT_EQ(StoredGold(), 30);
    EXPECT_FALSE(manager->IsDirty());
    Step();

    // The second start builds new objects, so the 30 in the data store can come only from the
    // saved record.
    Start();
    EXPECT_EQ(Require(Resources::Load<UIGlobalDataStore>("Data/global")).CurrencyData()->SecondaryCurrency(), 30);
}

TEST_F(AuthenticationTest, TheFleetOpensFirstAndTheItemsAfterTheGameWhenTheirManagersExist) {
    Launch();
    AddContent("Data/global", "asset: UIGlobalDataStore");
    Spawn("components: [ItemManager, ItemSerialization]");
    Spawn("components: [ShipManager]");
    GameObject& core = Spawn("components: [Authentication, GameManager: {m_dataStore: Data/global}]");
    Authentication& hub = *core.GetComponent<Authentication>();
    hub.Enter();
    hub.CreateDataSets();
    // The managers were spawned as items, ships, game, so the order checked below is the hub's own
    // and not the order of spawning. The size is asserted first because the next lines index up to
    // 2.
    ASSERT_EQ(hub.Owners().size(), 3u);
    EXPECT_EQ(hub.Owners()[0]->Dataset()->Name(), "ships");
    EXPECT_EQ(hub.Owners()[1]->Dataset()->Name(), "game");
    EXPECT_EQ(hub.Owners()[2]->Dataset()->Name(), "items");
}

TEST_F(AuthenticationTest, TheSettingsShowTheBuildAndTheIdentityAsItChanges) {
    Launch();
    AddContent("Data/options", "asset: UIOptionsDataStore");
    Spawn("components: [DataAccess: {m_optionsDataStore: Data/options}]");
    Authentication& hub = *Spawn("components: [Authentication]").GetComponent<Authentication>();
    // Entering is enough to fill in the settings; no dataset has been created at this point.
    hub.Enter();
    const UIOptionsDataStore& options = Require(DataAccess::OptionsData());
    EXPECT_EQ(options.Build(), "Build : " + std::string(Application::Version()));
    // An assertion, since the lines below dereference the identity and must not run without one.
    ASSERT_TRUE(options.Identity());
    EXPECT_EQ(*options.Identity(), hub.Credentials()->AccountId());
    EXPECT_FALSE(options.Identity()->empty());

    // The event is raised directly, so the new text in the settings comes from its arguments.
    hub.Credentials()->IdentityChangedEvent(*hub.Credentials(), {.OldIdentityId = "old", .NewIdentityId = "joined"});
    EXPECT_EQ(options.Identity(), "joined");
}

TEST_F(AuthenticationTest, AfterDeletingTheDataNothingIsSaved) {
    Start();
    manager->AwardSecondary(10);
    authentication->Execute();
    authentication->DeleteData();
    EXPECT_TRUE(authentication->Owners().empty());
    EXPECT_EQ(StoredGold(), -1);
    // The award still marks the manager dirty, but with the list of owners empty the next execute
    // finds nobody to write. The change therefore stays unsaved and the flag stays set.
    manager->AwardSecondary(5);
    authentication->Execute();
    EXPECT_EQ(StoredGold(), -1);
    EXPECT_TRUE(manager->IsDirty());
}

}  // namespace

namespace {

/// The start-up flow as the core scene strings it together.
class StartUpFlow : public AuthenticationTest {
protected:
    /// `setUp` changes the device or the services of the new launch.
    void Boot(const std::function<void()>& setUp = [] {}) {
        Launch();
        // Runs after the launch and before the core object is spawned, so the first state of the
        // graph already meets the changed device or services.
        setUp();
        AddContent("Data/global", "asset: UIGlobalDataStore");
        AddContent("Graphs/Authentication", R"(
            asset: StateDef
            class: Authentication
            m_disableGameObject: false
            states:
              device: Authentication+state_LocalDeviceAuth
              create: Authentication+state_CreateDataSets
              load: Authentication+state_LoadData
              start: Authentication+state_StartSynchronize
              wait: Authentication+state_WaitForSynchronize
              write: Authentication+state_WriteTestData
            links: [in -> device, device.success -> create -> load -> start -> wait -> write]
        )");
        GameObject& core = Spawn(R"(
            components: [GameManager: {m_dataStore: Data/global}, Authentication,
                         StateMachine: {m_rootState: Graphs/Authentication}])");
        authentication = core.GetComponent<Authentication>();
        manager = core.GetComponent<GameManager>();
        Step();
    }
    // Looks for the graph's own key `wait` in the lines of the active states. Renaming that state
    // in `Boot` would make this false without any failure to point at the cause.
    bool Waiting() const {
        const auto* machine = authentication->GetComponent<StateMachine>();
        return std::ranges::any_of(ActiveStates::Lines(machine->RootRef()),
                                   [](const std::string& line) { return ContainsText(line, "wait"); });
    }
};

TEST_F(StartUpFlow, LoadsTheSavesAndGoesOnOnceEveryDatasetHasAnswered) {
    Launch();
    // Saved in an earlier launch, so that `Boot`, which launches again, has a record to load.
    DataUtils::Save(*game, "game_data", GameManager::SaveData{.secondary = 77});
    Step();
    Boot();
    EXPECT_EQ(Require(Resources::Load<UIGlobalDataStore>("Data/global")).CurrencyData()->SecondaryCurrency(), 77);
    // The frame stepped by `Boot` has carried the flow as far as the wait, with the one dataset,
    // the game's, still to answer.
    ASSERT_EQ(authentication->PendingSync().size(), 1u);
    EXPECT_TRUE(Waiting());
    Step(2);
    EXPECT_TRUE(authentication->PendingSync().empty());
    EXPECT_FALSE(Waiting());
}

TEST_F(StartUpFlow, WithTheNetworkOffStartUpDoesNotWait) {
    bool failed = false;
    Boot([] { Device::Current().networkReachable = false; });
    // Added after `Boot` and still in time, because the failure is reported in one of the two
    // frames below.
    manager->Dataset()->OnSyncFailure.Add(this, [&](auto&, auto&) { failed = true; });
    Step(2);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(authentication->PendingSync().empty()) << "a failure ends the wait like a success";
}

TEST_F(StartUpFlow, ACloudThatNeverAnswersIsAwaitedThirtySeconds) {
    Boot([] { Services::SetBehaviour(Services::Service::Cloud, Services::Behaviour::NeverAnswers); });
    // Just short of the limit there must be neither progress nor a warning. The further second
    // brings the total to 30.5, past the thirty, and the flow goes on with exactly one warning.
    StepSeconds(29.5f);
    EXPECT_TRUE(Waiting());
    EXPECT_TRUE(TakeWarnings().empty());
    StepSeconds(1);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(TakeWarnings(), std::vector<std::string>{"AMAZON SYNC TIMEOUT"});
}

}  // namespace

namespace {

/// The network check before the saves are opened: on success the flow opens them, on failure it leaves.
class NetworkCheck : public CloudTest {
protected:
    void Boot(bool reachable) {
        Launch();
        MountGameContent();
        Device::Current().networkReachable = reachable;
        AddContent("Data/global", "asset: UIGlobalDataStore");
        AddContent("Graphs/Check", R"(
            asset: StateDef
            class: Authentication
            m_disableGameObject: false
            states:
              net: Authentication+state_TestInternet
              create: Authentication+state_CreateDataSets
            links: [in -> net, net.success -> create, net.failure -> out]
        )");
        // The dialogs and the button handler are spawned before the flow, so both exist when its
        // first state needs them.
        Spawn<BaseDialogs>("template: UI/Dialogs/BaseDialogs");
        button = &Spawn<ButtonHandler>("components: [ButtonHandler]");
        GameObject& core = Spawn(R"(
            components: [GameManager: {m_dataStore: Data/global}, Authentication,
                         StateMachine: {m_rootState: Graphs/Check}])");
        authentication = core.GetComponent<Authentication>();
        Step();
    }
    // Matches the key `net` in the same way; the other state's key, `create`, does not contain it.
    bool Checking() const {
        const auto* machine = authentication->GetComponent<StateMachine>();
        return std::ranges::any_of(ActiveStates::Lines(machine->RootRef()),
                                   [](const std::string& line) { return ContainsText(line, "net"); });
    }
    // The frame after the press gives the state machine time to act on it, so callers can check
    // the result at once.
    void Press(std::string_view name) {
        button->StateBehaviourButton(std::string(name));
        Step();
    }

    Ref<Authentication> authentication;
    Ref<ButtonHandler> button;
};

TEST_F(NetworkCheck, AReachableNetworkGoesOnAtOnceWithoutADialog) {
    Boot(true);
    EXPECT_FALSE(Checking());
    EXPECT_FALSE(authentication->Owners().empty()) << "the saves are opened";
    EXPECT_EQ(BaseDialogs::SimpleDialogData().Title(), "");
}

TEST_F(NetworkCheck, WithoutANetworkTheDialogStaysUntilTheNetworkReturns) {
    Boot(false);
    StepSeconds(1);
    EXPECT_TRUE(Checking());
    EXPECT_NE(BaseDialogs::SimpleDialogData().Title(), "");
    // Neither of these names belongs to the dialog, so the check goes on; the last test uses the
    // two that end it, `button0` and `back`.
    Press("button1");
    Press("back_button");
    EXPECT_TRUE(Checking()) << "not the dialog's buttons";
    // No button is pressed here: the state notices the network by itself and takes the success
    // link.
    Device::Current().networkReachable = true;
    Step();
    EXPECT_FALSE(Checking());
    EXPECT_FALSE(authentication->Owners().empty()) << "the saves are opened";
}

TEST_F(NetworkCheck, DismissingTheDialogLeavesWithoutOpeningTheSaves) {
    // Every name gets a launch of its own, as the first dismissal has already left the flow. The
    // empty list of owners shows that the failure link bypassed `create`.
    for (const std::string name : {"button0", "back"}) {
        Boot(false);
        Press(name);
        EXPECT_FALSE(Checking()) << name;
        EXPECT_TRUE(authentication->Owners().empty()) << name;
    }
}

}  // namespace
