/*
 * Opens a shared cloud file inside a write transaction, makes its tables if the file is new, and
 * works on them until Commit or destruction ends the transaction. Logins lead to identities, and a
 * merged identity leads to its survivor in a single step, which holds because Identify keeps the
 * merges flat. Records and deletion counts belong to an owner, written as an identity, a slash and
 * a dataset name.
 */
#include "services/cloud/private/cloud_file.h"

#include <sqlite3.h>

#include "engine/base/random.h"
#include "engine/base/text.h"

namespace Services {
namespace {
constexpr int FormatVersion = 1;

/// SQLite takes a file shorter than its header for an empty database, and would write over it.
bool HoldsBytes(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return !error && size > 0;
}

}  // namespace

CloudFile::CloudFile(const std::filesystem::path& file) : m_database(file) {
    // Long enough for another device to finish a transaction, and short enough not to be seen.
    m_database.Run("PRAGMA busy_timeout = 20");
    // Taking the write lock before reading the version means that two devices cannot both find a
    // new file and create the tables.
    m_database.Run("BEGIN IMMEDIATE");
    const std::int64_t version = m_database.Version();
    if (version == FormatVersion) return;
    if (version > FormatVersion) throw DatabaseError(0, "the cloud is of a newer version of the game");
    // SQLITE_CORRUPT makes IsDamage true, unlike the 0 thrown above for a newer version.
    if (version != 0 || !m_database.Lookup("SELECT name FROM sqlite_master").empty() || HoldsBytes(file)) {
        throw DatabaseError(SQLITE_CORRUPT, "the file is not a cloud");
    }
    m_database.Run("CREATE TABLE cloud (id TEXT)");
    m_database.Run("INSERT INTO cloud VALUES (?)", {Engine::NewGuid()});
    m_database.Run("CREATE TABLE logins (login TEXT PRIMARY KEY, identity TEXT)");
    m_database.Run("CREATE TABLE merges (identity TEXT PRIMARY KEY, survivor TEXT)");
    m_database.Run("CREATE TABLE deletions (owner TEXT PRIMARY KEY, count INTEGER)");
    m_database.CreateRecordTable();
    m_database.SetVersion(FormatVersion);
}

std::string CloudFile::Id() { return m_database.Lookup("SELECT id FROM cloud"); }

std::string CloudFile::Survivor(std::string identity) {
    std::string survivor = m_database.Lookup("SELECT survivor FROM merges WHERE identity = ?", {identity});
    return survivor.empty() ? identity : survivor;
}

std::string CloudFile::Identify(std::string identity, const std::map<std::string, std::string>& logins) {
    identity = Survivor(std::move(identity));
    for (const auto& [provider, login] : logins) {
        // A login that is already known keeps its first identity, so the lookup below finds either
        // this identity or the earlier holder's survivor.
        m_database.Run("INSERT OR IGNORE INTO logins VALUES (?, ?)", {login, identity});
        std::string holder = Survivor(m_database.Lookup("SELECT identity FROM logins WHERE login = ?", {login}));
        if (holder == identity) continue;
        // With A merged into B and B now joining C, this points A at C before B is pointed there
        // too. Without it, Survivor(A) would stop at B.
        m_database.Run("UPDATE merges SET survivor = ? WHERE survivor = ?", {holder, identity});
        m_database.Run("REPLACE INTO merges VALUES (?, ?)", {identity, holder});
        identity = std::move(holder);
    }
    return identity;
}

std::vector<std::string> CloudFile::DatasetsOf(std::string_view identity) {
    const std::string prefix = std::string(identity) + '/';
    std::vector<std::string> names;
    // For the identity "ab" the prefix is "ab/", 3 long, so the owner "ab/main" matches and yields
    // "main" from position 4.
    m_database.Run("SELECT DISTINCT substr(owner, ?1 + 1) FROM records WHERE substr(owner, 1, ?1) = ?2 ORDER BY 1",
                   {static_cast<std::int64_t>(prefix.size()), prefix},
                   [&](const Database::Row& row) { names.push_back(row.Text(0)); });
    return names;
}

std::int64_t CloudFile::Deletions(std::string_view owner) {
    return Engine::ParseInt64(m_database.Lookup("SELECT count FROM deletions WHERE owner = ?", {owner})).value_or(0);
}

void CloudFile::Delete(std::string_view owner) {
    // The count outlives the records and grows with each call, even for an owner that has none.
    m_database.Run("REPLACE INTO deletions VALUES (?, ?)", {owner, Deletions(owner) + 1});
    m_database.DeleteRecords(owner);
}

}  // namespace Services
