/*
 * Runs the social and login states inside small state graphs and checks which exit each one takes.
 * A landing stands behind every exit and adds its node's name to one list that all tests here
 * share, so the list tells the path a flow took. Run builds the graph, spawns its owner and steps
 * a frame; after that Choose answers the sheet of the social service, while button sends named
 * presses straight to the game's dialogs. The fixture restarts the world before and after a test
 * and keeps its data in a temporary folder, from which Outbox reads what was posted.
 */
#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/device/screen.h"
#include "engine/ui/text/text.h"
#include "framework/core/states/state.h"
#include "framework/core/states/state_machine.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "game/harbour/helper_states.h"
#include "game/items/economy_data.h"
#include "game/items/item_manager.h"
#include "game/progress/authentication.h"
#include "game/progress/currency_reward.h"
#include "game/progress/game_manager.h"
#include "game/progress/vesterline_data.h"
#include "game/reporting/analytic_manager.h"
#include "game/views/ui_global_data_store.h"
#include "game/views/ui_options_data_store.h"
#include "services/service.h"
#include "services/social/social.h"
#include "tests/support/ui_test.h"

namespace {

using Kestrune::Authentication;
using testing::ElementsAre;
using testing::HasSubstr;

/// Where a flow ended up: each one writes down its node's name.
std::vector<std::string> s_landed;

/// Waits a frame, then leaves by "exit".
class Landing final : public State<Component> {
    STATE(Landing) {}
    // The node bears the name of the exit that leads to it, because Run uses one word for both;
    // the list therefore reads as a list of exits.
    void Enter() override { s_landed.push_back(stateReference()->Name()); }
    void Execute() override { RequestExit("exit"); }
};

/// The social states on the game's own dialogs, with the local account and a data folder of their own.
class SocialLogin : public UiTest {
protected:
    SocialLogin() {
        // The list is static and outlives a fixture, so it is emptied here or a test would see the
        // landings of the one before.
        s_landed.clear();
        Restart();
        MountGameContent();
        Application::OpenDataFolder(folder.Path());
        // The asset is added before the DataAccess that names it by its path, and LoggedIn later
        // loads the same path.
        AddContent("Data/options", "asset: UIOptionsDataStore");
        Spawn("components: [DataAccess: {m_optionsDataStore: Data/options}]");
        Spawn<BaseDialogs>("template: UI/Dialogs/BaseDialogs");
        button = &Spawn<ButtonHandler>("components: [ButtonHandler]");
        Step();
    }
    // A destructor's body runs before the members are destroyed, so the world restarts while the
    // temporary folder still exists.
    ~SocialLogin() override { Restart(); }

    /// Runs `state` of `owner`, whose exits each lead to a landing of their name. With `loop` a landing leads back
    /// into the state on the next frame.
    void Run(std::string_view state, std::vector<std::string> exits, bool loop = false,
             std::string_view owner = "Authentication") {
        std::string landings;
        // With the exits yes and no and with loop set, this grows to "in -> s, s.yes -> yes -> s,
        // s.no -> no -> s". Without loop each chain ends in none, and the graph stops after one
        // landing.
        std::string links = "in -> s";
        for (const std::string& exit : exits) {
            landings += Format("{0}: Landing, ", exit);
            links += Format(loop ? ", s.{0} -> {0} -> s" : ", s.{0} -> {0} -> none", exit);
        }
        // The counter gives each graph a path of its own, so a test can call Run several times
        // without two graphs sharing one asset path.
        const std::string graph = Format("Graphs/Social{0}", ++m_graphs);
        AddContent(graph, Format(R"(
            asset: StateDef
            class: {3}
            m_disableGameObject: false
            states: {{s: {3}+{0}, {1}}}
            links: [{2}]
        )",
                                 state, landings, links, owner));
        // Each call spawns a new owner, and authentication moves on to the newest. What a test
        // reads through it belongs to the last Run, whereas s_landed goes on growing across runs.
        GameObject& core = Spawn(Format("components: [{0}, StateMachine: {{m_rootState: {1}}}]", owner, graph));
        authentication = core.GetComponent<Authentication>();
        // A LoginUI owner has no Authentication beside it, so the reference is null there and
        // Enter is skipped.
        if (authentication) authentication->Enter();
        Step();
    }
    /// Presses a button of the sheet that a service shows.
    void Choose(std::string_view name) {
        // The sheet gets two frames to appear before its button is looked up, and Require stops
        // the test if there is none. The click goes to the centre of the button's rectangle on
        // screen, and one more frame follows so that the caller can check the outcome at once.
        Step(2);
        Click(Require(FindObjectNamed(name)).GetComponent<RectTransform>()->ScreenRect().Center());
        Step();
    }
    // Reads the flag in the game's options, not the state of the social service; the two can
    // differ until the login has been synchronised.
    static bool LoggedIn() { return Require(Resources::Load<UIOptionsDataStore>("Data/options")).LoggedIn(); }
    // Logs in at the service directly, past every Authentication state, and with the email
    // permission only. A test that needs publishing has to ask for it separately.
    void LogInFirst() {
        Services::FB().Init([] {});
        Services::FB().LogInWithReadPermissions({"email"}, [](const auto&) {});
        Choose("social_accept");
        ASSERT_TRUE(Services::FB().IsLoggedIn());
    }
    // A file that does not exist reads as an empty string, so comparing with "" means that nothing
    // was posted.
    std::string Outbox() const { return ReadFile(folder.Path() / "social" / "outbox.jsonl").value_or(""); }

