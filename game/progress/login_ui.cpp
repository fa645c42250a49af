/*
 * Runs the login screen as states that show a panel or a dialog and turn button presses into named
 * exits. The choice state shows the owner's panel on entry, hides it on exit, and works without
 * one. The info and the skip warning put up a "Social" dialog instead, with one button and two
 * buttons respectively.
 */
#include "game/progress/login_ui.h"

#include "engine/reflection/reflect.h"
#include "framework/core/states/state.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "framework/ui/dialogs/yes_no_dialog_state.h"
#include "framework/ui/game_extension_methods.h"

REFLECT(LoginUI, StateBehaviour) { FIELD(m_loginPanel); }

void LoginUI::Enter() {
    StateBehaviour::Enter();
    if (m_loginPanel) m_loginPanel->Show();
}

class LoginUI::state_chooseLoginProvider final : public HandleButtonsState<LoginUI> {
    STATE(state_chooseLoginProvider) { EXITS("facebook", "google", "skip"); }

    void Enter() override {
        HandleButtonsState::Enter();
        if (FadeController* panel = Owner()->m_loginPanel) panel->Show();
    }
    void Exit() override {
        HandleButtonsState::Exit();
        if (FadeController* panel = Owner()->m_loginPanel) panel->Hide();
    }
    // Looks the pressed button up in a table of button and exit; the exit names have to match
    // those in EXITS. False leaves any other button unhandled.
    bool HandleButton(std::string_view name, ButtonHandler&) override {
        for (const auto& [button, exit] : {std::pair{"facebook_login", "facebook"}, std::pair{"google_login", "google"},
                                           std::pair{"skip_login", "skip"}}) {
            if (!GameExtensionMethods::IsButton(name, button)) continue;
            RequestExit(exit);
            return true;
        }
        return false;
    }
};

class LoginUI::state_loginInfo final : public HandleButtonsState<LoginUI> {
    STATE(state_loginInfo) { EXITS("exit"); }

    void Enter() override {
        HandleButtonsState::Enter();
        BaseDialogs::ShowSimple("Social", "", "id_social_later", {"id_ok"});
    }
    void Exit() override {
        BaseDialogs::HideSimple();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler&) override {
        if (!GameExtensionMethods::IsButton(name, "button0")) return false;
        RequestExit("exit");
        return true;
    }
};

class LoginUI::state_skipLoginWarning final : public YesNoDialogState<LoginUI> {
    STATE(state_skipLoginWarning) { EXITS("yes", "no"); }

    void Enter() override {
        // Calls HandleButtonsState directly, so an Enter of YesNoDialogState would not run;
        // handling the answers is left to the base class.
        HandleButtonsState::Enter();
        BaseDialogs::ShowSimple("Social", "", "id_social_warning", {"id_yes", "id_no"});
    }
};
