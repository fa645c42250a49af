#include "services/cloud/private/save_file.h"

#include "engine/base/containers.h"
#include "engine/base/files.h"
#include "engine/base/format.h"

namespace Services {

namespace fs = std::filesystem;
using namespace Engine;

const Record* LocalDataset::Find(std::string_view key) const {
    return FindIf(records, [key](const Record& record) { return record.Key == key; });
}

Record& LocalDataset::FindOrAdd(std::string_view key) {
    const Record* found = Find(key);
    return found ? records[found - records.data()] : records.emplace_back(Record{.Key = std::string(key)});
}

namespace SaveFile {
namespace {

constexpr int FormatVersion = 1;

/// The data folder is ours alone, and knowing that, SQLite needs no shared-memory file, which a full disk would deny.
Database OpenAlone(const fs::path& file) {
    Database database(file);
    database.Run("PRAGMA locking_mode = EXCLUSIVE");
    return database;
}

Save ReadTables(Database& database) {
    Save save{.identity = database.Lookup("SELECT identity FROM device")};
    database.Run("SELECT name, cloud_id, identity, deletions, delete_pending FROM datasets", {},
                 [&](const Database::Row& row) {
                     save.datasets[row.Text(0)] = {database.ReadRecords(row.Text(0)), row.Text(1), row.Text(2),
                                                   row.Number(3), row.Number(4) != 0};
                 });
    return save;
}

/// `shownAs` is the file that the player knows, when `file` is a copy of it.
Found ReadInPlace(const fs::path& file, const fs::path& shownAs) try {
    Database database = OpenAlone(file);
    database.LeaveAsFoundOnClose();
    const std::int64_t version = database.Version();
    if (version > FormatVersion) {
        throw std::runtime_error(Format("{0} was saved by a newer version of Skerrow", shownAs.string()));
    }
    // The tables are made in the same transaction as the first save, so without a version there never was one.
    if (version == 0 && database.Lookup("SELECT name FROM sqlite_master").empty()) return {Status::Absent};
    if (database.Lookup("PRAGMA integrity_check") != "ok") return {Status::Damaged};
    return {Status::Good, ReadTables(database)};
} catch (const DatabaseError& error) {
    if (error.IsDamage()) return {Status::Damaged};
    throw;
}

/// Even reading needs a log beside the file, which a read-only folder cannot give.
Found ReadFromCopy(const fs::path& file) {
    const TemporaryFolder folder;
    const fs::path copy = folder.Path() / file.filename();
    for (const auto& [from, to] : {std::pair(file, copy), std::pair(LogOf(file), LogOf(copy))}) {
        if (!fs::exists(from)) continue;
        const std::optional<std::string> bytes = ReadFile(from);
        if (!bytes || !WriteFile(to, *bytes)) throw std::runtime_error(Format("cannot read {0}", from.string()));
    }
    return ReadInPlace(copy, file);
}

/// Writes the records that differ from `before`, which the file holds, unless that would put them out of order: the
/// records that remain must keep their order, and those that are new must follow them all.
bool WriteChanges(Database& database, std::string_view name, const std::vector<Record>& records,
                  const std::vector<Record>& before) {
    std::map<std::string_view, std::size_t> placeBefore;
    for (std::size_t place = 0; place < before.size(); ++place) placeBefore[before[place].Key] = place;
    std::optional<std::size_t> lastPlace;
    bool anyNew = false;
    for (const Record& record : records) {
        const auto found = placeBefore.find(record.Key);
        if (found == placeBefore.end()) {
            anyNew = true;
        } else if (anyNew || (lastPlace && found->second < *lastPlace)) {
            return false;
        } else {
            lastPlace = found->second;
        }
    }

    std::set<std::string_view> keys;
    for (const Record& record : records) keys.insert(record.Key);
    for (const Record& record : before) {
        if (!keys.contains(record.Key))
            database.Run("DELETE FROM records WHERE owner = ? AND key = ?", {name, record.Key});
    }
    for (const Record& record : records) {
        const auto found = placeBefore.find(record.Key);
        if (found == placeBefore.end() || before[found->second] != record) database.WriteRecord(name, record);
    }
    return true;
}

}  // namespace

Found Read(const fs::path& file) {
    if (!fs::exists(file)) return {Status::Absent};
    // SQLite takes a file of no bytes for a new database, but a save that was ever written holds its tables.
    if (std::error_code failed; fs::file_size(file, failed) == 0 && !failed) return {Status::Damaged};
    try {
        return ReadInPlace(file, file);
    } catch (const DatabaseError&) {
        return ReadFromCopy(file);
    }
}

std::string IdentityOf(const fs::path& file) {
    const std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) return {};
    // SQLite refuses a file that is shorter than its header says, even for the pages that are there; the missing ones
    // are given as zeros, which read as damaged only where they are needed.
    std::string whole = *bytes;
    constexpr std::string_view Header = "SQLite format 3";
    if (whole.size() >= 32 && whole.starts_with(Header)) {
        const auto byte = [&](std::size_t at) {
            return static_cast<std::size_t>(static_cast<unsigned char>(whole[at]));
        };
        const std::size_t pageSize = byte(16) << 8 | byte(17);
        const std::size_t pages = byte(28) << 24 | byte(29) << 16 | byte(30) << 8 | byte(31);
        const std::size_t size = (pageSize == 1 ? 65536 : pageSize) * pages;
        if (size > whole.size() && size <= std::size_t{1} << 30) whole.resize(size, '\0');
    }
    // The latest commits may be in the log alone, but a damaged log is no reason to give up on the file.
    for (const bool withLog : {true, false}) {
        try {
            const TemporaryFolder folder;
            const fs::path copy = folder.Path() / file.filename();
            if (!WriteFile(copy, whole)) return {};
            const std::optional<std::string> log = withLog ? ReadFile(LogOf(file)) : std::nullopt;
            if (withLog && (!log || !WriteFile(LogOf(copy), *log))) continue;
            Database database(copy);
            std::string identity = database.Lookup("SELECT identity FROM device");
            if (!identity.empty()) return identity;
        } catch (const std::exception&) {
        }
    }
    return {};
}

Database OpenForWriting(const fs::path& file) {
    Database database = OpenAlone(file);
    database.Run("PRAGMA journal_mode = WAL");
    database.Run("PRAGMA synchronous = NORMAL");
    return database;
}

void Write(Database& database, const Save& save, const std::set<std::string>& datasetNames, const Save* written) {
    database.Run("BEGIN IMMEDIATE");
    if (database.Version() == 0) {
        database.Run("CREATE TABLE device (identity TEXT)");
        database.Run(
            "CREATE TABLE datasets (name TEXT PRIMARY KEY, cloud_id TEXT, identity TEXT, deletions INTEGER,"
            " delete_pending INTEGER)");
        database.CreateRecordTable();
        database.SetVersion(FormatVersion);
    }
    database.Run("REPLACE INTO device (rowid, identity) VALUES (1, ?)", {save.identity});
    for (const std::string& name : datasetNames) {
        const LocalDataset& dataset = save.datasets.at(name);
        database.Run("REPLACE INTO datasets VALUES (?, ?, ?, ?, ?)",
                     {name, dataset.cloudId, dataset.identity, dataset.deletions, std::int64_t{dataset.deletePending}});
        const LocalDataset* before = written ? FindValue(written->datasets, name) : nullptr;
        if (before && WriteChanges(database, name, dataset.records, before->records)) continue;
        database.DeleteRecords(name);
        for (const Record& record : dataset.records) database.WriteRecord(name, record);
    }
    database.Run("COMMIT");
}

fs::path LogOf(const fs::path& file) { return file.string() + "-wal"; }

}  // namespace SaveFile
}  // namespace Services
