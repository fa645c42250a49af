/*
 * Exercises the settings menu: its switches, undo and save, the sub-panels, the rate button, the
 * analytics dialog and the language picker. The fixture builds a state graph around
 * SettingsAndSocial and a menu to match, and the tests send it button names through Press. They
 * then read the options store, the state reached through In and the "options" events through
 * Heard. Clicks act within the call, so most checks need no step; sound, labels and destroyed
 * objects do get one. Two cases at the end test the column layout and the redirect matching
 * without the fixture.
 */
#include "app/frontend/language_select.h"
#include "app/frontend/settings_and_social.h"
#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "framework/core/game_object_groups.h"
#include "framework/core/states/state_machine.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/localisation/localization.h"
#include "game/progress/data_access.h"
#include "game/reporting/analytic_manager.h"
#include "tests/support/world_test.h"

namespace {

/// Writes down each "options" event as "option action".
class OptionsListener final : public IEventLogger {
public:
    // Events without a table are of no interest here, but the interface has this form as well.
    void LogEvent(std::string_view) override {}
    // Joins the table's values in their own order with single spaces and leaves out the keys, so
    // that the values "music" and "off" become "music off".
    void LogEvent(int, std::string_view eventName, EventTable& table) override {
        if (eventName != "options") return;
        std::string line;
        for (const auto& [key, value] : table) line += (line.empty() ? "" : " ") + value.ToString();
        heard.push_back(line);
    }
    std::vector<std::string> heard;
};

/// The settings menu with its main state and the sub-panels that come back to it.
class Settings : public WorldTest {
protected:
    Settings() {
        MountGameContent();
        // Added before any state subscribes, so that it hears only the clicks that no state took.
        ButtonHandler::OnButtonClick->Add(this, std::function([this](std::string_view, ButtonHandler&) {
                                              reached = true;
                                              // Returning false leaves the click unclaimed; this
                                              // listener only takes note of it.
                                              return false;
                                          }));
        options = &Load<UIOptionsDataStore>("Data/options", "asset: UIOptionsDataStore");
        Spawn("components: [DataAccess: {m_optionsDataStore: Data/options}]");
        // The named links lead from "ask" to the sub-panels and back. Exits for features outside
        // these tests go to "none", and the exit without a name leaves the menu for "gone", which
        // is how the tests see that the menu was closed.
        AddContent("Graphs/Settings", R"(
            asset: StateDef
            states:
              settings:
                class: SettingsAndSocial
                states:
                  ask: SettingsAndSocial+state_AwaitChoice
                  credits: SettingsAndSocial+state_Credits
                  stats: SettingsAndSocial+state_StatsFlow
                  analytics: SettingsAndSocial+state_SetAnalytics
                  language: SettingsAndSocial+state_languageSelect
                links:
                  - in -> ask
                  - ask.credits -> credits -> ask
                  - ask.stats -> stats -> ask
                  - ask.analytics -> analytics -> ask
                  - ask.language -> language -> ask
                  - ask.free_sails, .achievements, .leaderboards, .connect, .logout, .free_stuff, .invite -> none
                  - ask -> out
              gone: SettingsAndSocial+state_Container
            links: [in -> settings -> gone]
        )");
        // The picker makes one of these for each language. The groups "normal" and "selected" mark
        // the choice, and the caption carries the language's name.
        AddContent("UI/LanguageButton", R"(
            name: language_button
            components:
              - RectTransform
              - ButtonHandler
              - GameObjectGroups: {m_groups: [{Name: normal, Objects: [./normal]}, {Name: selected, Objects: [./selected]}]}
            children:
              - {name: normal}
              - {name: selected}
              - {name: caption, components: [Text, Label: Language]}
        )");
        machine = &Spawn<StateMachine>(R"(
            components: [Canvas, StateMachine: {m_rootState: Graphs/Settings}]
            children:
              - name: menu
                components:
                  - SettingsAndSocial: {m_panel: ./panel, m_credits: ./credits, m_stats: ./stats,
                                        m_languagePanel: ./languages, m_options: Data/options,
                                        m_termsUrl: "https://example.org/terms",
                                        m_termsButton: ./panel/terms, m_rateButton: ./panel/rate}
                children:
                  - name: panel
                    components: [CanvasGroup, FadeController: {m_canvasGroup: .}]
                    children: [{name: terms, components: [RectTransform, ButtonHandler]}, {name: rate}]
                  - {name: credits, components: [CanvasGroup, FadeController: {m_canvasGroup: .}]}
                  - {name: stats, components: [CanvasGroup, FadeController: {m_canvasGroup: .}]}
                  - name: languages
                    components:
                      - CanvasGroup
                      - FadeController: {m_canvasGroup: .}
                      - LanguageSelect: {m_languageButtonPrefab: UI/LanguageButton, m_groups: [./column_a, ./column_b],
                                         m_options: Data/options}
                    children:
                      - {name: column_a, components: [RectTransform, VerticalLayout]}
                      - {name: column_b, components: [RectTransform, VerticalLayout]}
                      - {name: heading, components: [Text, Label: id_ships;ItemGroups]}
        )");
        // The list keeps a plain pointer to a member of this fixture, so the destructor has to
        // take it out again before the member goes.
        AnalyticManager::Loggers().push_back(&listener);
        Step();
    }
    ~Settings() override { AnalyticManager::RemoveLogger(&listener); }

