#pragma once

#include <memory>
#include <vector>

#include "framework/core/states/state_behaviour.h"
#include "game/progress/dataset_provider.h"

namespace Kestrune {

/// The hub of the player's cloud save: the identity, the sync manager through which every save owner opens its
/// dataset, and the registered owners, each of which it writes in the frame after it marked itself dirty.
class Authentication final : public StateBehaviour {
public:
    /// None before it wakes.
    static Authentication* Instance();
    /// The instance's; made by the first `CreateDataSets`.
    static const Services::CognitoSyncManager& SyncManager();
    /// Synchronises every registered dataset; the owners apply the results when they come.
    static void Sync();

    const std::shared_ptr<Services::CognitoAWSCredentials>& Credentials() const { return m_credentials; }
    const std::vector<Ref<IDatasetProvider>>& Owners() const { return m_datasets; }

    void Enter() override;
    /// Writes each owner that is dirty, once however often it was marked.
    void Execute() override;
    /// Registers the save owners that exist, in their fixed order, and opens their datasets.
    void CreateDataSets();
    /// Deletes every registered dataset, here and in the cloud, and unregisters the owners.
    void DeleteData();

private:
    REFLECTED(Authentication);
    void Awake() override;
    void OnDestroy() override;
    void HandleIdentityChanged(Services::CognitoAWSCredentials& sender, const Services::IdentityChangedArgs& args);

    std::string m_identityPoolId = "eu-west-1:5e3a61d2-8f04-4c7b-9a1e-2b6d0c9f7e31";
    std::shared_ptr<Services::CognitoAWSCredentials> m_credentials;
    std::optional<Services::CognitoSyncManager> m_syncManager;
    std::vector<Ref<IDatasetProvider>> m_datasets;  ///< In registration order.
};

}  // namespace Kestrune
