/*
 * Gives named access to records that LocalStore holds, and runs their synchronisation. A Dataset
 * keeps no records itself, so each call looks them up by name and objects of one name see each
 * other's changes at once. Edits mark records as modified, and Synchronize passes the dataset to
 * SynchroniseWithCloud and raises the success or failure event.
 */
#include "services/cloud/dataset.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "services/cloud/private/local_store.h"
#include "services/cloud/private/synchronisation.h"
#include "services/service.h"

namespace Services {

Dataset::Dataset(std::string name, std::shared_ptr<CognitoAWSCredentials> credentials)
    : m_name(std::move(name)), m_credentials(std::move(credentials)) {}

std::string Dataset::Metadata() const {
    return Engine::Format("{0} ({1} records)", m_name, LocalStore::Get().Read(m_name).records.size());
}

// A removed record and one that never existed both give nullopt.
std::optional<std::string> Dataset::Get(std::string_view key) const {
    const Record* record = LocalStore::Get().Read(m_name).Find(key);
    return record ? record->Value : std::nullopt;
}

void Dataset::Put(std::string_view key, std::string value) { Change(key, std::move(value)); }

void Dataset::Remove(std::string_view key) { Change(key, std::nullopt); }

void Dataset::Change(std::string_view key, std::optional<std::string> value) {
    // Removing a key that is absent or already removed also stops here, so it leaves no empty
    // record behind.
    if (Get(key) == value) return;
    LocalStore& store = LocalStore::Get();
    // Has to be asked before FindOrAdd, which creates the record and would hide that it is new.
    const bool added = !store.Read(m_name).Find(key);
    Record& record = store.Edit(m_name).FindOrAdd(key);
    if (added && store.StartsAfresh(m_name)) record.SyncCount = -1;
    record.Value = std::move(value);
    record.LastModifiedDate = Engine::Time::UtcNow();
    record.IsModified = true;
}

std::vector<Record> Dataset::Records() const { return LocalStore::Get().Read(m_name).records; }

void Dataset::Delete() {
    LocalDataset& local = LocalStore::Get().Edit(m_name);
    local.records.clear();
    // With the records gone, this flag is what still tells that the dataset was deleted.
    local.deletePending = true;
}

bool Dataset::TakeFromGoodCopy(std::string_view key, std::string_view why,
                               const std::function<bool(const std::string&)>& intact) {
    return LocalStore::Get().TakeFromGoodCopy(m_name, key, why, intact);
}

// Unlike Change, this does not stop at an equal value: the record must be marked with a SyncCount
// of -1 even if its value stays the same.
void Dataset::StartAfresh(std::string_view key, std::optional<std::string> value) {
    Record& record = LocalStore::Get().Edit(m_name).FindOrAdd(key);
    record.Value = std::move(value);
    record.SyncCount = -1;
    record.LastModifiedDate = Engine::Time::UtcNow();
    record.IsModified = true;
}

void Dataset::Resolve(const std::vector<Record>& resolved) {
    // Replaces the whole record, its sync count and modified flag included. If a key occurs twice,
    // the last one wins.
    for (const Record& record : resolved) LocalStore::Get().Edit(m_name).FindOrAdd(record.Key) = record;
}

void Dataset::SynchronizeAsync() {
    // The callbacks hold this pointer, so the dataset outlives a caller that drops it before the
    // answer comes.
    const std::shared_ptr<Dataset> self = shared_from_this();
    Answer(
        Service::Cloud, [self] { self->Synchronize(); },
        [self] { self->OnSyncFailure(*self, {"the cloud cannot be reached"}); });
}

void Dataset::Synchronize() {
    SyncSuccessEventArgs success;
    try {
        success.UpdatedRecords = SynchroniseWithCloud(*this, *m_credentials);
    } catch (const SyncError& error) {
        Engine::Log::Info("Dataset {0} was not synchronised: {1}", m_name, error.what());
        return OnSyncFailure(*this, {error.what()});
    } catch (const std::exception& error) {
        Engine::Log::Error("A handler of dataset {0} failed: {1}", m_name, error.what());
        return OnSyncFailure(*this, {error.what()});
    }
    // Raised outside the try block, so an exception from a success handler is not reported as a
    // failed synchronisation as well.
    OnSyncSuccess(*this, success);
}

}  // namespace Services
