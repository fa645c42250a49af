/*
 * Runs the player's dealings with Facebook as states of Authentication: login, logout, reward,
 * invitations and sharing a picture. A state starts its work on entry and requests a named exit
 * when it is done. Where the service answers later, the state derives from Waiting and wraps its
 * callbacks in Answer, so Waiting::Enter has to run before the first request. The login itself is
 * kept by the service, which the states ask again rather than storing a copy.
 */
#include "framework/core/states/state.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "framework/ui/dialogs/dialog_animator.h"
#include "framework/ui/dialogs/yes_no_dialog_state.h"
#include "framework/ui/game_extension_methods.h"
#include "game/harbour/helper_states.h"
#include "game/items/economy_data.h"
#include "game/progress/authentication.h"
#include "game/progress/data_access.h"
#include "game/progress/game_manager.h"
#include "game/reporting/analytic_manager.h"

namespace Kestrune {

namespace {

Services::ISocial& Social() { return Services::FB(); }

/// The options store shows whether the player is logged in.
void ShowLoggedIn() {
    if (UIOptionsDataStore* options = DataAccess::OptionsData()) options->SetLoggedIn(Social().IsLoggedIn());
}

/// The picture that invitations show.
constexpr std::string_view c_invitePicture = "https://skerrow.example/invite.png";

// Having no token counts as lacking the permission, so Publish asks for a login in that case too.
bool HasPublishPermission() {
    const auto token = Social().CurrentAccessToken();
    return token && std::ranges::find(token->Permissions, "publish_actions") != token->Permissions.end();
}

/// A state whose service answers on a later frame: an answer counts only while the entry that asked is the current
/// one, since an exit requested by a state that has left would be taken for an entry of its parent.
template <class Base>
class Waiting : public Base {
protected:
    void Enter() override {
        // Counted up before anything is asked, so that answers to earlier entries no longer match.
        // A request made in entry 1 and answered during entry 2 is dropped, although the state is
        // active again.
        ++m_entry;
        m_active = true;
        Base::Enter();
    }
    void Exit() override {
        // Cleared before the base class leaves, so that an answer arriving during its exit is
        // already ignored.
        m_active = false;
        Base::Exit();
    }
    /// Wraps a callback of the service so that it runs only for this entry.
    Services::ISocial::Callback Answer(std::function<void(const Services::SocialResult&)> handle) {
        // The entry number is copied when the callback is wrapped, not when it runs; wrapping
        // before Waiting::Enter would tie the answer to the previous entry. The reference is
        // tested first because the service may keep the callback longer than the state lives.
        return [self = Ref<Waiting>(this), entry = m_entry, handle = std::move(handle)](const auto& result) {
            if (self && self->m_active && self->m_entry == entry) handle(result);
        };
    }
    // The same guard for callbacks that carry no result, such as the one given to Init.
    std::function<void()> Answer(std::function<void()> handle) {
        return [self = Ref<Waiting>(this), entry = m_entry, handle = std::move(handle)] {
            if (self && self->m_active && self->m_entry == entry) handle();
        };
    }

private:
    int m_entry = 0;
    bool m_active = false;
};

}  // namespace

class Authentication::state_FacebookInit final : public Waiting<State<Authentication>> {
    STATE(state_FacebookInit) { LEAVES_AT_ONCE(); }

    void Enter() override {
        Waiting::Enter();
        // A service that is already initialised is not initialised again; both paths meet in
        // Initialised.
        if (Social().IsInitialized()) return Initialised();
        Social().Init(Answer([this] { Initialised(); }));
    }
    void Initialised() {
        ShowLoggedIn();
        // The service can turn out to be logged in as soon as it is initialised. Its token is then
        // added to the identity, while the exit is the same either way.
        if (Social().IsLoggedIn()) AddFacebookTokenToCognito();
        RequestExit("exit");
    }
};

// Only branches on the present login; it never starts one.
class Authentication::state_TestFacebookLoggedIn final : public State<Authentication> {
    STATE(state_TestFacebookLoggedIn) {
        EXITS("success", "failure");
        LEAVES_AT_ONCE();
    }
    void Enter() override { RequestExit(Social().IsLoggedIn() ? "success" : "failure"); }
};

class Authentication::state_FacebookAuth final : public Waiting<State<Authentication>> {
    STATE(state_FacebookAuth) {
        EXITS("success", "failure");
        LEAVES_AT_ONCE();
    }

