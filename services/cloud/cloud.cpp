/*
 * Opens the local saves and manages the player's identity and logins for the cloud. The identity
 * lives in the one LocalStore, so all credentials objects see the same one, whereas logins belong
 * to a single object and are gone with it.
 */
#include "services/cloud/cloud.h"

#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "services/cloud/private/local_store.h"
#include "services/cloud/private/synchronisation.h"

namespace Services {

void OpenSaves(const std::filesystem::path& cloudFile) {
    const std::filesystem::path& folder = Engine::Application::DataFolder();
    if (folder.empty()) throw std::logic_error("the saves need a data folder");
    // A save that was lost is taken from the cloud as it opens.
    SetCloudFile(cloudFile.empty() ? folder / "cloud.db" : cloudFile);
    LocalStore::Get().Open(folder);
}

void SavesRead() { LocalStore::Get().SavesRead(); }
std::shared_ptr<void> HoldSaves() { return LocalStore::Get().Hold(); }

// Region eu-west-1 and pool abc give the realm "eu-west-1/abc".
CognitoAWSCredentials::CognitoAWSCredentials(std::string_view identityPoolId, std::string_view region)
    : m_realm(Engine::Format("{0}/{1}", region, identityPoolId)) {}

std::string CognitoAWSCredentials::AccountId() {
    if (GetCachedIdentityId().empty()) LocalStore::Get().SetIdentity(Engine::NewGuid());
    return GetCachedIdentityId();
}

std::string CognitoAWSCredentials::GetCachedIdentityId() const { return LocalStore::Get().Identity(); }

// The realm goes into the digest, so the same token gives a different login in another pool or
// region. A second login with the same provider replaces the first.
void CognitoAWSCredentials::AddLogin(const std::string& provider, const std::string& token) {
    m_logins[provider] = Engine::Md5Hex(Engine::Format("{0}\n{1}\n{2}", m_realm, provider, token));
}

void CognitoAWSCredentials::ClearIdentityCache() { LocalStore::Get().SetIdentity({}); }

// Each call makes a new object over the shared records. It has to be owned by a shared_ptr,
// because SynchronizeAsync calls shared_from_this.
std::shared_ptr<Dataset> CognitoSyncManager::OpenOrCreateDataset(std::string name) const {
    return std::make_shared<Dataset>(std::move(name), m_credentials);
}

// The next AccountId call after this makes a new identity.
void CognitoSyncManager::WipeData() {
    m_credentials->ClearCredentials();
    m_credentials->ClearIdentityCache();
    LocalStore::Get().EmptyDatasets();
}

}  // namespace Services
