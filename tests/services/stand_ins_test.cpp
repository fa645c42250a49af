/*
 * Drives adverts, social login, scores, cloud, web pages, analytics and notifications through the
 * calls a game makes, and presses the buttons of the sheets they put up. The fixture restarts the
 * world over one temporary data folder, so a test can check what outlasts a launch. Many answers
 * arrive only while the world steps, so the tests step before they read a result. Meanwhile
 * `focus` collects the changes of focus, which tell when a sheet took it and gave it back.
 */
#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/device/device.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text.h"
#include "services/adverts/adverts.h"
#include "services/analytics/analytics.h"
#include "services/cloud/cloud.h"
#include "services/games/games.h"
#include "services/notifications/notifications.h"
#include "services/service.h"
#include "services/social/social.h"
#include "services/web/web_view.h"
#include "tests/support/ui_test.h"

using namespace Services;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class StandInsTest : public UiTest {
protected:
    StandInsTest() { Relaunch(); }
    // The world that uses `folder` and `focus` is ended here, while both still exist; the base
    // destructor runs only after they are gone.
    ~StandInsTest() override { Restart(); }

    // A new world has to be given the content, the data folder and the focus handler again. The
    // folder is the same one, and `focus` is not cleared, so its entries run on across launches.
    void Relaunch() {
        Restart();
        MountGameContent();
        Application::OpenDataFolder(folder.Path());
        Input::OnFocusChanged().Add(this, [this](bool focused) { focus.push_back(focused); });
    }
    // Clicks the button's centre through the pointer instead of calling its handler. One call
    // lasts 6 frames: 2 for the sheet to appear, 3 inside `Click`, and 1 for the answer.
    void Choose(std::string_view button) {
        Step(2);
        Click(Require(FindObjectNamed(button)).GetComponent<RectTransform>()->ScreenRect().Center());
        Step();
    }
    static std::string SheetText() { return Require(FindObjectNamed("lines")).GetComponent<Text>()->PlainText(); }
    std::string DataFile(std::string_view name) const { return ReadFile(folder.Path() / name).value_or(""); }

    // Gives what the callback had said by the end of `meanwhile`, or nullopt if it had not run.
    // The callback shares ownership of the result, so one that comes after the return still writes
    // to live memory.
    std::optional<AdvertResult> ShowAdvert(const std::function<void()>& meanwhile) {
        const auto result = std::make_shared<std::optional<AdvertResult>>();
        Adverts().Show([result](AdvertResult ended) { *result = ended; });
        meanwhile();
        return *result;
    }

    TemporaryFolder folder;
    std::vector<bool> focus;
};

TEST_F(StandInsTest, AnAdvertRunsOnRealTimeCanBeSkippedAndCanFailOrNeverAnswer) {
    const auto wait = [this] { StepSeconds(AdvertSeconds + 0.2f); };
    EXPECT_EQ(ShowAdvert(wait), AdvertResult::Failed);
    Adverts().Initialise("", false);
    // With game time stopped the advert still finishes, so it must count real seconds.
    Time::SetScale(0);
    EXPECT_EQ(ShowAdvert(wait), AdvertResult::Finished);
    EXPECT_EQ(ShowAdvert([&] { Choose("advert_skip"); }), AdvertResult::Skipped);
    // Two adverts were on screen, the finished and the skipped one, with false then true for each.
    // The one that failed before `Initialise` added nothing.
    EXPECT_THAT(focus, ElementsAre(false, true, false, true));

    SetBehaviour(Service::Adverts, Behaviour::Fails);
    EXPECT_EQ(ShowAdvert(wait), AdvertResult::Failed);
    SetBehaviour(Service::Adverts, Behaviour::NeverAnswers);
    EXPECT_EQ(ShowAdvert(wait), std::nullopt);
    EXPECT_EQ(CountSceneObjects(), 0);
}

TEST_F(StandInsTest, ASheetKeepsThePointerAndTheBackKeyFromTheGame) {
    // The button fills the canvas, so the point (5, 5) used below lies on it.
    SpawnCanvas(" [{name: fire, components: [RectTransform: {anchor: fill}, Image, Button]}]");
    int fired = 0;
    At<Button>("fire").OnClick.Add(this, [&] { ++fired; });
    Adverts().Initialise("", false);
    const auto result = ShowAdvert([&] {
        Step(2);
        InputFeed::Press({5, 5});
        Step();
        EXPECT_FALSE(Input::PointerPressed() || Input::PointerHeld());
        InputFeed::Release();
        Step();
        EXPECT_EQ(fired, 0);
        // The sheet takes the key as a skip, which is the result checked below, while the game
        // does not see it.
        InputFeed::PressKey(Key::Escape);
        Step();
        EXPECT_FALSE(Input::KeyPressed(Key::Escape));
    });
    EXPECT_EQ(result, AdvertResult::Skipped);
    Click({5, 5});
    EXPECT_EQ(fired, 1);
}

