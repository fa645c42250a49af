/*
 * Runs the settings menu as a set of states that share one owner: its fade panels, its options
 * store and its web view. The menu state edits the live options and, on the way out, puts them
 * back from a JSON copy taken on entry, unless a save has renewed that copy first. Around it, some
 * states show a panel or dialog until a button or the panel's own end closes it, and others do one
 * thing and leave at once. References to panels and options may be unset, so they are tested
 * before use. The owner's Enter hides the side panels and hands the cached identity to the
 * options.
 */
#include "app/frontend/settings_and_social.h"

#include "app/frontend/language_select.h"
#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "engine/reflection/json.h"
#include "engine/reflection/reflect.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "framework/ui/widgets/credits.h"
#include "game/items/base_item.h"
#include "game/progress/authentication.h"
#include "game/progress/game_manager.h"
#include "game/progress/vesterline_data.h"
#include "game/reporting/analytic_manager.h"
#include "services/cloud/cloud.h"

// m_webView is not listed because it is no set-up value: WebView() finds or adds the component
// when it is first asked for.
REFLECT(SettingsAndSocial, StateBehaviour) {
    FIELD(m_panel);
    FIELD(m_credits);
    FIELD(m_freeStuff);
    FIELD(m_freeStuffGroups);
    FIELD(m_freeDescription);
    FIELD(m_stats);
    FIELD(m_languagePanel);
    FIELD(m_options);
    FIELD(m_vesterlineData);
    FIELD(m_rewardItemGroups);
    FIELD(m_freeItemThumbnail);
    FIELD(m_termsUrl);
    FIELD(m_termsButton);
    FIELD(m_rateButton);
}

using GameExtensionMethods::IsButton;

namespace {

constexpr float MusicFadeSeconds = 0.5f;

// All reports share the event name "options" and differ in the pair they carry: turning the music
// off sends option "music" with action "off".
void ReportOption(std::string_view option, std::string_view action) {
    AnalyticManager::logEvent(
        "options", {Value("option"), Value(std::string(option)), Value("action"), Value(std::string(action))});
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

// "exit" must be the whole name here, while "back" goes through IsButton. The statistics and
// language states put both names through IsButton instead.
bool IsExitOrBack(std::string_view name) { return name == "exit" || IsButton(name, "back"); }

/// The switches' volumes, and the music that plays now at the music's: it reads the volume only as it starts.
void ApplyVolumes(UIOptionsDataStore& options) {
    // The order matters: the volumes are brought in line with the switches before the music's is
    // read for the fade.
    options.UpdateAudioVoluems();
    Audio::FadePlaylist(options.MusicVolume(), MusicFadeSeconds);
}

// False as well while there is no Authentication instance. The menu asks again on each entry, so
// the rate button can appear on a later visit.
bool HasStorePage() {
    const Kestrune::Authentication* authentication = Kestrune::Authentication::Instance();
    return authentication && !authentication->StoreUrl().empty();
}

}  // namespace

// Has no exits and no code of its own, so nothing in this state moves the flow on.
class SettingsAndSocial::state_Container final : public State<SettingsAndSocial> {
    STATE(state_Container) { EXITS(); }
};

// Starts showing the panel and requests the exit within the same Enter, so the flow does not wait
// for the fade. Without a panel the exit is still requested.
class SettingsAndSocial::state_Show final : public State<SettingsAndSocial> {
    STATE(state_Show) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        if (Owner() && Owner()->m_panel) Owner()->m_panel->Show();
        RequestExit("exit");
    }
};

class SettingsAndSocial::state_Hide final : public State<SettingsAndSocial> {
    STATE(state_Hide) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        if (Owner() && Owner()->m_panel) Owner()->m_panel->Hide();
        RequestExit("exit");
    }
};

// Reports nothing to analytics. The menu's own "rate" button calls RateApp itself, reports the
// press and stays in the menu.
class SettingsAndSocial::state_Rate final : public State<SettingsAndSocial> {
    STATE(state_Rate) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        Kestrune::Authentication::RateApp();
        RequestExit("exit");
    }
};

