#pragma once

#include <functional>
#include <tuple>

#include "services/cloud/private/save_file.h"

namespace Services {

/// The device's save: held in memory, and written at the end of each frame that changed it.
///
/// "save.db" is the save itself, and "save.good.db" a copy of it at the last settled moment at which every record was
/// sound: a start that needed no mending, a clean quit, or a save some minutes after the last copy. "save.identity"
/// holds the identity alone, so that a save that is lost does not take with it the way to the cloud's copy. A damaged
/// save is renamed "save.damaged-N.db" and the copy of the same identity takes its place, or else the cloud's; a
/// record that cannot be read is kept in "save.damaged-records.jsonl" and taken from the copy.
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

    /// Whether a record that a dataset gains now starts afresh: so it does until the dataset first synchronises after
    /// a save that was lost with no copy left on the device, while the cloud could not give it back.
    bool StartsAfresh(const std::string& dataset) const {
        return m_afreshUntilSynced && !m_synchronised.contains(dataset);
    }
    void Synchronised(const std::string& dataset) { m_synchronised.insert(dataset); }

    /// What cannot be written stays in memory, and is tried again together with whatever has changed since.
    void Commit();
    /// Nothing is committed while what it gives lives.
    std::shared_ptr<void> Hold();

private:
    std::filesystem::path File(std::string_view name) const { return m_folder / name; }
    std::set<std::string> DatasetNames() const;
    void KeepGoodCopy(const Save& save) const;
    void RefreshGoodCopy();
    bool Sound(const Save& save) const;
    /// The last good copy, unless it is of another identity than `identity`.
    std::optional<Save> ReadGoodCopy(const std::string& identity) const;
    void SetAside(const std::string& dataset, const Record& record, std::string_view why);
    /// Appends what is waiting to "save.damaged-records.jsonl". Throws when it cannot.
    void WriteSetAside();
    void KeepIdentity();
    void Recover(SaveFile::Status status);
    void SetAside() const;
    void Write();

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
    /// What "save.identity" holds.
    std::optional<std::string> m_keptIdentity;
    /// The lines of "save.damaged-records.jsonl" not yet written. Until they are, nothing else is, so that "save.db"
    /// still holds the values that they keep.
    std::vector<std::string> m_setAside;
    /// Each record that was kept aside and could not be mended, and its damaged value: while it holds that value, the
    /// save is not sound.
    std::vector<std::tuple<std::string, std::string, std::optional<std::string>>> m_unmended;
    bool m_afreshUntilSynced = false;
    std::set<std::string> m_synchronised;

    /// Every dataset has been read, so a settled save is one that the game made whole.
    bool m_read = false;
    /// Something was written since the last good copy.
    bool m_copyBehind = false;
    /// In real seconds.
    double m_copyDueAt = 0;

    bool m_changed = false;
    std::set<std::string> m_changedDatasets;
    bool m_mustSetAside = false;
    /// In real seconds; none while writing works.
    std::optional<double> m_retryAt;
    std::vector<std::weak_ptr<void>> m_holds;
};

}  // namespace Services
