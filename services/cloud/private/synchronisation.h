#pragma once

#include <filesystem>
#include <stdexcept>

#include "services/cloud/cloud.h"

namespace Services {

/// A synchronisation did not happen, through no fault of the game.
struct SyncError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void SetCloudFile(std::filesystem::path file);

/// Brings a dataset and the cloud's copy into agreement, and gives the records that only the cloud had changed.
/// When it throws, both are as they were.
std::vector<Record> SynchroniseWithCloud(Dataset& dataset, CognitoAWSCredentials& credentials);

}  // namespace Services