    /// Whether a handler took it.
    bool Press(std::string_view name) {
        // Cleared first, as an earlier click may have set it. The "terms" button's handler serves
        // for any name, because the name is passed along with the call.
        reached = false;
        Require(FindObjectNamed("terms")).GetComponent<ButtonHandler>()->StateBehaviourButton(std::string(name));
        return !reached;
    }
    // Looks among the states inside "settings" first and then at the top level, where "gone" is. A
    // name found in neither place fails the test and does not read as "not entered".
    bool In(std::string_view state) const {
        const StateRef& settings = Require(machine->RootRef()->GetStateReference("settings"));
        const StateRef* node = settings.GetStateReference(state);
        return node ? node->IsEntered() : Require(machine->RootRef()->GetStateReference(state)).IsEntered();
    }
    // Empties the list as it hands it over, so that each check sees only the events since the last
    // one.
    std::vector<std::string> Heard() { return std::exchange(listener.heard, {}); }

    UIOptionsDataStore* options = nullptr;
    StateMachine* machine = nullptr;
    OptionsListener listener;
    bool reached = false;
};

using testing::ElementsAre;

TEST_F(Settings, BackPutsTheOptionsBackAsTheyWereAndSaveKeepsThem) {
    std::vector<std::string> told;
    options->PropertyChanged.Add(this, std::function([&](Kestrune::IDataStore&, std::string_view name) {
                                     // The value is read from the store when the notice comes, so
                                     // the list also shows that the store had already changed by
                                     // then.
                                     if (name == "MusicOn") told.emplace_back(options->MusicOn() ? "on" : "off");
                                 }));
    EXPECT_TRUE(Press("music"));
    EXPECT_FALSE(options->MusicOn());
    // Switching the music off also sets its volume to zero, and the undo has to restore both.
    EXPECT_EQ(options->MusicVolume(), 0);
    EXPECT_TRUE(Press("button_audio"));
    EXPECT_TRUE(Press("back"));
    EXPECT_TRUE(In("gone"));
    EXPECT_TRUE(options->MusicOn());
    EXPECT_TRUE(options->AudioOn());
    EXPECT_EQ(options->MusicVolume(), 1);
    // The undo itself adds no "music on" or "audio on"; the one thing reported is how the menu was
    // left.
    EXPECT_THAT(Heard(), ElementsAre("music off", "audio off", "exit revert"));
    // The switches that show the options hear of the undo.
    EXPECT_EQ(told.back(), "on");
}

TEST_F(Settings, TheMusicSwitchSilencesTheMusicAlreadyPlayingAndTheUndoBringsItBack) {
    Audio::StartPlaylist("music_fe");
    // Starts from full volume, so that the silence below can only come from the switch.
    Audio::FadePlaylist(1, 0);
    EXPECT_TRUE(Press("music"));
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Audio::PlaylistVolume(), 0);
    EXPECT_TRUE(Press("back"));
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Audio::PlaylistVolume(), 1);
}

TEST_F(Settings, SaveKeepsTheChangesAndSaysSoAfterTheChange) {
    EXPECT_TRUE(Press("music"));
    EXPECT_TRUE(Press("save"));
    EXPECT_TRUE(In("gone"));
    EXPECT_FALSE(options->MusicOn());
    EXPECT_EQ(options->MusicVolume(), 0);
    // The switch is reported when it is pressed and the exit when the menu closes, so "exit save"
    // comes last.
    EXPECT_THAT(Heard(), ElementsAre("music off", "exit save"));
}

