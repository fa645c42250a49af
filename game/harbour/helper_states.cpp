#include "game/harbour/helper_states.h"

#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/device/device.h"
#include "engine/reflection/reflect.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_texture.h"
#include "framework/core/time_manager.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "framework/ui/dialogs/dialog_animator.h"
#include "framework/ui/dialogs/simple_dialog_object.h"
#include "framework/ui/game_extension_methods.h"
#include "game/battle/picture_maker.h"
#include "game/battle/render_screen.h"
#include "game/harbour/advertising_manager.h"
#include "game/reporting/game_analytics.h"

REFLECT(HelperStates, StateBehaviour) {}

namespace {

WorldLocal<Ref<Texture>> s_shareImage;

}  // namespace

Texture* HelperStates::ShareImage() { return *s_shareImage; }

/// Makes a picture of the game view, writes it to the data folder and offers it in the node's dialog. Without a game
/// view or a dialog there is nothing to offer, and it leaves at once.
class HelperStates::state_TakeScreenshot final : public HandleButtonsState<HelperStates> {
    STATE(state_TakeScreenshot, HandleButtonsState<HelperStates>) {
        EXITS("share", "exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        HandleButtonsState::Enter();
        ++m_entry;
        m_raised = false;
        m_shareImageDialog = stateReference() ? stateReference()->DataObject<SimpleDialogObject>() : nullptr;
        if (Texture* previous = *s_shareImage) DestroyAsset(previous);
        *s_shareImage = nullptr;
        RenderTexture* view = RenderScreen::Active();
        if (!view || !m_shareImageDialog) {
            Log::Info("No share picture: {0}", view ? "the state has no dialog" : "there is no game view");
            RequestExit("exit");
            return;
        }
        PictureMaker::Instance().Create(*view, ShareImageHeight,
                                        [self = Ref<state_TakeScreenshot>(this), entry = m_entry](Texture& picture) {
                                            *s_shareImage = &picture;
                                            if (self && entry == self->m_entry && self->m_active) self->Offer(picture);
                                        });
        m_active = true;
    }
    void Offer(Texture& picture) {
        if (!m_shareImageDialog) return;
        m_shareImageDialog->raw_image = &picture;
        DialogAnimator::ShowBackground();
        m_raised = true;
        if (BaseDialogs::Instance()) BaseDialogs::ShowSimple(*m_shareImageDialog);
        *ShareImageRaw = picture.Pixels().ToPng();
        *ShareImageName = Format("skerrow_{0}.png", GameAnalytics::UnixTimestamp());
        const std::filesystem::path& folder = Application::DataFolder();
        if (folder.empty()) return;
        const std::filesystem::path file = folder / *ShareImageName;
        if (!WriteFile(file, **ShareImageRaw))
            Log::Warning("The share picture could not be written to {0}", file.string());
    }
    void Exit() override {
        m_active = false;
        if (m_raised) DialogAnimator::HideBackground();
        m_raised = false;
        BaseDialogs::HideSimple();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler&) override {
        if (GameExtensionMethods::IsButton(name, "button0")) {
            RequestExit("share");
        } else if (GameExtensionMethods::IsButton(name, "button1") || GameExtensionMethods::IsButton(name, "back")) {
            *ShareImageRaw = std::nullopt;
            RequestExit("exit");
        }
        return true;
    }

    Ref<SimpleDialogObject> m_shareImageDialog;
    bool m_raised = false;  ///< Whether this entry raised the dialog background.
    bool m_active = false;
    int m_entry = 0;  ///< A picture that arrives after its entry has left is kept, but offered no more.
};

class HelperStates::state_CableTie final : public State<HelperStates> {
    STATE(state_CableTie) { LEAVES_AT_ONCE(); }
    void Enter() override { RequestExit("exit"); }
};

class HelperStates::state_Quit final : public State<HelperStates> {
    STATE(state_Quit) { EXITS(); }
    void Enter() override { Application::Quit(); }
};

/// Leaves once "duration" seconds of scaled time have passed, so it stands still while the game is paused. A missing
/// or malformed duration is 0; the number is read the same in every language.
class HelperStates::state_Timer final : public State<HelperStates> {
    STATE(state_Timer) { DATA_KEYS("duration"); }
    void Enter() override {
        const std::optional<std::string> duration = stateReference() ? stateReference()->GetValue("duration") : "";
        m_timer = ParseFloat(duration.value_or("")).value_or(0);
    }
    void Execute() override {
        m_timer -= Time::DeltaTime();
        if (m_timer < 0) RequestExit("exit");
    }

    float m_timer = 0;
};

/// Shows one rewarded advert for the node's "context". The waits run on real time, so that they also end in a paused
/// battle or behind a shop that stopped the game.
class HelperStates::state_WatchAdvert final : public HandleButtonsState<HelperStates> {
    STATE(state_WatchAdvert, HandleButtonsState<HelperStates>) {
        EXITS("failed", "skipped", "success", "timeout");
        DATA_KEYS("context");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        const std::string context = stateReference() ? stateReference()->GetValue("context").value_or("") : "";
        HandleButtonsState::Enter();
        AdvertisingManager& adverts = AdvertisingManager::Instance();
        m_showAdvert = false;
        if (!Engine::Device::Current().networkReachable) {
            if (BaseDialogs::Instance())
                BaseDialogs::ShowSimple("Store", "id_error", "id_internet_not_reachable", {"id_continue"});
        } else if (!adverts.isInitialised() || !adverts.AdvertAllowed()) {
            RequestExit("failed");
            return;
        } else {
            m_showAdvert = true;
            adverts.SetContext(context.empty() ? "unknown" : context);
            m_timeout = 0;
            m_advertTriggered = false;
        }
        adverts.OnAdvertResult.Add(this, &state_WatchAdvert::HandleResult);
    }
    void Execute() override {
        if (!m_showAdvert) return;
        m_timeout += TimeManager::deltaTime();
        AdvertisingManager& adverts = AdvertisingManager::Instance();
        if (!m_advertTriggered && adverts.Ready()) {
            m_advertTriggered = true;
            adverts.ShowRewardAdvert();
        } else if (m_timeout > (m_advertTriggered ? ResultTimeout : ReadyTimeout)) {
            RequestExit("timeout");
        }
    }
    void Exit() override {
        HandleButtonsState::Exit();
        if (AdvertisingManager::Available()) AdvertisingManager::Instance().OnAdvertResult.RemoveAll(this);
        if (!m_showAdvert) BaseDialogs::HideSimple();
    }
    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        // The continue button of the no-network dialog.
        if (GameExtensionMethods::IsButton(name, "button0")) RequestExit("failed");
        return HandleButtonsState::HandleButton(name, button);
    }
    void HandleResult(Services::AdvertResult result) {
        switch (result) {
            case Services::AdvertResult::Failed: RequestExit("failed"); break;
            case Services::AdvertResult::Skipped: RequestExit("skipped"); break;
            case Services::AdvertResult::Finished: RequestExit("success"); break;
        }
    }

    float m_timeout = 0;
    bool m_advertTriggered = false;
    bool m_showAdvert = false;
};
