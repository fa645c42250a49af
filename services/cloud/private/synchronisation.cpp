/*
 * Brings one dataset and a cloud kept in a database file into agreement, and rebuilds a whole save
 * from that cloud. SynchroniseWithCloud opens the cloud, settles the identity, runs one Exchange
 * and commits. The exchange edits the LocalStore's dataset in place, so the caller copies it first
 * and puts the copy back when the attempt throws. A cloud that is reported as damaged is renamed,
 * and the exchange runs once more.
 */
#include "services/cloud/private/synchronisation.h"

#include <utility>

#include "engine/base/containers.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/world_local.h"
#include "engine/scene/guarded.h"
#include "services/cloud/private/cloud_file.h"
#include "services/cloud/private/local_store.h"
#include "services/service.h"

namespace Services {
namespace {

Engine::WorldLocal<std::filesystem::path> cloudPath;

template <class Handler, class... Arguments>
void AskToGoOn(const Handler& handler, Arguments&... arguments) {
    // The handler is copied before the call, so one that replaces or clears itself on the dataset
    // does not destroy what is running. An empty handler counts as consent.
    if (handler && !Handler(handler)(arguments...)) throw SyncError("it was called off");
}

/// One dataset's exchange with the cloud.
class Exchange {
public:
    Exchange(Dataset& dataset, CloudFile& cloud, std::string identity)
        : m_dataset(dataset),
          m_local(LocalStore::Get().Edit(dataset.Name())),
          m_cloud(cloud),
          m_identity(std::move(identity)),
          m_owner(m_identity + '/' + dataset.Name()) {}

    // Deletions go before the read, so that m_remote shows the cloud after them. Conflicts are put
    // to the handler before Push: a local record still marked modified then goes over the remote
    // one, also when there is no handler.
    std::vector<Record> Run() {
        if (m_local.cloudId != m_cloud.Id() || m_local.identity != m_identity) Introduce();
        ExchangeDeletions();
        m_remote = m_cloud.Records(m_owner);
        Pull();
        if (!m_conflicts.empty()) AskToGoOn(m_dataset.OnSyncConflict, m_dataset, m_conflicts);
        Push();
        return m_updated;
    }

private:
    /// This cloud has never seen the records under this identity, so each is offered as new.
    void Introduce() {
        if (!m_local.identity.empty() && m_local.identity != m_identity) {
            const std::vector<std::string> merged{m_dataset.Name() + '.' + m_local.identity};
            AskToGoOn(m_dataset.OnDatasetMerged, m_dataset, merged);
        }
        // What was deleted under another identity is no reason to delete this one's.
        if (m_local.identity != m_identity) m_local.deletePending = false;
        std::erase_if(m_local.records, [](const Record& record) { return record.IsDeleted(); });
        for (Record& record : m_local.records) {
            // Push numbers from 1, so 0 matches no count that it gave and Pull has to compare the
            // values. A negative count stays, since it marks a record that was started afresh.
            if (!record.StartedAfresh()) record.SyncCount = 0;
            record.IsModified = true;
        }
        m_local.cloudId = m_cloud.Id();
        m_local.identity = m_identity;
        // With the cloud at 3 deletions and 0 kept here, ExchangeDeletions would clear the records
        // just offered.
        m_local.deletions = m_cloud.Deletions(m_owner);
    }

    void ExchangeDeletions() {
        if (std::exchange(m_local.deletePending, false)) {
            m_cloud.Delete(m_owner);
        } else if (m_cloud.Deletions(m_owner) > m_local.deletions) {
            AskToGoOn(m_dataset.OnDatasetDeleted, m_dataset);
            m_local.records.clear();
        }
        // Read again, or this device's own Delete would look like another's next time and clear
        // its records.
        m_local.deletions = m_cloud.Deletions(m_owner);
    }

    // With a local count of 4 and a remote one of 5: equal values take the remote record quietly,
    // an unmodified local record is replaced and reported, and a modified one becomes a conflict.
    // Equal counts mean that the cloud has nothing new, and a local change waits for Push.
    void Pull() {
        for (const Record& remote : m_remote) {
            Record& local = m_local.FindOrAdd(remote.Key);
            if (local.SyncCount == remote.SyncCount) continue;
            if (local.Value == remote.Value) {
                local = remote;
            } else if (local.IsModified) {
                m_conflicts.push_back({local, remote});
            } else {
                m_updated.push_back(local = remote);
            }
        }
    }