TEST_F(Settings, ASubPanelRevertsTheUnsavedChangesAndComesBack) {
    EXPECT_TRUE(Press("notifications"));
    EXPECT_FALSE(options->Notifications());
    EXPECT_TRUE(Press("stats"));
    EXPECT_TRUE(In("stats"));
    // Going to the statistics has already undone the unsaved switch, before the panel is left
    // again.
    EXPECT_TRUE(options->Notifications());
    EXPECT_FALSE(Press("music"));  // The statistics take only their way out.
    EXPECT_TRUE(Press("exit"));
    EXPECT_TRUE(In("ask"));

    EXPECT_TRUE(Press("credits"));
    EXPECT_TRUE(In("credits"));
    EXPECT_TRUE(Press("music"));      // The credits take every click ...
    EXPECT_TRUE(options->MusicOn());  // ... and nothing else hears it.
    EXPECT_TRUE(Press("button_back"));
    EXPECT_TRUE(In("ask"));
    // Opening the statistics, the undo and the ways back are not reported as "options" events.
    EXPECT_THAT(Heard(), ElementsAre("notifications off", "credits pressed"));
}

TEST_F(Settings, TheExactNamesMatchOnlyAsTheyStand) {
    // Each of these is a name the menu might know with "button" added at one end. Such names reach
    // no state, and the menu stays where it is.
    for (const char* exact : {"button_terms", "free_stuff_button", "button_analytics", "stats_button", "button_save"}) {
        SCOPED_TRACE(exact);
        EXPECT_FALSE(Press(exact));
        EXPECT_TRUE(In("ask"));
    }
    EXPECT_TRUE(Press("terms"));
    EXPECT_THAT(Device::Current().openedAddresses, ElementsAre("https://example.org/terms"));
    // The music switch is matched more loosely than the names above: it is found with "button" at
    // both ends.
    EXPECT_TRUE(Press("button_music_button"));
    EXPECT_FALSE(options->MusicOn());
}

TEST_F(Settings, TheRateButtonShowsOnlyWhileTheGameHasAPageInTheStore) {
    const GameObject& rate = Require(machine->GetTransform().Find("menu/panel/rate")).GetGameObject();
    // Reads the button's own flag, so the answer does not depend on whether the panel around it is
    // showing.
    const auto shown = [&] { return rate.ActiveSelf(); };
    EXPECT_FALSE(shown());
    // The press is taken and reported even while there is no page to open.
    EXPECT_TRUE(Press("button_rate"));
    EXPECT_TRUE(In("ask"));
    EXPECT_THAT(Heard(), ElementsAre("rate pressed"));

    for (const auto& [address, expected] :
         std::vector<std::pair<std::string, bool>>{{"", false}, {"https://store.example/skerrow", true}}) {
        SCOPED_TRACE(address);
        // The doubled braces are escapes for Format and come out as single ones; only {0} is
        // filled in, with the address.
        GameObject& service = Spawn(Format(R"(components: [Authentication: {{m_googleStoreUrl: "{0}"}}])", address));
        // The service appears after the menu was opened. Going to the statistics and back enters
        // the main state again, and the button is then judged anew: an empty address keeps it
        // hidden, a real one shows it.
        EXPECT_TRUE(Press("stats"));
        EXPECT_TRUE(Press("back"));
        EXPECT_EQ(shown(), expected);
        // Removed, with a step for it to take effect, so that the next round finds only its own
        // service.
        Destroy(&service);
        Step();
    }
}

TEST_F(Settings, TheAnalyticsDialogsFirstButtonTurnsAnalyticsOff) {
    for (const auto& [button, disabled, report] : std::vector<std::tuple<std::string, bool, std::string>>{
             {"button0", true, "analytics off"}, {"button_button1", false, "analytics on"}}) {
        SCOPED_TRACE(button);
        // Set to the opposite first, so that the expected value can only come from the press.
        options->SetAnalyticsDisabled(!disabled);
        EXPECT_TRUE(Press("analytics"));
        EXPECT_TRUE(In("analytics"));
        // The dialog has two buttons, 0 and 1. Another number is not taken, and the dialog stays
        // open for the press that follows.
        EXPECT_FALSE(Press("button2"));
        EXPECT_TRUE(Press(button));
        EXPECT_TRUE(In("ask"));
        EXPECT_EQ(options->AnalyticsDisabled(), disabled);
        EXPECT_THAT(Heard(), ElementsAre(report));
    }
    // The choice is kept only by a save; leaving the menu otherwise puts it back.
    EXPECT_TRUE(Press("analytics"));
    EXPECT_TRUE(Press("back"));
    EXPECT_FALSE(options->AnalyticsDisabled());
}