TEST_F(StandInsTest, ALoginCanBeCancelledLastsAndSharesOnlyWithPermission) {
    SocialResult last;
    const auto keep = [&](const SocialResult& result) { last = result; };
    const auto post = [&] {
        FB().API("me/photos?fields=source", HttpMethod::Post, keep, {.files = {{"image", {"ship.png", "pixels"}}}});
        Step();
    };
    FB().Init([] {});
    FB().LogInWithReadPermissions({"email"}, keep);
    Choose("social_cancel");
    EXPECT_TRUE(last.Cancelled && !FB().IsLoggedIn());
    FB().LogInWithReadPermissions({"email"}, keep);
    Choose("social_accept");

    // The login outlasts the launch, but it was granted only for reading, so the post is answered
    // with an error.
    Relaunch();
    FB().Init([] {});
    post();
    EXPECT_TRUE(FB().IsLoggedIn());
    EXPECT_NE(last.Error, "");

    FB().LogInWithPublishPermissions({"publish_actions"}, keep);
    Choose("social_accept");
    post();
    const std::string id = last.ResultDictionary["id"];
    EXPECT_EQ(DataFile("social/" + id + ".png"), "pixels");
    // The plain id finds the picture. The second path would lead to the same folder if it were
    // followed as a file path, and must find nothing.
    for (const auto& [path, found] : {std::pair(id, true), {"../social/" + id, false}}) {
        FB().API(path + "?fields=source", HttpMethod::Get, keep);
        Step();
        EXPECT_EQ(last.ResultDictionary.contains("source"), found);
    }

    FB().AppInvite("link", "", keep);
    Choose("social_accept");
    EXPECT_NE(last.RawResult, "");
    EXPECT_THAT(DataFile("social/outbox.jsonl"), HasSubstr(R"("kind":"invite")"));
    Device::Current().networkReachable = false;
    FB().AppInvite("link", "", keep);
    Step();
    EXPECT_NE(last.Error, "");
}

TEST_F(StandInsTest, TheBestProgressAndScoresAreKeptAndListed) {
    // Reported before `Activate`, so it must be missing when the whole map is compared at the end.
    Games().ReportProgress("Too_early", 100, {});
    Games().Activate(false);
    EXPECT_TRUE(Games().IsSignedIn()) << "the device's player, with no account to sign in with";
    Step();
    // The best report is the middle one: progress goes 2, 60, 1.5 and the score 40, 1200, 30.
    // Keeping the first or the last would not give the 60 and 1200 expected below.
    for (const int value : {40, 1200, 30}) {
        Games().ReportProgress("Sea_legs", value / 20.0, {});
        Games().ReportScore(value, "Ships_sunk", {});
    }
    Step();

    Relaunch();
    EXPECT_TRUE(Games().Scores().empty()) << "kept, but listed for no one until the service is active";
    Games().Activate(false);
    EXPECT_EQ(Games().Achievements(), (std::map<std::string, double>{{"Sea_legs", 60}}));
    EXPECT_EQ(Games().Scores(), (std::map<std::string, std::int64_t>{{"Ships_sunk", 1200}}));
}

TEST_F(StandInsTest, AWebLoginLeadsToItsRedirectAndTheViewMayBeDestroyedThere) {
    WebView& view = GameObject::Create("menu").AddComponent<WebView>();
    std::vector<std::string> pages;
    view.OnLoadBegin.Add(this, [&](IWebView&, const std::string& address) {
        pages.push_back(address);
        // The second page is the redirect. The view is destroyed inside its own event, so whatever
        // raises the event must cope with the view being gone when the handler returns.
        if (pages.size() == 2) DestroyNow(&view);
    });
    view.Show({});
    // `redirectUrl` occurs twice. The view goes to the last one, with its escapes decoded, and not
    // to `old`.
    view.Load("https://account.invalid/?redirectUrl=old?context=x@redirectUrl=" +
              PercentEscape("https://done.invalid/"));
    Choose("web_continue");
    Step(2);
    EXPECT_THAT(pages, ElementsAre(HasSubstr("account"), "https://done.invalid/"));
    EXPECT_THAT(focus, ElementsAre(false, true));
}

