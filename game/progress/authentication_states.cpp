#include "engine/base/log.h"
#include "framework/core/states/state.h"
#include "game/progress/authentication.h"

namespace Kestrune {

class Authentication::state_LocalDeviceAuth final : public State<Authentication> {
    STATE(state_LocalDeviceAuth) { EXITS("success"); }
    // The identity is the credentials' own business.
    void Enter() override { RequestExit("success"); }
};

class Authentication::state_CreateDataSets final : public State<Authentication> {
    STATE(state_CreateDataSets) { EXITS("exit"); }
    void Enter() override {
        try {
            Owner()->CreateDataSets();
        } catch (const std::exception& failure) {
            // The owners left without a dataset start afresh and are never saved or synchronised.
            Log::Error("Opening the saves failed: {0}", failure.what());
        }
        RequestExit("exit");
    }
};

class Authentication::state_LoadData final : public State<Authentication> {
    STATE(state_LoadData) { EXITS("exit"); }
    void Enter() override {
        for (const Ref<IDatasetProvider>& owner : std::vector(Owner()->m_datasets)) {
            if (owner) owner->LoadDataset();
        }
        RequestExit("exit");
    }
};

class Authentication::state_StartSynchronize final : public State<Authentication> {
    STATE(state_StartSynchronize) { EXITS("exit"); }
    void Enter() override {
        Authentication& owner = *Owner();
        owner.m_pendingSync.clear();
        for (const Ref<IDatasetProvider>& provider : std::vector(owner.m_datasets)) {
            Services::Dataset* dataset = provider ? provider->Dataset() : nullptr;
            if (!dataset) continue;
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
        m_timer += Time::UnscaledDeltaTime();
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
