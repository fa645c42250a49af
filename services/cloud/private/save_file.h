#pragma once

#include <map>
#include <set>

#include "services/cloud/private/database.h"

namespace Services {

/// This device's copy of one dataset.
struct LocalDataset {
    std::vector<Record> records;
    // Sync counts mean something only to the cloud, and the identity, that gave them.
    std::string cloudId;
    std::string identity;
    /// How often the cloud's copy had been deleted when this one last heard.
    std::int64_t deletions = 0;
    bool deletePending = false;

    const Record* Find(std::string_view key) const;
    Record& FindOrAdd(std::string_view key);
};

/// All that a device has saved.
struct Save {
    std::string identity;
    std::map<std::string, LocalDataset> datasets;
};

/// The format of a save on disk.
namespace SaveFile {

enum class Status { Good, Absent, Damaged };

struct Found {
    Status status = Status::Absent;
    Save save;
};

/// Changes nothing on disk. Throws when the file is from a newer version of the game, or cannot be got at.
Found Read(const std::filesystem::path& file);
/// The identity that a save names, read from its own table, even in a file that is otherwise damaged; empty when that
/// table does not read. Changes nothing on disk.
std::string IdentityOf(const std::filesystem::path& file);
/// Opens a file so that a commit is one append to its log: quick, and whole or absent after a crash.
Database OpenForWriting(const std::filesystem::path& file);
/// Writes the identity and the named datasets, in one transaction. Given what the file holds already, it writes only
/// the records that differ from it.
void Write(Database& database, const Save& save, const std::set<std::string>& datasetNames,
           const Save* written = nullptr);
/// The log that SQLite keeps beside the file, which holds the latest commits.
std::filesystem::path LogOf(const std::filesystem::path& file);

}  // namespace SaveFile
}  // namespace Services
