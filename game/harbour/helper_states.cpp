#include "game/harbour/helper_states.h"

#include "engine/assets/asset_release.h"
#include "engine/audio/audio.h"
#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/reflection/reflect.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_texture.h"
#include "framework/core/states/state_def.h"
#include "framework/core/time_manager.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "framework/ui/dialogs/dialog_animator.h"
#include "framework/ui/dialogs/simple_dialog_object.h"
#include "framework/ui/dialogs/ui_simple_dialog_data_store.h"
#include "framework/ui/faders/item_controller.h"
#include "framework/ui/game_extension_methods.h"
#include "game/battle/picture_maker.h"
#include "game/battle/render_screen.h"
#include "game/battle/the_game.h"
#include "game/campaign/journey_manager.h"
#include "game/campaign/level_quest.h"
#include "game/harbour/advertising_manager.h"
#include "game/reporting/game_analytics.h"

REFLECT(HelperStates, StateBehaviour) {}

namespace {

WorldLocal<Ref<Texture>> s_shareImage;

}  // namespace

Texture* HelperStates::ShareImage() { return *s_shareImage; }

Kestrune::IFadeController* HelperStates::GetFadeController(const StateRef* stateRef, std::string_view name) {
    for (const StateRef* node = stateRef; node; node = node->Parent()) {
        auto* fader = dynamic_cast<Kestrune::IFadeController*>(node->state());
        if (fader && (name.empty() || fader->name() == name)) return fader;
    }
    return nullptr;
}

namespace {

/// The node's value for the key, empty when it has none.
std::string NodeValue(const PlainState& state, std::string_view key) {
    const Ref<StateRef> node = state.stateReference();
    return node ? node->GetValue(key).value_or("") : "";
}

}  // namespace

/// Sets the volume of the music and of everything else from "volume", read the same in every language. An empty or
/// malformed one changes nothing. It stays until the graph leaves it.
class HelperStates::state_AudioFade final : public State<HelperStates> {
    STATE(state_AudioFade) {
        EXITS();
        DATA_KEYS("volume");
    }
    void Enter() override {
        const std::optional<float> volume = ParseFloat(NodeValue(*this, "volume"));
        if (!volume) return;
        Audio::FadePlaylist(*volume, 0.5f);
        Audio::SetMasterVolume(*volume);
    }
};

/// Swallows every click, ahead of all but the highest listeners, while it is active.
class HelperStates::state_BlockButtons final : public HandleButtonsState<HelperStates>, public IButtonHandlerPriority {
    STATE(state_BlockButtons, HandleButtonsState<HelperStates>) { EXITS(); }

public:
    int Priority() const override { return ButtonHandler::Highest; }

private:
    bool HandleButton(std::string_view, ButtonHandler&) override { return true; }
};

/// Waits for a click on the button named by "button".
class HelperStates::state_ButtonClickListener final : public State<HelperStates> {
    STATE(state_ButtonClickListener) { DATA_KEYS("button"); }
    void Enter() override { ButtonHandler::OnButtonClick->Add(this, &state_ButtonClickListener::HandleButton); }
    void Exit() override { ButtonHandler::OnButtonClick->Remove(this, &state_ButtonClickListener::HandleButton); }
    bool HandleButton(std::string_view name, ButtonHandler&) {
        if (!GameExtensionMethods::IsButton(name, NodeValue(*this, "button"))) return false;
        RequestExit("exit");
        return true;
    }
};

/// Leaves by the state of the node's quest. A level quest counts as active while the battle is played as a test.
class HelperStates::state_CheckQuestState final : public State<HelperStates> {
    STATE(state_CheckQuestState) {
        EXITS("complete", "active", "inactive", "error");
        DATA_OBJECT(Quest);
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        Quest* quest = stateReference() ? stateReference()->DataObject<Quest>() : nullptr;
        if (!quest) return RequestExit("error");
        const QuestState state = quest->State();
        const TheGame* game = TheGame::Instance();
        if (Cast<LevelQuest>(quest) && game && game->TestMode()) return RequestExit("active");
        switch (state) {
            case QuestState::Complete: return RequestExit("complete");
            case QuestState::Active: return RequestExit("active");
            case QuestState::Inactive: return RequestExit("inactive");
        }
        RequestExit("error");
    }
};

/// Completes the node's quest, when it has one, and leaves.
class HelperStates::state_CompleteQuest final : public State<HelperStates> {
    STATE(state_CompleteQuest) {
        DATA_OBJECT(Quest);
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        if (Quest* quest = stateReference() ? stateReference()->DataObject<Quest>() : nullptr)
            QuestManager::Instance().CompleteQuest(*quest);
        RequestExit("exit");
    }
};

/// Leaves once the pointer is let go, so that a press that opened a screen does not also work in it.
class HelperStates::state_DebounceButtons final : public State<HelperStates> {
    STATE(state_DebounceButtons) {}
    void Execute() override {
        if (!Input::PointerHeld() && Input::TouchCount() == 0) RequestExit("exit");
    }
};

