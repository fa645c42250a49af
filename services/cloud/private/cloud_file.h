#pragma once

#include <map>

#include "services/cloud/private/database.h"

namespace Services {

/// The cloud's side, for the length of one transaction: a file that any number of devices share. Nothing changes in it
/// unless `Commit` is reached.
class CloudFile {
public:
    explicit CloudFile(const std::filesystem::path& file);

    /// Tells this cloud from one that was made in its place.
    std::string Id();
    /// The identity that a device has, given its logins. One whose login belongs to another is joined to that.
    std::string Identify(std::string identity, const std::map<std::string, std::string>& logins);

    // `owner` names one dataset of one identity.

    /// The names of the datasets that the cloud holds records of for an identity.
    std::vector<std::string> DatasetsOf(std::string_view identity);
    std::int64_t Deletions(std::string_view owner);
    void Delete(std::string_view owner);
    std::vector<Record> Records(std::string_view owner) { return m_database.ReadRecords(owner); }
    void Write(std::string_view owner, const Record& record) { m_database.WriteRecord(owner, record); }

    void Commit() { m_database.Run("COMMIT"); }

private:
    std::string Survivor(std::string identity);

    Database m_database;
};

}  // namespace Services
