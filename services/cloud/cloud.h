#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "services/cloud/dataset.h"

namespace Services {

/// Loads the saves of the data folder, and names the file that stands in for the cloud: "cloud.db" in the data folder
/// if it is empty. Throws a `std::runtime_error` that a player can understand when the saves cannot be used. Until it
/// is called, datasets live only in memory and cannot be synchronised.
void OpenSaves(const std::filesystem::path& cloudFile = {});
/// Once the game has read every dataset: keeps the save as it was found as the last good copy, unless a record of it
/// could not be read. Until then the copy of an earlier start stays.
void SavesRead();

/// Keeps the saves from being written while it lives, so that changes which take a few frames to complete one another
/// reach the disk together, at the end of the frame in which the last hold ended.
[[nodiscard]] std::shared_ptr<void> HoldSaves();

struct IdentityChangedArgs {
    std::string OldIdentityId;
    std::string NewIdentityId;
};

/// Who the player is to the cloud. A device begins with an identity of its own; devices that add the same login share
/// one from their next synchronisation on.
class CognitoAWSCredentials final {
public:
    /// Identities of different pools or regions never meet.
    CognitoAWSCredentials(std::string_view identityPoolId, std::string_view region);

    Engine::Event<CognitoAWSCredentials&, const IdentityChangedArgs&> IdentityChangedEvent;

    /// Made on first use, also without a network.
    std::string AccountId();
    /// Empty until there is one.
    std::string GetCachedIdentityId() const;

    /// Lasts for this run. The cloud keeps only a digest of the token.
    void AddLogin(const std::string& provider, const std::string& token);
    void ClearCredentials() { m_logins.clear(); }
    void ClearIdentityCache();

    /// What the cloud knows each login by.
    const std::map<std::string, std::string>& Logins() const { return m_logins; }

private:
    std::string m_realm;
    std::map<std::string, std::string> m_logins;
};

/// Hands out the datasets of one player.
class CognitoSyncManager final {
public:
    explicit CognitoSyncManager(std::shared_ptr<CognitoAWSCredentials> credentials)
        : m_credentials(std::move(credentials)) {}

    std::shared_ptr<Dataset> OpenOrCreateDataset(std::string name) const;
    /// Forgets every dataset, the logins and the identity on this device. The cloud keeps what it has.
    void WipeData();

private:
    std::shared_ptr<CognitoAWSCredentials> m_credentials;
};

}  // namespace Services