    TemporaryFolder folder;
    Ref<Authentication> authentication;
    Ref<ButtonHandler> button;

private:
    int m_graphs = 0;
};

// Entry 1 shows the prompt and waits for a press. Entries 2 to 10 leave by bypass, one per frame,
// which makes ten landings; entry 11 waits again, so two more frames add nothing.
TEST_F(SocialLogin, ThePromptShowsOnTheFirstAndEveryTenthEntryWhileLoggedOut) {
    Run("state_FacebookPrompt", {"yes", "no", "bypass"}, true);
    StepSeconds(1);
    EXPECT_EQ(BaseDialogs::SimpleDialogData().Title(), "Sail with Friends");
    button->StateBehaviourButton("button0");
    EXPECT_THAT(s_landed, ElementsAre("yes"));

    Step(9);
    EXPECT_EQ(s_landed.size(), 10u);
    EXPECT_EQ(s_landed.back(), "bypass");
    Step(2);
    EXPECT_EQ(s_landed.size(), 10u) << "the eleventh entry shows the prompt again";
    // This press carries the prefix "button_" and the first one did not; the dialog takes both
    // forms, with button0 as yes and button1 as no.
    button->StateBehaviourButton("button_button1");
    EXPECT_EQ(s_landed.back(), "no");
    // Read before another frame passes, because the loop would then enter the state a twelfth time
    // and raise the count.
    EXPECT_EQ(authentication->FacebookReminders(), 11);
}

TEST_F(SocialLogin, ALoggedInPlayerIsNeverPromptedButStillCounted) {
    LogInFirst();
    Run("state_FacebookPrompt", {"yes", "no", "bypass"}, true);
    Step(11);
    EXPECT_THAT(s_landed, testing::Each("bypass"));
    // The number of entries is not fixed here. Each entry ends in one landing, so the count must
    // equal the length of the list, although no prompt was shown.
    EXPECT_EQ(authentication->FacebookReminders(), CountOf(s_landed));
}

TEST_F(SocialLogin, ALoginAddsTheTokenToTheIdentityAndARefusalChangesNothing) {
    // No state in this test initialises the service, so it is done by hand before the login state
    // runs.
    Services::FB().Init([] {});
    Step();
    Run("state_FacebookAuth", {"success", "failure"});
    Choose("social_cancel");
    EXPECT_THAT(s_landed, ElementsAre("failure"));
    EXPECT_TRUE(authentication->Credentials()->Logins().empty());
    EXPECT_FALSE(LoggedIn());

    Run("state_FacebookAuth", {"success", "failure"});
    Choose("social_accept");
    // The landings of both runs stand in the list, the refused login first.
    EXPECT_THAT(s_landed, ElementsAre("failure", "success"));
    EXPECT_EQ(authentication->Credentials()->Logins().size(), 1u);
    EXPECT_TRUE(LoggedIn());
}

TEST_F(SocialLogin, TheStartUpSynchronisationTakesALoginMadeEarlierToTheIdentity) {
    // The login exists before Run spawns the Authentication component, so the token can reach the
    // identity only through the state under test.
    LogInFirst();
    Run("state_StartSynchronize", {"exit"});
    EXPECT_THAT(s_landed, ElementsAre("exit"));
    EXPECT_EQ(authentication->Credentials()->Logins().size(), 1u);
    EXPECT_TRUE(LoggedIn());
}

