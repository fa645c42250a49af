#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "services/cloud/record.h"

namespace Services {

class CognitoAWSCredentials;

struct SyncSuccessEventArgs {
    /// What other devices changed and this one had not. Records that were in conflict are not among them.
    std::vector<Record> UpdatedRecords;
};

struct SyncFailureEventArgs {
    std::string Reason;
};

/// A named set of records that is kept on this device and synchronised with the cloud on request. Everything that is
/// put into any dataset during one frame is saved together, whole or not at all.
class Dataset final : public std::enable_shared_from_this<Dataset> {
public:
    /// Made by `CognitoSyncManager::OpenOrCreateDataset`. Two of one name share their records but not their handlers.
    Dataset(std::string name, std::shared_ptr<CognitoAWSCredentials> credentials);

    const std::string& Name() const { return m_name; }
    /// Its name and size, for the log.
    std::string Metadata() const;
    std::string ToString() const { return m_name; }

    std::optional<std::string> Get(std::string_view key) const;
    /// Putting the value that it already has is no change.
    void Put(std::string_view key, std::string value);
    void Remove(std::string_view key);
    /// A copy, in the order they were first put, with those that were removed.
    std::vector<Record> Records() const;
    /// Empties it here at once, and in the cloud and on other devices when they next synchronise.
    void Delete();

    // A record that its owner cannot read is never lost: its value is kept in "save.damaged-records.jsonl" beside the
    // save, and it is taken from the last good copy of the save when that holds it intact.

    /// Keeps the record's value aside, saying `why` it cannot be read, and puts the good copy's record in its place
    /// when `intact` accepts that one's value. False, with the record as it was, when the copy holds none such.
    bool TakeFromGoodCopy(std::string_view key, std::string_view why,
                          const std::function<bool(const std::string&)>& intact);
    /// Gives a record that has no intact copy left here the value it starts afresh with (none removes it). It stays
    /// started afresh until it is synchronised, so that a readable copy in the cloud takes its place.
    void StartAfresh(std::string_view key, std::optional<std::string> value);

    /// Synchronises on the next frame. It ends in one of the two events, and a failure leaves the records as they were.
    void SynchronizeAsync();
    Engine::Event<Dataset&, const SyncSuccessEventArgs&> OnSyncSuccess;
    Engine::Event<Dataset&, const SyncFailureEventArgs&> OnSyncFailure;

    // Each of these answers whether the synchronisation may go on; without a handler it does.

    /// Calls `Resolve`. What it leaves unresolved keeps the local value.
    std::function<bool(Dataset&, const std::vector<SyncConflict>&)> OnSyncConflict;
    /// A login has joined this device's identity to another. Their records meet in this synchronisation.
    std::function<bool(Dataset&, const std::vector<std::string>& mergedNames)> OnDatasetMerged;
    /// Another device has deleted it, and this copy is about to be emptied.
    std::function<bool(Dataset&)> OnDatasetDeleted;

    void Resolve(const std::vector<Record>& resolved);

private:
    void Change(std::string_view key, std::optional<std::string> value);
    void Synchronize();

    std::string m_name;
    std::shared_ptr<CognitoAWSCredentials> m_credentials;
};

}  // namespace Services
