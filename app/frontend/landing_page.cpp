/*
 * Runs the title page as three states. Two of them fade the play button in or out and leave at
 * once; the third shows the panel and waits for a button. The play button has its own fader, so
 * showing or hiding the panel does not call on it.
 */
#include "app/frontend/landing_page.h"

#include "engine/device/device.h"
#include "engine/reflection/reflect.h"
#include "framework/core/game_object_groups.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "game/campaign/journey_manager.h"

REFLECT(LandingPage, StateBehaviour) {
    FIELD(m_panel);
    FIELD(m_playButton);
    FIELD(m_settingsButton);
    FIELD(m_moreGamesUrl);
    FIELD(m_moreGamesButton);
}

REFLECT(StartButton, StateBehaviour) {}

using GameExtensionMethods::IsButton;

class LandingPage::state_ShowPlayButton final : public State<LandingPage> {
    STATE(state_ShowPlayButton) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        if (Owner() && Owner()->m_playButton) Owner()->m_playButton->Show();
        RequestExit("exit");
    }
};

class LandingPage::state_HidePlayButton final : public State<LandingPage> {
    STATE(state_HidePlayButton) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        if (Owner() && Owner()->m_playButton) Owner()->m_playButton->Hide();
        RequestExit("exit");
    }
};

class LandingPage::state_WaitForButtonThru final : public HandleButtonsState<LandingPage> {
    STATE(state_WaitForButtonThru, HandleButtonsState<LandingPage>) {
        // Each name passed to Leave below has to be in this list.
        EXITS("exit", "settings", "leaderboards", "achievements", "sign_out", "connect", "back");
    }
    void Enter() override {
        if (LandingPage* page = Owner().Get()) {
            if (page->m_panel) page->m_panel->Show();
            if (page->m_moreGamesButton) page->m_moreGamesButton->SetActive(!page->m_moreGamesUrl.empty());
            if (page->m_settingsButton) {
                GameObject& button = page->m_settingsButton->GetGameObject();
                // Changes only the button's look; whether it is visible at all is decided below.
                if (auto* groups = button.GetComponent<GameObjectGroups>()) groups->SetCurrentGroupName("google");
                const JourneyManager* journey = JourneyManager::Instance();
                // The settings button appears only while the journey is at the harbour, and is
                // hidden when there is no journey manager.
                const bool harbour = journey && journey->CurrentLocation() == JourneyLocation::Harbour;
                button.SetActive(harbour);
            }
        }
        HandleButtonsState::Enter();
    }
    void Exit() override {
        if (Owner() && Owner()->m_panel) Owner()->m_panel->Hide();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler&) override {
        if (IsButton(name, "big_play_button")) return Leave("exit");
        // These buttons and their exits share a name, so one string serves for both the test and
        // the exit.
        for (std::string_view exit : {"settings", "leaderboards", "achievements", "sign_out"})
            if (IsButton(name, exit)) return Leave(exit);
        // Opens the page outside the game and stays in this state. The press counts as handled
        // even when no address is set.
        if (IsButton(name, "more_games")) {
            if (Owner() && !Owner()->m_moreGamesUrl.empty()) Device::Current().OpenAddress(Owner()->m_moreGamesUrl);
            return true;
        }
        if (IsButton(name, "connect")) return Leave("connect");
        if (IsButton(name, "back")) return Leave("back");
        return false;
    }
    // Requests the exit and returns true, so HandleButton can leave and report the press as
    // handled in one statement.
    bool Leave(std::string_view exit) {
        RequestExit(exit);
        return true;
    }
};