TEST_F(SocialLogin, AShareAsksForPublishingOnceAndThenPostsAndLinksThePicture) {
    // This login grants reading only, which is why the share has to ask for publishing first.
    LogInFirst();
    *HelperStates::ShareImageRaw = "picture bytes";
    *HelperStates::ShareImageName = "ship.png";
    Run("state_FacebookShareImage", {"exit", "failure"});
    // A publish login that comes back without the permission ends the share.
    Choose("social_cancel");
    EXPECT_THAT(s_landed, ElementsAre("failure"));
    // The failed share drops the picture, so it has to be set again before the next run.
    EXPECT_FALSE(*HelperStates::ShareImageRaw);
    Step(3);
    EXPECT_EQ(FindObjectNamed("social_accept"), nullptr) << "the login is not asked again";

    *HelperStates::ShareImageRaw = "picture bytes";
    Run("state_FacebookShareImage", {"exit", "failure"});
    Choose("social_accept");  // publishing allowed
    int reached = 0;
    // Counts the presses that get as far as an ordinary listener. The comma expression raises the
    // count and then returns false.
    ButtonHandler::OnButtonClick->Add(this, [&](std::string_view, ButtonHandler&) { return ++reached, false; });
    button->StateBehaviourButton("harbour");
    EXPECT_EQ(reached, 0) << "no other button acts while sharing";
    Choose("social_accept");  // the share
    EXPECT_THAT(s_landed, ElementsAre("failure", "exit"));
    EXPECT_THAT(Outbox(), HasSubstr("One of My Fleet Ships"));
    EXPECT_THAT(Outbox(), HasSubstr("file://"));
}

TEST_F(SocialLogin, APostedPicturesIdCannotChangeTheRequestThatReadsItBack) {
    EXPECT_EQ(Authentication::PictureSourceQuery("1f2e"), "1f2e?fields=source");
    // The characters / ? = & become %2F %3F %3D %26, so the whole id stays one path segment and
    // the only query is the one added behind it. A plain id such as 1f2e passes unchanged.
    EXPECT_EQ(Authentication::PictureSourceQuery("me/feed?fields=all&x"), "me%2Ffeed%3Ffields%3Dall%26x?fields=source");
}

TEST_F(SocialLogin, AFailedPostEndsTheShareQuietly) {
    LogInFirst();
    Services::FB().LogInWithPublishPermissions({"publish_actions"}, [](const auto&) {});
    Choose("social_accept");
    // Publishing is already granted, so the share goes straight to the post. The service is made
    // to fail only now, because both logins before it had to succeed.
    Services::SetBehaviour(Services::Service::Social, Services::Behaviour::Fails);
    *HelperStates::ShareImageRaw = "picture bytes";
    Run("state_FacebookShareImage", {"exit", "failure"});
    Step(2);
    // A failed post leaves by exit; failure is the way out for a refused permission.
    EXPECT_THAT(s_landed, ElementsAre("exit"));
    EXPECT_EQ(Outbox(), "");
}

TEST_F(SocialLogin, AnInviteEndsByWhatThePlayerChose) {
    LogInFirst();
    Run("state_FacebookInvite", {"success", "cancelled", "error", "failure"});
    Choose("social_cancel");
    Run("state_FacebookInvite", {"success", "cancelled", "error", "failure"});
    Choose("social_accept");
    // One invite was refused and one accepted, each in a graph of its own, and the list keeps them
    // in that order.
    EXPECT_THAT(s_landed, ElementsAre("cancelled", "success"));
    EXPECT_THAT(Outbox(), HasSubstr(authentication->AppUrl()));
}

TEST_F(SocialLogin, LoggingOutKeepsTheLoginOnTheIdentity) {
    // Besides initialising the service, this run spawns the Authentication whose credentials are
    // checked below.
    Run("state_FacebookInit", {"exit"});
    Step();
    EXPECT_FALSE(LoggedIn());
    LogInFirst();
    Authentication::Sync();
    EXPECT_TRUE(LoggedIn());
    EXPECT_EQ(authentication->Credentials()->Logins().size(), 1u);
    // Logging out at the service leaves the identity's entry alone, so the count stays at 1.
    Services::FB().LogOut();
    EXPECT_EQ(authentication->Credentials()->Logins().size(), 1u);
}

TEST_F(SocialLogin, TheLoginScreenLeavesByTheButtonPressed) {
    struct Case {
        const char* state;
        std::vector<std::string> exits;
        const char* button;
        const char* landed;
    };
    for (const Case& c :
         {Case{"state_chooseLoginProvider", {"facebook", "google", "skip"}, "google_login", "google"},
          Case{"state_chooseLoginProvider", {"facebook", "google", "skip"}, "button_skip_login", "skip"},
          Case{"state_loginInfo", {"exit"}, "button0", "exit"},
          Case{"state_skipLoginWarning", {"yes", "no"}, "button1", "no"}}) {
        // The cases share one test and so one list; without this, the landing of the case before
        // would still be in it.
        s_landed.clear();
        Run(c.state, c.exits, false, "LoginUI");
        // A button the screen does not know must leave the state where it is, so nothing may land
        // yet.
        button->StateBehaviourButton("harbour");
        EXPECT_TRUE(s_landed.empty());
        button->StateBehaviourButton(c.button);
        EXPECT_THAT(s_landed, ElementsAre(c.landed)) << c.state << " " << c.button;
    }
}

