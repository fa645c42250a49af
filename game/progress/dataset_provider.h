#pragma once

#include "services/cloud/cloud.h"
#include "services/cloud/dataset.h"

/// The role of an owner of a cloud dataset: it opens its dataset, applies the stored records to the game, writes the
/// game back when it has changed, and resolves the conflicts of a synchronisation by its own rules.
class IDatasetProvider {
public:
    virtual ~IDatasetProvider() = default;

    /// Opens or creates the owner's dataset and installs its handlers on it.
    virtual void CreateDataset(const Services::CognitoSyncManager& syncManager) = 0;
    /// None before `CreateDataset`, or when it could not be opened.
    virtual Services::Dataset* Dataset() const = 0;
    /// Named apart from a state's `Load`, which a save owner that is also a state has as well.
    virtual void LoadDataset() = 0;
    /// A local write; synchronising is separate.
    virtual void SaveDataset() = 0;
    virtual bool IsDirty() const = 0;
    virtual void SetIsDirty(bool dirty) = 0;
};