TEST_F(Settings, ThePickerOffersEachLanguageAndAppliesTheChosenOneAtOnce) {
    EXPECT_TRUE(Press("language"));
    EXPECT_TRUE(In("language"));
    const LanguageSelect& picker = Require(FindObjectOfType<LanguageSelect>());
    // The count is asserted because the children are fetched by index below.
    ASSERT_EQ(picker.ButtonCount(), 2);  // English and French, in one column.
    const Transform& column = Require(FindObjectNamed("column_a")).GetTransform();
    ASSERT_EQ(column.ChildCount(), 2);
    GameObject& english = column.Child(0).GetGameObject();
    GameObject& french = column.Child(1).GetGameObject();
    EXPECT_EQ(english.GetComponentInChildren<Kestrune::Label>(Inactive::Include)->Text(), "English");
    EXPECT_EQ(french.GetComponentInChildren<Kestrune::Label>(Inactive::Include)->Text(), "French");
    EXPECT_EQ(picker.Selected(), &english);
    EXPECT_EQ(english.GetComponent<GameObjectGroups>()->CurrentGroupName(), "selected");

    // Both buttons send the same name, "language", so the picker must tell them apart by the
    // handler that sent it.
    french.GetComponent<ButtonHandler>()->StateBehaviourButton("language");
    EXPECT_EQ(picker.Selected(), &french);
    EXPECT_EQ(english.GetComponent<GameObjectGroups>()->CurrentGroupName(), "normal");
    EXPECT_EQ(options->Language(), SystemLanguage::French);
    EXPECT_EQ(Kestrune::Localization::CurrentLanguage(), Kestrune::Language::Code::FR);
    // The option and the current language change within the click, but the heading is read only
    // after a step.
    Step();
    EXPECT_EQ(Require(FindObjectNamed("heading")).GetComponent<Kestrune::Label>()->Text(), "Navires");

    // The choice is the menu's now: leaving it by "back" keeps it.
    EXPECT_TRUE(Press("back"));
    // The first press leaves the picker for the main state and the second leaves the menu. The
    // same way out undoes an unsaved music switch, but not the language.
    EXPECT_TRUE(Press("back"));
    EXPECT_TRUE(In("gone"));
    EXPECT_EQ(options->Language(), SystemLanguage::French);
}

TEST(LanguageColumns, OneColumnUpToFiveTwoUpToTenThreeBeyond) {
    // The rows are the count divided by the number of columns, rounded up: 5 in one column gives
    // 5, 6 in two gives 3, 7 in two gives 4, and 11 in three gives 4.
    for (const auto& [count, rows] :
         std::vector<std::pair<int, int>>{{1, 1}, {4, 4}, {5, 5}, {6, 3}, {7, 4}, {10, 5}, {11, 4}, {12, 4}}) {
        EXPECT_EQ(LanguageSelect::RowsFor(count), rows) << count;
    }
}

TEST(LoginRedirects, OnlyTheSameServerAndPathUpToASegmentCount) {
    const std::string redirect = "https://accounts.example.com/login/done";
    struct Case {
        std::string url;
        bool counts;
    };
    // Scheme, host and port must agree, where case does not matter and 443 is the same as no port
    // for https. The path must agree by whole segments: "/done/extra" counts, "/donemore" does
    // not. A fully percent-encoded address is decoded first, and a redirect that only appears in
    // another server's query does not count.
    for (const Case& c : {
             Case{"https://accounts.example.com/login/done", true},
             Case{"https://accounts.example.com/login/done/", true},
             Case{"https://accounts.example.com/login/done/extra?token=1", true},
             Case{"https://accounts.example.com/login/done?code=7#top", true},
             Case{"HTTPS://Accounts.Example.COM:443/login/done", true},
             Case{"https%3A%2F%2Faccounts.example.com%2Flogin%2Fdone%3Fcode%3D7", true},
             Case{"https://accounts.example.com.evil.org/login/done", false},
             Case{"https://accounts.example.com:8443/login/done", false},
             Case{"http://accounts.example.com/login/done", false},
             Case{"https://accounts.example.com/login/donemore", false},
             Case{"https://accounts.example.com/login", false},
             Case{"https://evil.org/?u=https://accounts.example.com/login/done", false},
             Case{"", false},
         }) {
        EXPECT_EQ(IsRedirect(c.url, redirect), c.counts) << c.url;
    }
    // An empty redirect matches nothing, whereas one with a server but no path, as in the last
    // check, matches every path on that server.
    EXPECT_FALSE(IsRedirect("https://accounts.example.com/login/done", ""));
    EXPECT_FALSE(IsRedirect("anything at all", ""));
    EXPECT_TRUE(IsRedirect("https://accounts.example.com/anything", "https://accounts.example.com"));
}

}  // namespace
