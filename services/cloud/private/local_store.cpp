/*
 * Holds the save in memory and brings it to disk from a hook that runs Commit in the frame's
 * commit phase. Open reads the file or lets Recover find a substitute; while the datasets are
 * first read, TakeFromGoodCopy mends single records, and SavesRead ends that stage. Edits mark
 * their dataset as changed and Write stores the marked ones; a failure leaves m_changed set, so
 * that a later Commit tries again. The good copy is replaced only by a save that Sound accepts.
 */
#include "services/cloud/private/local_store.h"

#include <fstream>
#include <utility>

#include "engine/base/containers.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/device/saving.h"
#include "engine/reflection/json.h"
#include "engine/scene/world.h"
#include "services/cloud/private/synchronisation.h"

namespace Services {

namespace fs = std::filesystem;
using namespace Engine;

namespace {

constexpr std::string_view SaveName = "save.db";
constexpr std::string_view GoodCopyName = "save.good.db";
constexpr std::string_view DamagedRecordsName = "save.damaged-records.jsonl";
constexpr std::string_view IdentityName = "save.identity";
constexpr double RetrySeconds = 1;
/// Real seconds of play after which a save also refreshes the good copy.
constexpr double GoodCopySeconds = 180;

WorldLocal<LocalStore> store;
const FrameHook commitSaves(FramePhase::Commit, [] { store->Commit(); });

}  // namespace

LocalStore& LocalStore::Get() { return *store; }

void LocalStore::Open(const fs::path& folder) {
    *this = {};
    // A save that cannot be used leaves the folder alone.
    SaveFile::Found found = SaveFile::Read(folder / SaveName);
    // Set after Read, which throws for a save of a newer version: Commit does nothing while the
    // folder is empty.
    m_folder = folder;
    if (fs::exists(File(IdentityName))) m_keptIdentity = ReadFile(File(IdentityName));
    // The identity is kept only once a save has reached the disk, so a file of no bytes with none beside it is a first
    // start that was cut short before it saved anything.
    if (std::error_code failed; !m_keptIdentity && found.status == SaveFile::Status::Damaged &&
                                fs::file_size(File(SaveName), failed) == 0 && !failed) {
        found.status = SaveFile::Status::Absent;
    }
    if (found.status != SaveFile::Status::Good) return Recover(found.status);
    m_save = std::move(found.save);
    // Memory and file agree here. Write compares with m_written to store only what differs, and
    // m_asFound stays untouched while mending changes m_save.
    m_written = m_save;
    m_asFound = m_save;
    // A save of before the identity was kept beside it gives it its first copy.
    if (m_keptIdentity != m_save.identity) m_changed = true;
}

void LocalStore::SavesRead() {
    if (m_asFound && !m_repaired && Sound(*m_asFound)) KeepGoodCopy(*m_asFound);
    m_asFound.reset();
    m_goodCopy.reset();
    m_read = true;
    m_copyDueAt = Time::Realtime() + GoodCopySeconds;
}

bool LocalStore::TakeFromGoodCopy(const std::string& dataset, std::string_view key, std::string_view why,
                                  const std::function<bool(const std::string&)>& intact) {
    const Record* damaged = Read(dataset).Find(key);
    if (damaged) SetAside(dataset, *damaged, why);
    m_repaired = true;
    if (!m_goodCopy) {
        try {
            // Read once and kept until SavesRead. An unusable copy is remembered as an empty save,
            // so that further records do not read the file again.
            m_goodCopy = ReadGoodCopy(Identity()).value_or(Save());
        } catch (const std::exception& error) {
            Log::Warning("Could not read the last good copy of the save: {0}", error.what());
            m_goodCopy = Save();
        }
    }
    const LocalDataset* copied = FindValue(m_goodCopy->datasets, dataset);
    const Record* good = copied ? copied->Find(key) : nullptr;
    // The copy may hold the same unreadable value, so it must pass the caller's test too.
    if (!good || !good->Value || !intact(*good->Value)) {
        if (damaged) m_unmended.emplace_back(dataset, std::string(key), damaged->Value);
        return false;
    }
    Edit(dataset).FindOrAdd(key) = *good;
    return true;
}

std::optional<Save> LocalStore::ReadGoodCopy(const std::string& identity) const {
    SaveFile::Found copy = SaveFile::Read(File(GoodCopyName));
    if (copy.status != SaveFile::Status::Good) return std::nullopt;
    // With no identity known, a copy of any identity is accepted.
    if (!identity.empty() && copy.save.identity != identity) {
        Log::Warning("The last good copy of the save in {0} is of another identity, and is not used",
                     m_folder.string());
        return std::nullopt;
    }
    return std::move(copy.save);
}

void LocalStore::SetAside(const std::string& dataset, const Record& record, std::string_view why) {
    Node entry = Node::Map();
    entry.Set("key", Node::Text(record.Key));
    entry.Set("dataset", Node::Text(dataset));
    entry.Set("why", Node::Text(std::string(why)));
    entry.Set("when", Node::Text(Time::UtcNow().ToIsoString()));
    entry.Set("value", record.Value ? Node::Text(*record.Value) : Node());
    m_setAside.push_back(Json::Write(entry));
    m_changed = true;
    try {
        WriteSetAside();
    } catch (const std::exception& error) {
        Log::Warning("Could not keep the unreadable record \"{0}\" aside yet: {1}. It stays in the save until it is",
                     record.Key, error.what());
    }
}

void LocalStore::WriteSetAside() {
    if (m_setAside.empty()) return;
    const fs::path file = File(DamagedRecordsName);
    std::string lines;
    // A line that an earlier failure cut short must not swallow the next one.
    if (std::ifstream existing(file, std::ios::binary | std::ios::ate); existing && existing.tellg() > 0) {
        existing.seekg(-1, std::ios::end);
        if (existing.get() != '\n') lines += '\n';
    }
    for (const std::string& line : m_setAside) lines += line + '\n';
    std::ofstream stream(file, std::ios::binary | std::ios::app);
    stream << lines;
    // Closing flushes what is buffered, so a full disk shows in the stream before the lines are
    // dropped from memory. Lines that got through before a failure are written again.
    stream.close();
    if (!stream) throw std::runtime_error(Format("cannot write {0}", file.string()));
    m_setAside.clear();
    Saving::Report(DamagedRecordsName, true);
}

void LocalStore::KeepIdentity() {
    if (m_keptIdentity == m_save.identity) return;
    if (!WriteFile(File(IdentityName), m_save.identity)) {
        throw std::runtime_error(Format("cannot write {0}", File(IdentityName).string()));
    }
    m_keptIdentity = m_save.identity;
}

bool LocalStore::Sound(const Save& save) const {
    for (const auto& [name, dataset] : save.datasets) {
        for (const Record& record : dataset.records) {
            if (record.StartedAfresh()) return false;
        }
    }
    for (const auto& [dataset, key, value] : m_unmended) {
        const LocalDataset* held = FindValue(save.datasets, dataset);
        const Record* record = held ? held->Find(key) : nullptr;
        // Holds only while the damaged value is still there; once the record is rewritten or
        // removed, it no longer stands in the way.
        if (record && record->Value == value) return false;
    }
    return true;
}

void LocalStore::RefreshGoodCopy() {
    if (!m_read || !m_copyBehind || (!World::IsEnding() && Time::Realtime() < m_copyDueAt)) return;
    // Moved on before the check, so that during play an unsound save is looked at again after 180
    // seconds and not in each frame. m_copyBehind stays set for that.
    m_copyDueAt = Time::Realtime() + GoodCopySeconds;
    if (!Sound(m_save)) return;
    KeepGoodCopy(m_save);
    m_copyBehind = false;
}

void LocalStore::KeepGoodCopy(const Save& save) const {
    const fs::path draft = File("save.draft.db");
    try {
        // A draft left by a run that was cut short could hold datasets that this save lacks, and
        // Write does not remove those.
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
    const bool damaged = status == SaveFile::Status::Damaged;
    // The identity outlives the save beside it, and else in the damaged file's own table, where that still reads.
    std::string identity = m_keptIdentity.value_or("");
    if (identity.empty() && damaged) identity = SaveFile::IdentityOf(File(SaveName));
    std::optional<Save> copy = ReadGoodCopy(identity);
    // No save, no copy and no identity means a first start: the empty save stands and nothing is
    // written.
    if (!damaged && !copy && identity.empty()) return;

    std::optional<Save> cloud = copy ? std::nullopt : SaveFromCloud(identity);
    const std::string_view from = copy    ? "using the last good copy"
                                  : cloud ? "there is no good copy, so it is taken from the cloud"
                                          : "there is no good copy, so starting afresh";
    Log::Warning("The save in {0} is {1}; {2}", m_folder.string(), damaged ? "damaged and is set aside" : "missing",
                 from);
    if (copy || cloud) {
        m_save = std::move(copy ? *copy : *cloud);
    } else {
        m_save = {.identity = identity};
        // What the game writes now must give way to the cloud's copy once that can be reached.
        m_afreshUntilSynced = !identity.empty();
    }
    m_changedDatasets = DatasetNames();
    m_changed = true;
    m_mustSetAside = true;
    Commit();
}

void LocalStore::SetAside() const {
    fs::path aside;
    // Takes the first number free for both the file and its log: with only save.damaged-1.db
    // there, the loop ends at 2. The log is looked for by itself too, since a stop between the two
    // renames leaves a log without its file.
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

// Get the reference again for each change: Write clears the marks, so a change through one kept
// from an earlier frame would not be marked for storing.
LocalDataset& LocalStore::Edit(const std::string& name) {
    m_changed = true;
    m_changedDatasets.insert(name);
    return m_save.datasets[name];
}

void LocalStore::EmptyDatasets() {
    // The datasets stay in the map as empty ones, so that the next write finds them marked and
    // deletes their records.
    for (const std::string& name : DatasetNames()) Edit(name) = {};
}

// The store keeps just a weak pointer, so the hold ends when the caller's last copy goes, and the
// next Commit notices.
std::shared_ptr<void> LocalStore::Hold() {
    auto hold = std::make_shared<bool>();
    m_holds.push_back(hold);
    return hold;
}

void LocalStore::Commit() {
    std::erase_if(m_holds, [](const std::weak_ptr<void>& hold) { return hold.expired(); });
    if (m_folder.empty() || !m_holds.empty()) return;
    if (m_changed && (!m_retryAt || Time::Realtime() >= *m_retryAt || World::IsEnding())) Write();
    // Runs only when nothing waits to be written, so the good copy does not get ahead of save.db.
    if (!m_changed) RefreshGoodCopy();
}

void LocalStore::Write() {
    try {
        try {
            WriteSetAside();
        } catch (...) {
            Saving::Report(DamagedRecordsName, false);
            throw;
        }
        // Must come before the file is opened, or the new save would go into the damaged file. The
        // flag falls only once the renames worked, so a failed one is tried again.
        if (m_mustSetAside) SetAside();
        m_mustSetAside = false;
        if (!m_database) m_database = SaveFile::OpenForWriting(File(SaveName));
        SaveFile::Write(*m_database, m_save, m_changedDatasets, &m_written);
        // Reached only after the transaction is committed, so m_written does not claim more than
        // the file holds.
        for (const std::string& name : m_changedDatasets) m_written.datasets[name] = m_save.datasets.at(name);
        m_changedDatasets.clear();
        // Comes after the save, because Open takes an empty save.db with no identity beside it for
        // a first start. If this throws, the dataset marks are already cleared, and the retry
        // needs to write just the identity.
        KeepIdentity();
        m_changed = false;
        m_copyBehind = true;
        if (std::exchange(m_retryAt, std::nullopt)) Log::Info("The game is saved again");
        Saving::Report(SaveName, true);
    } catch (const std::exception& error) {
        // Closing undoes a transaction left open, inside which the next BEGIN IMMEDIATE would
        // fail.
        m_database.reset();
        m_changed = true;
        Saving::Report(SaveName, false);
        // A set m_retryAt means that the failure was already logged, so a full disk gives one
        // error and not one a second.
        if (!m_retryAt)
            Log::Error("Could not save the game in {0}: {1}. Will keep trying", m_folder.string(), error.what());
        m_retryAt = Time::Realtime() + RetrySeconds;
    }
}

}  // namespace Services