using AccountLogin = UiTest;

TEST_F(AccountLogin, TheScreenSizeChoosesTheContextAndTheFirstRewardThePrize) {
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    };
    // At 480 dpi, 1080 by 1920 pixels are 2.25 by 4 inches; at 264 dpi, 1536 by 2048 are about 5.8
    // by 7.8. A dpi of 0 gives no size in inches, so pixels have to decide: 480 by 320 is no
    // tablet, 1200 by 800 is one.
    for (const Case& c : {Case{1080, 1920, 480, false}, Case{1536, 2048, 264, true}, Case{480, 320, 0, false},
                          Case{1200, 800, 0, true}}) {
        Screen::SetSize(c.width, c.height);
        Screen::SetDpi(c.dpi);
        EXPECT_EQ(VesterlineData::IsTablet(), c.tablet) << c.width << "x" << c.height;
    }
    auto& account = Load<VesterlineData>("Quests/account", R"(
        asset: VesterlineData
        m_loginUrlProduction: https://login.test/in
        m_loginRedirectUrlProduction: https://login.test/done
        m_tabletContext: big screen
    )");
    // The loop left the screen at 1200 by 800, a tablet, so the tablet context is chosen. It goes
    // into the address as it is written, space included.
    EXPECT_EQ(account.LoginUrl(), "https://login.test/in?context=big screen&redirectUrl=https://login.test/done");
    Screen::SetSize(1080, 1920);
    Screen::SetDpi(480);
    EXPECT_EQ(account.LoginUrl(), "https://login.test/in?context=Murkfin_mobile&redirectUrl=https://login.test/done");
    EXPECT_EQ(account.LoginRedirectUrl(), "https://login.test/done");

    EXPECT_EQ(account.LoginReward(), 0);
    auto& reward = CreateAsset<CurrencyReward>();
    reward.SetUnits(2);
    // The null in first place yields 0, although the second entry is worth two units.
    account.Rewards = {nullptr, &reward};
    EXPECT_EQ(account.LoginReward(), 0) << "only the first reward counts";
    account.Rewards = {&reward};
    EXPECT_EQ(account.LoginReward(), 2 * Require(EconomyData::Instance()).PrimaryPerUnitPrice);
}

}  // namespace

namespace {

/// Writes down each event as "name key=value ...".
class Events final : public IEventLogger {
public:
    void LogEvent(std::string_view eventName) override { heard.emplace_back(eventName); }
    // The flags are left out of the line, so the expected texts below begin with the event's name.
    void LogEvent(int, std::string_view eventName, EventTable& table) override {
        std::string line(eventName);
        for (const auto& [key, value] : table) line += Format(" {0}={1}", key, value.ToString());
        heard.push_back(line);
    }
    std::vector<std::string> heard;
};

TEST_F(SocialLogin, TheGemRewardIsGivenOnceAndReportedEachTime) {
    Events events;
    AnalyticManager::Loggers().push_back(&events);
    AddContent("Data/global", "asset: UIGlobalDataStore");
    GameManager& manager = Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global}]");
    // The grant unlocks an item named facebook_reward, and that needs the item manager in the
    // world.
    Spawn("components: [ItemManager]");
    const int gems = EconomyData::GetFacebookReward();
    ASSERT_GT(gems, 0);
    Run("state_ApplyFacebookReward", {"exit"});
    // The second run finds the item unlocked already: it still reports its event, but with
    // gems_added=0, and the balance stays at one reward.
    Run("state_ApplyFacebookReward", {"exit"});
    // The logger list holds a plain pointer to a local object, so it must be taken out before the
    // test returns.
    AnalyticManager::RemoveLogger(&events);
    EXPECT_THAT(s_landed, ElementsAre("exit", "exit"));
    EXPECT_EQ(manager.DataStore().CurrencyData()->PrimaryCurrency(), gems);
    // The reward's item is unlocked by the first grant only.
    EXPECT_THAT(events.heard, ElementsAre("itemUnlocked itemName=facebook_reward itemType=currency itemTier=Any",
                                          Format("social_event event_type=facebook gems_added={0}", gems),
                                          "social_event event_type=facebook gems_added=0"));
}

}  // namespace
