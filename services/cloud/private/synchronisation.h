#pragma once

#include <filesystem>
#include <stdexcept>

#include "services/cloud/cloud.h"
#include "services/cloud/private/save_file.h"

namespace Services {

/// A synchronisation did not happen, through no fault of the game.
struct SyncError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void SetCloudFile(std::filesystem::path file);

/// What the cloud holds under an identity, or the one that it was joined to, as a device that had synchronised every
/// dataset then would hold it; none when the cloud is out of reach or holds nothing of it. Changes nothing in the
/// cloud.
std::optional<Save> SaveFromCloud(const std::string& identity);

/// Brings a dataset and the cloud's copy into agreement, and gives the records that only the cloud had changed.
/// When it throws, both are as they were.
std::vector<Record> SynchroniseWithCloud(Dataset& dataset, CognitoAWSCredentials& credentials);

}  // namespace Services
