#pragma once

#include "engine/core.h"
#include "framework/scripting/quests/quest.h"
#include "game/progress/dataset_provider.h"

class BaseQuest;
class QuestManager;
class QuestReward;

/// The role of a quest at which the journey is saved: reaching it writes the quests whose save waited for it.
class IJourneySavePoint {
public:
    virtual ~IJourneySavePoint() = default;
};

/// Keeps the state of every saved quest in the dataset "quests", one record per quest under its unique id, written as
/// soon as the quest reaches a state worth saving. Of two devices, the further state wins.
class QuestSerialization final : public Component, public IDatasetProvider {
public:
    /// The record body.
    struct QuestSavePacket {
        std::string name;  ///< The quest asset's, for people reading the records.
        QuestState state = QuestState::Inactive;
        std::optional<std::string> data;  ///< The quest kind's own.

        REFLECTED_RECORD(QuestSavePacket);
    };

    /// Made with the quest manager, whose template carries it.
    static QuestSerialization& Instance();

    void CreateDataset(const Services::CognitoSyncManager& syncManager) override;
    Services::Dataset* Dataset() const override { return m_dataset.get(); }
    /// Initialises the quest manager, which has every saved quest restored before it files them.
    void LoadDataset() override;
    /// Nothing: each quest is written when it is due.
    void SaveDataset() override {}
    bool IsDirty() const override { return m_dirty; }
    void SetIsDirty(bool dirty) override { m_dirty = dirty; }

    /// False when its record could not be read, and no good copy held it: it starts afresh.
    bool Load(BaseQuest& quest);
    /// The save on reaching a state: at once, or for a quest that defers, at the journey's next save point.
    void Save(BaseQuest& quest, QuestState desiredState);
    /// Writes the quest's record now.
    void Save(BaseQuest& quest);
    /// Marks a reward shown to the player, and writes its quest's record at once when that keeps the flag, so that
    /// news already shown is not announced again after a restart.
    static void RewardShown(QuestReward& reward);
    /// Forgets the waiting saves and loads every quest again.
    void ResetData();

private:
    REFLECTED(QuestSerialization);
    void Awake() override;
    void OnDestroy() override;
    std::optional<QuestSavePacket> Decode(std::string_view key, const std::optional<std::string>& text) const;
    /// Why a packet makes no sense: a state that is none of the three. Nothing when it makes sense.
    static std::string StateSense(const QuestSavePacket& packet);
    void Apply(BaseQuest& quest, const std::optional<QuestSavePacket>& packet);
    /// The furthest state that the quests after it show the quest to have reached.
    static QuestState ShownByFollowers(const BaseQuest& quest);
    /// Whether every requirement of the quest waits for other quests' states, and all are reached.
    static bool DoneWaiting(const BaseQuest& quest);
    /// Quests whose records start afresh take the states that the quests after them show, and complete when they
    /// were reached and are done waiting. Whether any changed.
    static bool SettleLost(const std::vector<BaseQuest*>& lost);
    /// A record behind the quests after it is kept aside and taken from the last good copy when that is not behind;
    /// otherwise its quest joins `lost`. Whether any was mended.
    bool MendBehind(std::vector<BaseQuest*>& lost);
    /// Writes the settled quests, their trigger rewards marked shown, and says so.
    void AnnounceSettled(const std::vector<BaseQuest*>& lost);
    void HandleManagerInitialisation(QuestManager& manager);
    void HandleQuestActivated(Quest& quest);
    void HandleQuestCompleted(Quest& quest);
    void HandeSaveRequest(Quest& quest);
    bool HandleSyncConflict(Services::Dataset& dataset, const std::vector<Services::SyncConflict>& conflicts);
    void HandleSyncSuccess(Services::Dataset& dataset, const Services::SyncSuccessEventArgs& event);
    void LoadData(const std::vector<Services::Record>& records);

    Ref<QuestManager> m_manager;
    std::shared_ptr<Services::Dataset> m_dataset;
    std::vector<Ref<BaseQuest>> m_defferedSaveList;  ///< Only in memory: waits that a run ends lose their state.
    std::optional<std::vector<Services::Record>> m_resolvedRecords;
    bool m_dirty = false;
};