// Buttons change the live options at once, so their effect is heard and seen before anything is
// kept. Exit then writes m_currentSettings back over them, whichever exit was taken. Example:
// music is on at entry, the player turns it off and opens the credits; Exit turns it on again. To
// add an exit that keeps the changes, renew m_currentSettings before requesting it, as "save"
// does.
class SettingsAndSocial::state_AwaitChoice final : public HandleButtonsState<SettingsAndSocial> {
    STATE(state_AwaitChoice, HandleButtonsState<SettingsAndSocial>) {
        EXITS("exit", "credits", "free_sails", "achievements", "leaderboards", "connect", "logout", "free_stuff",
              "analytics", "stats", "invite", "language");
        FIELD(m_currentSettings);
    }
    void Enter() override {
        SettingsAndSocial* menu = Owner().Get();
        if (menu) {
            if (menu->m_panel) menu->m_panel->Show();
            if (menu->m_termsButton) menu->m_termsButton->SetActive(!menu->m_termsUrl.empty());
            if (menu->m_rateButton) menu->m_rateButton->SetActive(HasStorePage());
            // Taken anew on each entry, so a change made in another state, such as the analytics
            // choice, belongs to the copy and survives a later "exit" from the menu.
            if (menu->m_options) m_currentSettings = Json::Write(*menu->m_options);
        }
        HandleButtonsState::Enter();
    }
    void Exit() override {
        if (SettingsAndSocial* menu = Owner().Get()) {
            if (menu->m_panel) menu->m_panel->Hide();
            if (UIOptionsDataStore* options = menu->m_options.Get()) {
                // An empty copy means that there were no options to write on entry, so the store
                // is left as it is. If the overwrite fails, that is only logged, and the
                // notifications and volumes below still follow.
                if (!m_currentSettings.empty() && !Json::Overwrite(m_currentSettings, *options))
                    Log::Warning("The settings could not be put back as they were");
                // Putting the record back sets the fields themselves, so the switches are told apart.
                for (const char* name : {"MusicOn", "AudioOn", "Notifications", "AnalyticsDisabled",
                                         "AllowReplayRecording", "EnableVibration"})
                    options->NotifyPropertyChanged(name);
                // Restoring the fields alone would leave the sound as the player last switched it.
                // This brings the volumes and the playing music back in line with the restored
                // switches.
                ApplyVolumes(*options);
            }
        }
        HandleButtonsState::Exit();
    }
    // Tests run from top to bottom and the first match wins. A known name returns true even if
    // there are no options to change; false is left for names that no test here takes.
    bool HandleButton(std::string_view name, ButtonHandler&) override {
        SettingsAndSocial* menu = Owner().Get();
        UIOptionsDataStore* options = menu ? menu->m_options.Get() : nullptr;
        if (IsButton(name, "music")) {
            if (!options) return true;
            options->SetMusicOn(!options->MusicOn());
            ApplyVolumes(*options);
            // Read after the flip, so the report carries the new state: music that was on is
            // reported as "off".
            ReportOption("music", OnOff(options->MusicOn()));
            return true;
        }
        if (IsButton(name, "audio")) {
            if (!options) return true;
            options->SetAudioOn(!options->AudioOn());
            ApplyVolumes(*options);
            ReportOption("audio", OnOff(options->AudioOn()));
            return true;
        }
        if (IsButton(name, "notifications")) {
            if (!options) return true;
            options->SetNotifications(!options->Notifications());
            ReportOption("notifications", OnOff(options->Notifications()));
            return true;
        }
        if (IsButton(name, "rate")) {
            Kestrune::Authentication::RateApp();
            ReportOption("rate", "pressed");
            return true;
        }
        // These two exits are reported as pressed; the exits that go through Leave in the loops
        // below are not.
        for (std::string_view exit : {"credits", "free_sails"}) {
            if (IsButton(name, exit)) {
                RequestExit(exit);
                ReportOption(exit, "pressed");
                return true;
            }
        }
        for (std::string_view exit : {"achievements", "leaderboards", "connect", "logout"})
            if (IsButton(name, exit)) return Leave(exit);
        if (name == "terms") {
            // The menu stays open behind the page. With no address the press still counts as
            // handled.
            if (menu && !menu->m_termsUrl.empty()) Device::Current().OpenAddress(menu->m_termsUrl);
            return true;
        }
        for (std::string_view exit : {"free_stuff", "analytics", "stats"})
            if (name == exit) return Leave(exit);
        for (std::string_view exit : {"invite", "language"})
            if (IsButton(name, exit)) return Leave(exit);
        // Nothing is undone here: the report says "revert", and Exit does the work when the state
        // is left.
        if (IsExitOrBack(name)) {
            ReportOption("exit", "revert");
            return Leave("exit");
        }
        if (name == "save") {
            ReportOption("exit", "save");
            // This is what makes a save last: Exit still overwrites the options, but now with the
            // values just chosen. Without this line, the live options would fall back to those
            // from entry right after SaveSettings.
            if (options) m_currentSettings = Json::Write(*options);
            if (GameManager* manager = GameManager::Instance()) manager->SaveSettings();
            return Leave("exit");
        }
        return false;
    }
    // Lets a handler request an exit and report the press as handled in one return statement.
    bool Leave(std::string_view exit) {
        RequestExit(exit);
        return true;
    }

