#pragma once

#include <memory>
#include <vector>

#include "framework/core/states/state_behaviour.h"
#include "game/progress/dataset_provider.h"
#include "services/social/social.h"

namespace Kestrune {

/// The hub of the player's cloud save: the identity, the sync manager through which every save owner opens its
/// dataset, and the registered owners, each of which it writes in the frame after it marked itself dirty.
class Authentication final : public StateBehaviour {
public:
    class state_TestInternet;
    class state_LocalDeviceAuth;
    class state_CreateDataSets;
    class state_LoadData;
    class state_StartSynchronize;
    class state_Synchronize;
    class state_WaitForSynchronize;
    class state_WriteTestData;
    class state_FacebookInit;
    class state_TestFacebookLoggedIn;
    class state_FacebookAuth;
    class state_ApplyFacebookReward;
    class state_FacebookLogout;
    class state_FacebookInviteFlow;
    class state_FacebookInvite;
    class state_FacebookOptions;
    class state_FacebookPrompt;
    class state_FacebookShareImage;

    /// None before it wakes.
    static Authentication* Instance();
    /// The instance's; made by the first `CreateDataSets`.
    static Services::CognitoSyncManager& SyncManager();
    /// Synchronises every registered dataset; the owners apply the results when they come. A social login goes to the
    /// identity first.
    static void Sync();
    /// Saves at once what each registered owner has changed, as every frame does; for a change made after this
    /// frame's saves, such as one made as the game closes.
    void SaveChangedDatasets();
    /// Adds the social login's current token to the identity. Call it only while logged in.
    static void AddFacebookTokenToCognito();

    /// The game's own address, which invitations and shares link to.
    const std::string& AppUrl() const { return m_appUrl; }
    /// How often the social prompt has been reached in this run.
    int FacebookReminders() const { return m_facebookReminders; }
    /// The request that reads back where a posted picture went. The id is one segment of its path, whatever it holds.
    static std::string PictureSourceQuery(std::string_view pictureId);
    /// Both return at once; the callback gets the login's result.
    void FacebookLogin(Services::ISocial::Callback callback);
    void FacebookLoginAndPublish(Services::ISocial::Callback callback);

    /// Opens the game's page in the store, when there is an instance.
    static void RateApp();
    /// Opens the game's page in the store.
    void Rate() const;
    const std::string& StoreUrl() const { return m_googleStoreUrl; }
    const std::string& GoogleUrl() const { return m_googleStoreUrl; }
    const std::string& AppleUrl() const { return m_appleStoreUrl; }
    const std::string& AmazonUrl() const { return m_amazonStoreUrl; }

    const std::shared_ptr<Services::CognitoAWSCredentials>& Credentials() const { return m_credentials; }
    const std::vector<Ref<IDatasetProvider>>& Owners() const { return m_datasets; }
    /// The owners whose start-up synchronisation has not answered yet.
    const std::vector<Ref<IDatasetProvider>>& PendingSync() const { return m_pendingSync; }

    void Enter() override;
    /// Writes each owner that is dirty, once however often it was marked.
    void Execute() override;
    /// Registers the save owners that exist, in their fixed order, and opens their datasets.
    void CreateDataSets();
    /// Deletes every registered dataset, here and in the cloud, and unregisters the owners.
    void DeleteData();
    /// Deletes every registered dataset as `DeleteData` does, then registers the owners again with fresh datasets.
    Routine ResetData();

private:
    REFLECTED(Authentication);
    void Awake() override;
    void OnDestroy() override;
    /// A failure ends the wait for that dataset just as a success does.
    void RemoveFromPending(Services::Dataset& sender);
    void HandleSyncSuccess(Services::Dataset& sender, const Services::SyncSuccessEventArgs&) {
        RemoveFromPending(sender);
    }
    void HandleSyncFailure(Services::Dataset& sender, const Services::SyncFailureEventArgs&) {
        RemoveFromPending(sender);
    }
    void HandleIdentityChanged(Services::CognitoAWSCredentials& sender, const Services::IdentityChangedArgs& args);

    std::string m_identityPoolId = "eu-west-1:5e3a61d2-8f04-4c7b-9a1e-2b6d0c9f7e31";
    std::string m_appLink = "https://skerrow.example/play";  ///< Made into `m_appUrl` on waking.
    std::string m_appUrl;
    int m_facebookReminders = 0;   ///< Not saved: each run starts at 0.
    std::string m_googleStoreUrl;  ///< The game's page in the store.
    std::string m_appleStoreUrl;   ///< Its page in the store of the other phones.
    std::string m_amazonStoreUrl;  ///< Its page in the store of the tablets' own shop.
    std::shared_ptr<Services::CognitoAWSCredentials> m_credentials;
    std::optional<Services::CognitoSyncManager> m_syncManager;
    std::vector<Ref<IDatasetProvider>> m_datasets;  ///< In registration order.
    std::vector<Ref<IDatasetProvider>> m_pendingSync;
};

}  // namespace Kestrune