    void Enter() override {
        Waiting::Enter();
        if (Social().IsLoggedIn()) {
            AddFacebookTokenToCognito();
            return RequestExit("success");
        }
        // The result is ignored and the login state decides, so a cancelled login and a failed one
        // both leave by "failure". The options store is refreshed in either case.
        Owner()->FacebookLogin(Answer([this](const Services::SocialResult&) {
            ShowLoggedIn();
            if (!Social().IsLoggedIn()) return RequestExit("failure");
            AddFacebookTokenToCognito();
            RequestExit("success");
        }));
    }
};

class Authentication::state_ApplyFacebookReward final : public State<Authentication> {
    STATE(state_ApplyFacebookReward) { LEAVES_AT_ONCE(); }

    void Enter() override {
        if (GameManager* manager = GameManager::Instance()) {
            // Redeemed only when there is a game manager to credit, and only once, so that the
            // award and the logged event carry the same amount.
            const int amount = EconomyData::RedeemFacebookReward();
            manager->AwardPrimary(amount);
            AnalyticManager::logEvent("social_event", {"event_type", "facebook", "gems_added", amount});
        }
        RequestExit("exit");
    }
};

class Authentication::state_FacebookLogout final : public State<Authentication> {
    STATE(state_FacebookLogout) { LEAVES_AT_ONCE(); }

    void Enter() override {
        // The login already added to the identity stays there.
        Social().LogOut();
        // Has to follow the logout, since it reads the login state back from the service.
        ShowLoggedIn();
        RequestExit("exit");
    }
};

// Requests no exit itself; it keeps the dialog background up from its entry to its exit.
class Authentication::state_FacebookInviteFlow final : public State<Authentication> {
    STATE(state_FacebookInviteFlow) { EXITS(); }

    void Enter() override { DialogAnimator::ShowBackground(); }
    void Exit() override { DialogAnimator::HideBackground(); }
};

class Authentication::state_FacebookInvite final : public Waiting<HandleButtonsState<Authentication>> {
    STATE(state_FacebookInvite) {
        EXITS("success", "cancelled", "error", "failure");
        LEAVES_AT_ONCE();
    }

    void Enter() override {
        Waiting::Enter();
        if (Social().IsLoggedIn()) return Invite();
        Owner()->FacebookLogin(Answer([this](const Services::SocialResult&) {
            // A login that did not succeed leaves by "failure", which keeps it apart from the
            // "error" of an invitation that went wrong.
            if (!Social().IsLoggedIn()) return RequestExit("failure");
            AddFacebookTokenToCognito();
            Invite();
        }));
    }
    void Invite() {
        Social().AppInvite(Owner()->AppUrl(), std::string(c_invitePicture),
                           Answer([this](const Services::SocialResult& result) {
                               // The order matters: an error outranks a cancellation, and an
                               // answer with neither still counts as "error" when its raw result
                               // is empty.
                               if (!result.Error.empty()) return RequestExit("error");
                               if (result.Cancelled) return RequestExit("cancelled");
                               RequestExit(result.RawResult.empty() ? "error" : "success");
                           }));
    }
};

class Authentication::state_FacebookOptions final : public HandleButtonsState<Authentication> {
    STATE(state_FacebookOptions) { EXITS("invite", "logout", "exit"); }

    void Enter() override {
        HandleButtonsState::Enter();
        BaseDialogs::ShowFacebookOptions();
    }
    void Exit() override {
        BaseDialogs::HideFacebookOptions();
        HandleButtonsState::Exit();
    }
    // Returns true only for the three buttons it knows; for others it returns false, to show that
    // it did not handle them.
    bool HandleButton(std::string_view name, ButtonHandler&) override {
        if (GameExtensionMethods::IsButton(name, "facebook_invite")) {
            RequestExit("invite");
        } else if (GameExtensionMethods::IsButton(name, "facebook_logout")) {
            Social().LogOut();
            ShowLoggedIn();
            RequestExit("logout");
        } else if (GameExtensionMethods::IsButton(name, "button_exit")) {
            RequestExit("exit");
        } else {
            return false;
        }
        return true;
    }
};

/// Asks a logged-out player to log in on the first entry of a run and on every tenth after it.
class Authentication::state_FacebookPrompt final : public YesNoDialogState<Authentication> {
    STATE(state_FacebookPrompt) {
        EXITS("yes", "no", "bypass");
        LEAVES_AT_ONCE();
    }

