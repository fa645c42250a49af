/*
 * Runs the start-up of the cloud save as small states, which mostly do their work in Enter and
 * request an exit by name at once. state_CreateDataSets has to run before state_LoadData and
 * state_StartSynchronize, which walk the owners it registers. state_StartSynchronize fills
 * m_pendingSync, the hub's handlers empty it as the answers come, and state_WaitForSynchronize
 * polls it each frame.
 */
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "framework/core/states/state.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "game/progress/authentication.h"
#include "services/social/social.h"

namespace Kestrune {

/// Goes on once the network is reachable; without one it says so until the network returns or the player dismisses
/// the dialog.
class Authentication::state_TestInternet final : public HandleButtonsState<Authentication> {
    STATE(state_TestInternet, HandleButtonsState<Authentication>) {
        EXITS("success", "failure");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        HandleButtonsState::Enter();
        if (Engine::Device::Current().networkReachable) {
            RequestExit("success");
            return;
        }
        // Without dialogs nothing is shown, but Execute still waits for the network.
        if (BaseDialogs::Instance())
            BaseDialogs::ShowSimple("Social", "id_error", "id_internet_not_reachable", {"id_continue"});
    }
    void Execute() override {
        if (Engine::Device::Current().networkReachable) RequestExit("success");
    }
    void Exit() override {
        BaseDialogs::HideSimple();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler&) override {
        // Other names are refused and the wait goes on.
        if (name != "button0" && name != "back") return false;
        RequestExit("failure");
        return true;
    }
};

class Authentication::state_LocalDeviceAuth final : public State<Authentication> {
    STATE(state_LocalDeviceAuth) { EXITS("success"); }
    // The identity is the credentials' own business.
    void Enter() override { RequestExit("success"); }
};

class Authentication::state_CreateDataSets final : public State<Authentication> {
    STATE(state_CreateDataSets) { EXITS("exit"); }
    void Enter() override {
        try {
            // A throw ends the walk over the owners: if the second of four fails to open, the
            // third and fourth are not opened either.
            Owner()->CreateDataSets();
        } catch (const std::exception& failure) {
            // The owners left without a dataset start afresh and are never saved or synchronised.
            Log::Error("Opening the saves failed: {0}", failure.what());
        }
        // Requested after a failure too, so that the game still starts.
        RequestExit("exit");
    }
};

class Authentication::state_LoadData final : public State<Authentication> {
    STATE(state_LoadData) { EXITS("exit"); }
    void Enter() override {
        for (const Ref<IDatasetProvider>& owner : std::vector(Owner()->m_datasets)) {
            if (owner) owner->LoadDataset();
        }
        // Only a save whose every record could be read becomes the last good copy.
        Services::SavesRead();
        RequestExit("exit");
    }
};

class Authentication::state_StartSynchronize final : public State<Authentication> {
    STATE(state_StartSynchronize) { EXITS("exit"); }
    void Enter() override {
        if (Services::FB().IsLoggedIn()) AddFacebookTokenToCognito();
        Authentication& owner = *Owner();
        // Drops owners still listed from an earlier wait that timed out.
        owner.m_pendingSync.clear();
        for (const Ref<IDatasetProvider>& provider : std::vector(owner.m_datasets)) {
            Services::Dataset* dataset = provider ? provider->Dataset() : nullptr;
            // An owner without a dataset would never answer, and the wait would run to its full 30
            // s.
            if (!dataset) continue;
            // Handlers and list entry come before the call: an answer given during
            // SynchronizeAsync would otherwise find nothing to remove, and the owner would stay
            // pending.
            dataset->OnSyncSuccess.Add(&owner, &Authentication::HandleSyncSuccess);
            dataset->OnSyncFailure.Add(&owner, &Authentication::HandleSyncFailure);
            owner.m_pendingSync.push_back(provider);
            dataset->SynchronizeAsync();
        }
        RequestExit("exit");
    }
};

class Authentication::state_Synchronize final : public State<Authentication> {
    STATE(state_Synchronize) { EXITS("exit"); }
    void Enter() override {
        Authentication::Sync();
        RequestExit("exit");
    }
};

/// Waits for the start-up synchronisation, at most 30 s: the game goes on with its local saves.
class Authentication::state_WaitForSynchronize final : public State<Authentication> {
    STATE(state_WaitForSynchronize) { EXITS("exit"); }
    void Enter() override { m_timer = 0; }
    void Execute() override {
        // Unscaled, so that a slowed or paused game clock does not stretch the limit.
        m_timer += Time::UnscaledDeltaTime();
        // Checked before the limit, so a last answer in the frame that reaches 30 s leaves without
        // the warning. With no datasets the list is empty and the first Execute leaves.
        if (Owner()->m_pendingSync.empty()) {
            RequestExit("exit");
        } else if (m_timer >= 30) {
            Log::Warning("AMAZON SYNC TIMEOUT");
            RequestExit("exit");
        }
    }

    float m_timer = 0;  ///< Seconds spent waiting.
};

class Authentication::state_WriteTestData final : public State<Authentication> {
    STATE(state_WriteTestData) { EXITS("exit"); }
    void Enter() override { RequestExit("exit"); }
};

}  // namespace Kestrune