/// Leaves by the exit whose place among its exits is that of the entry by which its parent was entered among the
/// parent's entries; by its first exit when it has too few.
class HelperStates::state_ExitPassThru final : public State<HelperStates> {
    STATE(state_ExitPassThru) { LEAVES_AT_ONCE(); }
    void Enter() override {
        const Ref<StateRef> node = stateReference();
        const StateRef* parent = node ? node->Parent() : nullptr;
        int ordinal = 0;
        if (parent && parent->StateDef()) {
            const std::vector<StatePoint>& points = parent->StateDef()->StatePoints();
            const int entry = std::min<int>(parent->EntryIndex(), CountOf(points));
            for (int i = 0; i < entry; ++i) ordinal += points[i].IsEntry() ? 1 : 0;
        }
        RequestExit(node && ordinal < node->NumExitPoints() ? ordinal : 0);
    }
};

/// Shows, hides or at once hides the fader named by "parent_name" (the nearest when it is empty) among the node and
/// its parents, then leaves; it leaves also without one.
template <void (Kestrune::IFadeController::*Operation)()>
class FaderState : public State<HelperStates> {
    void Enter() override {
        if (Kestrune::IFadeController* fader =
                HelperStates::GetFadeController(stateReference().Get(), NodeValue(*this, "parent_name")))
            (fader->*Operation)();
        RequestExit("exit");
    }
};

class HelperStates::state_Show final : public FaderState<&Kestrune::IFadeController::Show> {
    STATE(state_Show) { LEAVES_AT_ONCE(); }
};

class HelperStates::state_Hide final : public FaderState<&Kestrune::IFadeController::Hide> {
    STATE(state_Hide) { LEAVES_AT_ONCE(); }
};

class HelperStates::state_HideImmediate final : public FaderState<&Kestrune::IFadeController::HideImmediate> {
    STATE(state_HideImmediate) { LEAVES_AT_ONCE(); }
};

/// Tells the player that the money falls short, in the voice of whoever is at hand where they are.
class HelperStates::state_NotEnoughCurrencyDialog final : public HandleButtonsState<HelperStates> {
    STATE(state_NotEnoughCurrencyDialog, HandleButtonsState<HelperStates>) {}
    void Enter() override {
        HandleButtonsState::Enter();
        DialogAnimator::ShowBackground();
        const bool harbour =
            JourneyManager::Instance() && JourneyManager::Instance()->CurrentLocation() == JourneyLocation::Harbour;
        BaseDialogs::SimpleDialogData().SetCharacter(harbour ? Characters::HarbourMaster : Characters::Quartermaster);
        BaseDialogs::ShowSimple("Store", "id_not_enough_funds_title", "id_not_enough_funds_content", {"id_continue"});
    }
    void Exit() override {
        DialogAnimator::HideBackground();
        BaseDialogs::HideSimple();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        if (!GameExtensionMethods::IsButton(name, "button0")) return HandleButtonsState::HandleButton(name, button);
        RequestExit("exit");
        return true;
    }
};

class HelperStates::state_Quit final : public State<HelperStates> {
    STATE(state_Quit) { EXITS(); }
    void Enter() override { Application::Quit(); }
};

/// Frees the pictures, fonts and sounds that nothing refers to any more, such as those of a level just taken away, and
/// gives their memory back; it leaves once they have gone.
class HelperStates::state_ReleaseUnusedResources final : public State<HelperStates> {
    STATE(state_ReleaseUnusedResources) {}
    void Enter() override { m_op = ReleaseUnusedAssetsAsync(); }
    void Execute() override {
        // Without a release under way it has left already.
        if (!m_op || !m_op->IsDone()) return;
        CollectFreedMemory();
        RequestExit("exit");
    }
    void Exit() override { m_op = nullptr; }

    std::shared_ptr<AsyncOperation> m_op;  ///< The release under way.
};

class HelperStates::state_StopAudio final : public State<HelperStates> {
    STATE(state_StopAudio) {}
    void Enter() override { Audio::StopAll(); }
    void Execute() override { RequestExit("exit"); }
};

/// Makes a picture of the game view, writes it to the data folder and offers it in the node's dialog. Without a game
/// view or a dialog there is nothing to offer, and it leaves at once.
class HelperStates::state_TakeScreenshot final : public HandleButtonsState<HelperStates> {
    STATE(state_TakeScreenshot, HandleButtonsState<HelperStates>) {
        EXITS("share", "exit");
        DATA_OBJECT(SimpleDialogObject);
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
                                            // A picture that comes after its state has left, or for an earlier
                                            // entry, is kept but not offered: no state would close its dialog.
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
        if (!WriteFile(file, **ShareImageRaw)) {
            Log::Warning("The share picture could not be written to {0}", file.string());
            return;
        }
        RemoveEarlierSharePictures(folder, file);
    }
    /// Only the latest picture is kept: each press of the button would otherwise leave one more for good.
    static void RemoveEarlierSharePictures(const std::filesystem::path& folder, const std::filesystem::path& latest) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (entry.path() == latest || !name.starts_with("skerrow_") || entry.path().extension() != ".png") continue;
            if (!std::filesystem::remove(entry.path(), error))
                Log::Warning("An earlier share picture could not be removed: {0}", entry.path().string());
        }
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