    // The options as JSON text, as they were on entry or at the last save; Exit restores from it.
    std::string m_currentSettings;
};

// Two ways lead out: Execute asks each time it runs whether the credits have finished, and a press
// of "exit" or "back" ends them early.
class SettingsAndSocial::state_Credits final : public HandleButtonsState<SettingsAndSocial> {
    STATE(state_Credits, HandleButtonsState<SettingsAndSocial>) { EXITS("exit"); }
    void Enter() override {
        if (SettingsAndSocial* menu = Owner().Get(); menu && menu->m_credits) {
            menu->m_credits->Show();
            // Two members share this name: the owner's m_credits is the fade panel, the state's is
            // the Credits component on the same object. If the object has no such component,
            // Execute never requests the exit and the buttons are the way out.
            m_credits = menu->m_credits->GetGameObject().GetComponent<Credits>();
            if (m_credits) m_credits->Initialise();
        }
        HandleButtonsState::Enter();
    }
    void Execute() override {
        if (m_credits && m_credits->Finished()) RequestExit("exit");
    }
    void Exit() override {
        if (Owner() && Owner()->m_credits) Owner()->m_credits->Hide();
        HandleButtonsState::Exit();
    }
    // The credits take every click, so nothing below them hears one while they run.
    bool HandleButton(std::string_view name, ButtonHandler&) override {
        if (IsExitOrBack(name)) RequestExit("exit");
        return true;
    }

    Ref<Credits> m_credits;
};

// Names other than exit and back return false here, unlike in the credits, which take every press.
class SettingsAndSocial::state_StatsFlow final : public HandleButtonsState<SettingsAndSocial> {
    STATE(state_StatsFlow, HandleButtonsState<SettingsAndSocial>) { EXITS("exit"); }
    void Enter() override {
        if (Owner() && Owner()->m_stats) Owner()->m_stats->Show();
        HandleButtonsState::Enter();
    }
    void Exit() override {
        if (Owner() && Owner()->m_stats) Owner()->m_stats->Hide();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler&) override {
        if (!IsButton(name, "exit") && !IsButton(name, "back")) return false;
        RequestExit("exit");
        return true;
    }
};

class SettingsAndSocial::state_languageSelect final : public HandleButtonsState<SettingsAndSocial> {
    STATE(state_languageSelect, HandleButtonsState<SettingsAndSocial>) { EXITS("exit"); }
    void Enter() override {
        HandleButtonsState::Enter();
        SettingsAndSocial* menu = Owner().Get();
        if (!menu || !menu->m_languagePanel) return;
        m_languageSelect = menu->m_languagePanel->GetGameObject().GetComponent<LanguageSelect>();
        // The buttons are made on each entry, before the panel is shown, so the panel does not
        // start to appear without them.
        if (m_languageSelect) m_languageSelect->CreateButtons();
        menu->m_languagePanel->Show();
    }
    void Exit() override {
        HandleButtonsState::Exit();
        if (Owner() && Owner()->m_languagePanel) Owner()->m_languagePanel->Hide();
    }
    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        // The language buttons share one name, so the pressed one is told apart by its object.
        // Choosing a language keeps the picker open; only exit or back leaves it.
        if (IsButton(name, "language")) {
            if (m_languageSelect) m_languageSelect->SetSelected(&button.GetGameObject());
            return true;
        }
        if (!IsButton(name, "exit") && !IsButton(name, "back")) return false;
        RequestExit("exit");
        return true;
    }

    Ref<LanguageSelect> m_languageSelect;
};