TEST_F(StandInsTest, EachServiceCanBeMadeToFailOrToNeverAnswer) {
    Adverts().Initialise("", false);
    Games().Activate(false);
    FB().Init([] {});
    Analytics().StartEventService({});
    WebView& view = GameObject::Create("menu").AddComponent<WebView>();
    view.Show({});
    Step();

    std::string heard;
    const auto failed = [&heard] { heard = "failed"; };
    struct Case {
        Service service;
        std::function<void()> ask;
        /// What the game sees once the service has failed.
        std::string failure;
    };
    const Case cases[] = {
        {Service::Cloud,
         [&] {
             const auto credentials = std::make_shared<CognitoAWSCredentials>("pool", "region");
             const auto game = CognitoSyncManager(credentials).OpenOrCreateDataset("game");
             game->OnSyncFailure.Add(this, [=](auto&, auto&) { failed(); });
             game->OnSyncSuccess.Add(this, [&](auto&, auto&) { heard = "synchronised"; });
             game->SynchronizeAsync();
         },
         "failed"},
        {Service::Social,
         [&] { FB().API("me/photos", HttpMethod::Get, [&](const SocialResult& result) { heard = result.Error; }); },
         "The service cannot be reached"},
        {Service::Games, [&] { Games().SignIn([&](bool signedIn) { heard = signedIn ? "signed in" : "failed"; }); },
         "failed"},
        {Service::Adverts, [&] { Adverts().Show([&](AdvertResult result) { heard = ToText(result); }); }, "Failed"},
        {Service::Web,
         [&] {
             view.Load("https://account.invalid/");
             view.OnLoadBegin.Add(this, [&](auto&, auto&) { heard = "loaded"; });
         },
         "The page could not be loaded."},
        {Service::Analytics,
         [&] {
             Analytics().RecordEvent("dropped", {});
             if (DataFile("analytics.jsonl").find("dropped") != std::string::npos) heard = "recorded";
         },
         ""},
        {Service::Notifications,
         [&] {
             Notifications().Schedule({.title = "dropped"});
             if (!Notifications().Scheduled().empty()) heard = "scheduled";
         },
         ""},
    };
    for (const Behaviour behaviour : {Behaviour::Fails, Behaviour::NeverAnswers}) {
        for (const Case& each : cases) {
            SCOPED_TRACE(Format("{0} {1}", static_cast<int>(each.service), static_cast<int>(behaviour)));
            SetBehaviour(each.service, behaviour);
            heard.clear();
            each.ask();
            // Longer than an advert runs, so an empty `heard` means no answer and not merely a
            // late one.
            StepSeconds(AdvertSeconds + 1);
            // The sheet shows the page's failure, so its text is what counts; the loading text
            // means that no answer has come.
            if (each.service == Service::Web) heard = SheetText() == "Loading..." ? "" : SheetText();
            EXPECT_EQ(heard, behaviour == Behaviour::Fails ? each.failure : "");
            SetBehaviour(each.service, Behaviour::Works);
        }
    }
    // The one change comes from showing the view. None of the 14 runs, 7 services under 2
    // behaviours, moved the focus again.
    EXPECT_THAT(focus, ElementsAre(false));
}

TEST_F(StandInsTest, AnalyticsAndNotificationsGoToTheDataFolderAndKeysGoNowhere) {
    Analytics().RecordEvent("early", {});
    Analytics().StartEventService({.clientVersion = "1", .environmentKey = "SECRET"});
    Analytics().StartAttribution({.developerKey = "SECRET"});
    Analytics().RecordEvent("won", {{"gold", 5}, {"ship", "Hawk"}, {"first", true}});
    SetBehaviour(Service::Analytics, Behaviour::Fails);
    Analytics().RecordEngineEvent("dropped", {});
    const std::string written = DataFile("analytics.jsonl") + Join(TakeInfos(), "\n");
    EXPECT_THAT(written, HasSubstr(R"("event":"won","parameters":{"gold":5,"ship":"Hawk","first":true})"));
    for (const char* absent : {"SECRET", "early", "dropped"}) EXPECT_THAT(written, testing::Not(HasSubstr(absent)));

    // Both have the id 1 and both are kept, so a repeated id does not replace the earlier
    // notification.
    for (const char* title : {"sails", "day"})
        Notifications().Schedule({.id = 1, .title = title, .due = Time::UtcNow()});
    Relaunch();
    EXPECT_EQ(Notifications().Scheduled().size(), 2u);
    Notifications().CancelAll();
    // The cancelling must have been saved as well, or both would return with this launch.
    Relaunch();
    EXPECT_TRUE(Notifications().Scheduled().empty());
}

}  // namespace