    void Push() {
        for (Record& local : m_local.records) {
            const Record* remote = Engine::FindIf(m_remote, [&](const Record& each) { return each.Key == local.Key; });
            if (remote && !local.IsModified) continue;
            // Counts on from the cloud's number, not the local one: remote 5 gives 6, and a record
            // the cloud lacks gives 1.
            local.SyncCount = (remote ? remote->SyncCount : 0) + 1;
            local.IsModified = false;
            m_cloud.Write(m_owner, local);
        }
    }

    Dataset& m_dataset;
    LocalDataset& m_local;
    CloudFile& m_cloud;
    std::string m_identity;
    std::string m_owner;
    std::vector<Record> m_remote;
    std::vector<SyncConflict> m_conflicts;
    std::vector<Record> m_updated;
};

/// Renames the cloud file "cloud.damaged-N" beside it. False when it cannot be moved.
bool SetCloudAside(const DatabaseError& error) {
    namespace fs = std::filesystem;
    const fs::path& file = *cloudPath;
    const std::string stem = file.stem().string();
    fs::path aside;
    for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
        aside = file.parent_path() / Engine::Format("{0}.damaged-{1}{2}", stem, number, file.extension().string());
    }
    std::error_code failed;
    // SQLite finds these by the database's name, so one left behind would lie beside the new cloud
    // file.
    for (const std::string_view beside : {"-wal", "-journal", "-shm"}) {
        const fs::path log = file.string() + std::string(beside);
        if (fs::exists(log, failed)) fs::rename(log, aside.string() + std::string(beside), failed);
    }
    fs::rename(file, aside, failed);
    if (failed) return false;
    Engine::Log::Warning("The cloud in {0} is damaged ({1}); it is set aside as {2} and started afresh", file.string(),
                         error.what(), aside.filename().string());
    return true;
}

}  // namespace

void SetCloudFile(std::filesystem::path file) { *cloudPath = std::move(file); }

std::optional<Save> SaveFromCloud(const std::string& identity) {
    std::error_code failed;
    if (identity.empty() || cloudPath->empty() || !std::filesystem::exists(*cloudPath, failed)) return std::nullopt;
    if (!Reachable(Service::Cloud)) {
        Engine::Log::Info("The cloud cannot be reached, so the save cannot be taken from it now");
        return std::nullopt;
    }
    try {
        CloudFile cloud(*cloudPath);
        Save save{.identity = cloud.Identify(identity, {})};
        for (const std::string& name : cloud.DatasetsOf(save.identity)) {
            const std::string owner = save.identity + '/' + name;
            save.datasets[name] = {cloud.Records(owner), cloud.Id(), save.identity, cloud.Deletions(owner)};
        }
        if (save.datasets.empty()) return std::nullopt;
        return save;
    } catch (const std::exception& error) {
        Engine::Log::Warning("The save cannot be taken from the cloud in {0}: {1}", cloudPath->string(), error.what());
        return std::nullopt;
    }
}

std::vector<Record> SynchroniseWithCloud(Dataset& dataset, CognitoAWSCredentials& credentials) {
    if (cloudPath->empty()) throw SyncError("there is no cloud");
    LocalStore& store = LocalStore::Get();
    const LocalDataset before = store.Read(dataset.Name());
    IdentityChangedArgs identity{credentials.AccountId()};
    std::vector<Record> updated;
    // Two passes at most: setAside lets only the first damage through to the rename, and a second
    // one throws.
    for (bool setAside = false;;) {
        try {
            // Lives inside the try, so it is destroyed before a handler below renames the file.
            CloudFile cloud(*cloudPath);
            identity.NewIdentityId = cloud.Identify(identity.OldIdentityId, credentials.Logins());
            updated = Exchange(dataset, cloud, identity.NewIdentityId).Run();
            cloud.Commit();
            break;
        } catch (const DatabaseError& error) {
            // Undoes what Exchange did to the store, including a cleared deletePending and raised
            // counts, before a retry or a throw.
            store.Edit(dataset.Name()) = before;
            // A damaged cloud would fail every synchronisation from now on: it is kept aside and made again, to be
            // filled from the devices as one that was deleted is.
            if (!error.IsDamage() || std::exchange(setAside, true) || !SetCloudAside(error))
                throw SyncError(error.what());
        } catch (const std::exception&) {
            store.Edit(dataset.Name()) = before;
            throw;
        }
    }

    store.Synchronised(dataset.Name());
    if (identity.NewIdentityId != identity.OldIdentityId) {
        store.SetIdentity(identity.NewIdentityId);
        Engine::Guarded(nullptr, [&] { credentials.IdentityChangedEvent(credentials, identity); });
    }
    return updated;
}

}  // namespace Services
