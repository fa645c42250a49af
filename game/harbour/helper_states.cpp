#include "game/harbour/helper_states.h"

#include "engine/device/device.h"
#include "engine/reflection/reflect.h"
#include "framework/core/time_manager.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "framework/ui/game_extension_methods.h"
#include "game/harbour/advertising_manager.h"

REFLECT(HelperStates, StateBehaviour) {}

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