// Asks for the analytics choice in a dialog with two buttons. Either answer sets the option and
// leaves; "back" leaves with the option unchanged and nothing reported.
class SettingsAndSocial::state_SetAnalytics final : public HandleButtonsState<SettingsAndSocial> {
    STATE(state_SetAnalytics, HandleButtonsState<SettingsAndSocial>) { EXITS("exit"); }
    void Enter() override {
        HandleButtonsState::Enter();
        if (BaseDialogs::Instance())
            BaseDialogs::ShowSimple(SimpleDialogType::Center, Characters::HarbourMaster, "frontend", "id_analytics",
                                    "id_analytics_desc", {"id_go_ahead:social", "id_no_thanks:social"});
    }
    void Exit() override {
        BaseDialogs::HideSimple();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler&) override {
        UIOptionsDataStore* options = Owner() ? Owner()->m_options.Get() : nullptr;
        // The first button goes ahead with the opt-out, as the dialog's wording has it.
        if (IsButton(name, "button0")) {
            // The option is stored as an opt-out, so true here goes with the report "off", and
            // false below goes with "on".
            if (options) options->SetAnalyticsDisabled(true);
            ReportOption("analytics", "off");
        } else if (IsButton(name, "button1")) {
            if (options) options->SetAnalyticsDisabled(false);
            ReportOption("analytics", "on");
        } else if (!IsButton(name, "back")) {
            return false;
        }
        // Shared by both answers and "back". Nothing is saved here: the new value is only in the
        // live options, where the menu picks it up in its next copy.
        RequestExit("exit");
        return true;
    }
};

// The repair is granted on entry, before the dialog opens, so the dialog only tells the player
// about it. Closing it with the button or with "back" makes no difference to the reward.
class SettingsAndSocial::state_RewardFreeRepair final : public HandleButtonsState<SettingsAndSocial> {
    STATE(state_RewardFreeRepair, HandleButtonsState<SettingsAndSocial>) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        HandleButtonsState::Enter();
        GameManager* manager = GameManager::Instance();
        // Without a game manager there is nothing to repair, so the state leaves from Enter
        // without a dialog.
        if (!manager) {
            RequestExit("exit");
            return;
        }
        manager->FreeSailsRepair();
        if (BaseDialogs::Instance())
            BaseDialogs::ShowSimple("Store", "id_advertisement", "id_advert_success_repair", {"id_continue"});
    }
    void Exit() override {
        HandleButtonsState::Exit();
        BaseDialogs::HideSimple();
    }
    bool HandleButton(std::string_view name, ButtonHandler&) override {
        if (!IsButton(name, "button0") && !IsButton(name, "back")) return false;
        RequestExit("exit");
        return true;
    }
};

void SettingsAndSocial::Enter() {
    // Hidden without a fade, so no side panel is seen until its state shows it. The main panel is
    // not in this list; its own states show and hide it.
    for (const Ref<FadeController>& panel : {m_stats, m_languagePanel, m_credits, m_freeStuff})
        if (panel) panel->HideImmediate();
    if (!m_options) return;
    std::string identity;
    if (const Kestrune::Authentication* authentication = Kestrune::Authentication::Instance())
        if (authentication->Credentials()) identity = authentication->Credentials()->GetCachedIdentityId();
    // Also called when there is no Authentication or it has no credentials: the options then get
    // an empty identity instead of keeping an earlier one.
    m_options->SetIdentity(identity);
}

// Looks in three places: the view already held, then a component on this object, then a new one
// added to it. The reference returned is kept in m_webView for later calls.
Services::WebView& SettingsAndSocial::WebView() {
    if (!m_webView) {
        m_webView = GetGameObject().GetComponent<Services::WebView>();
        if (!m_webView) m_webView = &GetGameObject().AddComponent<Services::WebView>();
    }
    return *m_webView;
}

void SettingsAndSocial::SetWebView(Services::WebView* view) {
    // The comparison keeps a view from being destroyed when it is set again. Passing null destroys
    // the held view and leaves none.
    if (m_webView && m_webView.Get() != view) Destroy(m_webView.Get());
    m_webView = view;
}