    void Enter() override {
        const int reminders = Owner()->m_facebookReminders;
        HandleButtonsState::Enter();
        ++Owner()->m_facebookReminders;
        // Tests the count from before this entry, so entries 1, 11 and 21 find 0, 10 and 20 and
        // may ask. Entries while logged in count as well: if entry 11 is bypassed for that reason,
        // the next chance is entry 21.
        if (reminders % 10 != 0 || Social().IsLoggedIn()) return RequestExit("bypass");
        BaseDialogs::ShowSimple("Social", "id_facebook", "id_facebook_prompt", {"id_go_ahead", "id_no_thanks"});
    }
};

/// Posts the picture to share, reads back where it went and shares a link to it. Every click waits meanwhile.
class Authentication::state_FacebookShareImage final : public Waiting<HandleButtonsState<Authentication>>,
                                                       public IButtonHandlerPriority {
    STATE(state_FacebookShareImage) {
        EXITS("exit", "failure");
        LEAVES_AT_ONCE();
    }

public:
    int Priority() const override { return ButtonHandler::Highest; }

private:
    void Enter() override {
        BaseDialogs::ShowSmallSpinner();
        DialogAnimator::ShowBackground();
        Waiting::Enter();
        // Reset on every entry, so that a later share may ask for the permission again. It must
        // come before Publish, which reads it.
        m_askedToPublish = false;
        Publish();
    }
    void Exit() override {
        BaseDialogs::HideSmallSpinner();
        DialogAnimator::HideBackground();
        *HelperStates::ShareImageRaw = std::nullopt;
        Waiting::Exit();
    }
    // Claims every button without acting on it; with the highest priority, this keeps clicks from
    // reaching other handlers while the picture is on its way.
    bool HandleButton(std::string_view, ButtonHandler&) override { return true; }

    // Runs once from Enter and again after a login. Without the permission, the first pass sets
    // the flag and asks; the second either posts the picture or, if the permission is still
    // missing, finds the flag set and fails.
    void Publish() {
        if (!HasPublishPermission()) {
            // A login that comes back without the permission and without an error is asked once only.
            if (std::exchange(m_askedToPublish, true)) return RequestExit("failure");
            Owner()->FacebookLoginAndPublish(Answer([this](const Services::SocialResult& result) {
                if (!result.Error.empty()) return RequestExit("failure");
                Publish();
            }));
            return;
        }
        Services::SocialForm form;
        // The exit clears the raw image, so it has to be set anew before each entry; when it is
        // absent, an empty file is sent.
        form.files["image"] = {*HelperStates::ShareImageName, HelperStates::ShareImageRaw->value_or("")};
        form.fields["no_story"] = "true";
        Social().API("me/photos?fields=source", Services::HttpMethod::Post,
                     Answer([this](const auto& result) { Posted(result); }), std::move(form));
    }
    void Posted(const Services::SocialResult& result) {
        const auto id = result.ResultDictionary.find("id");
        // From here on trouble ends in the plain "exit"; "failure" is kept for a permission that
        // was not obtained.
        if (!result.Error.empty() || id == result.ResultDictionary.end()) return RequestExit("exit");
        Social().API(PictureSourceQuery(id->second), Services::HttpMethod::Get,
                     Answer([this](const auto& picture) { Pictured(picture); }));
    }
    void Pictured(const Services::SocialResult& result) {
        const auto source = result.ResultDictionary.find("source");
        // An empty address counts as a missing one, so no link is shared without a picture.
        if (!result.Error.empty() || source == result.ResultDictionary.end() || source->second.empty()) {
            return RequestExit("exit");
        }
        // Whatever becomes of the link, shared, cancelled or failed, the state leaves the same
        // way.
        Social().ShareLink(Owner()->AppUrl(), "Skerrow", "One of My Fleet Ships", source->second,
                           Answer([this](const Services::SocialResult&) { RequestExit("exit"); }));
    }

    // Whether this entry has already asked for the permission to publish.
    bool m_askedToPublish = false;
};

}  // namespace Kestrune
