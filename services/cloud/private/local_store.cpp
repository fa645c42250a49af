#include "services/cloud/private/local_store.h"

#include <fstream>
#include <utility>

#include "engine/base/containers.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/device/saving.h"
#include "engine/reflection/json.h"
#include "engine/scene/world.h"

namespace Services {

namespace fs = std::filesystem;
using namespace Engine;

namespace {

constexpr std::string_view SaveName = "save.db";
constexpr std::string_view GoodCopyName = "save.good.db";
constexpr std::string_view DamagedRecordsName = "save.damaged-records.jsonl";
constexpr double RetrySeconds = 1;

WorldLocal<LocalStore> store;
const FrameHook commitSaves(FramePhase::Commit, [] { store->Commit(); });

}  // namespace

LocalStore& LocalStore::Get() { return *store; }

void LocalStore::Open(const fs::path& folder) {
    *this = {};
    SaveFile::Found found = SaveFile::Read(folder / SaveName);
    m_folder = folder;
    if (found.status != SaveFile::Status::Good) return Recover(found.status);
    m_save = std::move(found.save);
    m_written = m_save;
    m_asFound = m_save;
}

void LocalStore::SavesRead() {
    if (m_asFound && !m_repaired) KeepGoodCopy(*m_asFound);
    m_asFound.reset();
    m_goodCopy.reset();
}

bool LocalStore::TakeFromGoodCopy(const std::string& dataset, std::string_view key, std::string_view why,
                                  const std::function<bool(const std::string&)>& intact) {
    const Record* damaged = Read(dataset).Find(key);
    if (damaged) SetAside(dataset, *damaged, why);
    m_repaired = true;
    if (!m_goodCopy) {
        SaveFile::Found copy{SaveFile::Status::Absent};
        try {
            copy = SaveFile::Read(File(GoodCopyName));
        } catch (const std::exception& error) {
            Log::Warning("Could not read the last good copy of the save: {0}", error.what());
        }
        m_goodCopy = copy.status == SaveFile::Status::Good ? std::move(copy.save) : Save();
    }
    const LocalDataset* copied = FindValue(m_goodCopy->datasets, dataset);
    const Record* good = copied ? copied->Find(key) : nullptr;
    if (!good || !good->Value || !intact(*good->Value)) return false;
    Edit(dataset).FindOrAdd(key) = *good;
    return true;
}

void LocalStore::SetAside(const std::string& dataset, const Record& record, std::string_view why) const {
    Node entry = Node::Map();
    entry.Set("key", Node::Text(record.Key));
    entry.Set("dataset", Node::Text(dataset));
    entry.Set("why", Node::Text(std::string(why)));
    entry.Set("when", Node::Text(Time::UtcNow().ToIsoString()));
    entry.Set("value", record.Value ? Node::Text(*record.Value) : Node());
    const fs::path file = File(DamagedRecordsName);
    if (!(std::ofstream(file, std::ios::app) << Json::Write(entry) << std::endl)) {
        Log::Warning("Could not keep the unreadable record \"{0}\" in {1}", record.Key, file.string());
    }
}

void LocalStore::KeepGoodCopy(const Save& save) const {
    const fs::path draft = File("save.draft.db");
    try {
        fs::remove(draft);
        Database database(draft);
        // The draft needs no journal: it counts only once it has been renamed.
        database.Run("PRAGMA journal_mode = OFF");
        std::set<std::string> names;
        for (const auto& entry : save.datasets) names.insert(entry.first);
        SaveFile::Write(database, save, names);
        fs::rename(draft, File(GoodCopyName));
    } catch (const std::exception& error) {
        Log::Warning("Could not keep a copy of the save in {0}: {1}", m_folder.string(), error.what());
        // Half a copy is no use, and on a full disk it holds the last free space.
        std::error_code ignored;
        fs::remove(draft, ignored);
    }
}

void LocalStore::Recover(SaveFile::Status status) {
    SaveFile::Found copy = SaveFile::Read(File(GoodCopyName));
    const bool hasCopy = copy.status == SaveFile::Status::Good;
    if (status == SaveFile::Status::Absent && !hasCopy) return;

    Log::Warning("The save in {0} is {1}; {2}", m_folder.string(),
                 status == SaveFile::Status::Damaged ? "damaged and is set aside" : "missing",
                 hasCopy ? "using the last good copy" : "there is no good copy, so starting afresh");
    m_save = std::move(copy.save);
    m_changedDatasets = DatasetNames();
    m_changed = true;
    m_mustSetAside = true;
    Commit();
}

void LocalStore::SetAside() const {
    fs::path aside;
    for (int number = 1; aside.empty() || fs::exists(aside) || fs::exists(SaveFile::LogOf(aside)); ++number) {
        aside = File(Format("save.damaged-{0}.db", number));
    }
    // The log goes first, so that it can never be replayed into the new file.
    const fs::path file = File(SaveName);
    if (fs::exists(SaveFile::LogOf(file))) fs::rename(SaveFile::LogOf(file), SaveFile::LogOf(aside));
    if (fs::exists(file)) fs::rename(file, aside);
}

std::set<std::string> LocalStore::DatasetNames() const {
    std::set<std::string> names;
    for (const auto& entry : m_save.datasets) names.insert(entry.first);
    return names;
}

void LocalStore::SetIdentity(std::string identity) {
    m_save.identity = std::move(identity);
    m_changed = true;
}

LocalDataset& LocalStore::Edit(const std::string& name) {
    m_changed = true;
    m_changedDatasets.insert(name);
    return m_save.datasets[name];
}

void LocalStore::EmptyDatasets() {
    for (const std::string& name : DatasetNames()) Edit(name) = {};
}

std::shared_ptr<void> LocalStore::Hold() {
    auto hold = std::make_shared<bool>();
    m_holds.push_back(hold);
    return hold;
}

void LocalStore::Commit() {
    std::erase_if(m_holds, [](const std::weak_ptr<void>& hold) { return hold.expired(); });
    if (!m_changed || m_folder.empty() || !m_holds.empty()) return;
    if (m_retryAt && Time::Realtime() < *m_retryAt && !World::IsEnding()) return;
    try {
        if (m_mustSetAside) SetAside();
        m_mustSetAside = false;
        if (!m_database) m_database = SaveFile::OpenForWriting(File(SaveName));
        SaveFile::Write(*m_database, m_save, m_changedDatasets, &m_written);
        for (const std::string& name : m_changedDatasets) m_written.datasets[name] = m_save.datasets.at(name);
        m_changed = false;
        m_changedDatasets.clear();
        if (std::exchange(m_retryAt, std::nullopt)) Log::Info("The game is saved again");
        Saving::Report(SaveName, true);
    } catch (const std::exception& error) {
        m_database.reset();
        Saving::Report(SaveName, false);
        if (!m_retryAt)
            Log::Error("Could not save the game in {0}: {1}. Will keep trying", m_folder.string(), error.what());
        m_retryAt = Time::Realtime() + RetrySeconds;
    }
}

}  // namespace Services
