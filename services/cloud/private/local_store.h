#pragma once

#include <functional>

#include "services/cloud/private/save_file.h"

namespace Services {

/// The device's save: held in memory, and written at the end of each frame that changed it.
///
/// "save.db" is the save itself, and "save.good.db" a copy of it as found at a start whose every record could be read.
/// A damaged save is renamed "save.damaged-N.db" and the copy takes its place; a record that cannot be read is kept in
/// "save.damaged-records.jsonl" and taken from the copy.
class LocalStore {
public:
    static LocalStore& Get();

    void Open(const std::filesystem::path& folder);

    const std::string& Identity() const { return m_save.identity; }
    void SetIdentity(std::string identity);
    const LocalDataset& Read(const std::string& name) { return m_save.datasets[name]; }
    LocalDataset& Edit(const std::string& name);
    void EmptyDatasets();

    bool TakeFromGoodCopy(const std::string& dataset, std::string_view key, std::string_view why,
                          const std::function<bool(const std::string&)>& intact);
    void SavesRead();

    /// What cannot be written stays in memory, and is tried again together with whatever has changed since.
    void Commit();
    /// Nothing is committed while what it gives lives.
    std::shared_ptr<void> Hold();

private:
    std::filesystem::path File(std::string_view name) const { return m_folder / name; }
    std::set<std::string> DatasetNames() const;
    void KeepGoodCopy(const Save& save) const;
    void SetAside(const std::string& dataset, const Record& record, std::string_view why) const;
    void Recover(SaveFile::Status status);
    void SetAside() const;

    std::filesystem::path m_folder;
    Save m_save;
    /// What "save.db" holds of it.
    Save m_written;
    std::optional<Database> m_database;
    /// The save as it was found sound, until every dataset has been read.
    std::optional<Save> m_asFound;
    /// Read when a record is first needed from it.
    std::optional<Save> m_goodCopy;
    bool m_repaired = false;

    bool m_changed = false;
    std::set<std::string> m_changedDatasets;
    bool m_mustSetAside = false;
    /// In real seconds; none while writing works.
    std::optional<double> m_retryAt;
    std::vector<std::weak_ptr<void>> m_holds;
};

}  // namespace Services
