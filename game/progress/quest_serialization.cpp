#include "game/progress/quest_serialization.h"

#include "engine/base/log.h"
#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/base_quest.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/campaign/item_reward.h"
#include "game/campaign/location_quest.h"
#include "game/campaign/location_reward.h"
#include "game/progress/data_utils.h"

using Services::Record;

REFLECT(QuestSerialization, Component) {}
REFLECT(QuestSerialization::QuestSavePacket) {
    FIELD(name);
    FIELD(state);
    FIELD(data);
}

namespace {

WorldLocal<Ref<QuestSerialization>> s_instance;

/// Those whose record says which of their trigger rewards the player has been shown.
bool KeepsShownRewards(const Quest& quest) {
    return Cast<const AwardQuest>(&quest) || Cast<const LocationQuest>(&quest);
}

}  // namespace

QuestSerialization& QuestSerialization::Instance() {
    if (!*s_instance) (void)QuestManager::Instance();
    return Require(s_instance->Get());
}

void QuestSerialization::Awake() {
    *s_instance = this;
    m_manager = GetComponent<QuestManager>();
    if (!m_manager) return;
    // At once, not at the first frame: a load can come before that, and must find the quests restored.
    m_manager->OnManagerInitialisation.Add(this, &QuestSerialization::HandleManagerInitialisation);
    m_manager->OnQuestActivated.Add(this, &QuestSerialization::HandleQuestActivated);
    m_manager->OnQuestCompleted.Add(this, &QuestSerialization::HandleQuestCompleted);
    m_manager->OnSaveRequest.Add(this, &QuestSerialization::HandeSaveRequest);
}

void QuestSerialization::OnDestroy() {
    if (s_instance->Get() == this) *s_instance = nullptr;
}

void QuestSerialization::CreateDataset(const Services::CognitoSyncManager& syncManager) {
    m_dataset = syncManager.OpenOrCreateDataset("quests");
    m_dataset->OnSyncSuccess.Add(this, &QuestSerialization::HandleSyncSuccess);
    m_dataset->OnSyncConflict = [self = Ref<QuestSerialization>(this)](Services::Dataset& dataset,
                                                                       const std::vector<Services::SyncConflict>& all) {
        return self ? self->HandleSyncConflict(dataset, all) : true;
    };
    m_dataset->OnDatasetMerged = [](Services::Dataset&, const std::vector<std::string>&) { return true; };
    m_dataset->OnDatasetDeleted = [](Services::Dataset&) { return true; };
}

void QuestSerialization::LoadDataset() {
    if (m_manager) m_manager->Initialise();
}

void QuestSerialization::HandleManagerInitialisation(QuestManager& manager) {
    if (&manager != m_manager.Get()) return;
    for (const Ref<Quest>& quest : std::vector(manager.Quests())) {
        if (auto* saved = Cast<BaseQuest>(quest.Get())) Load(*saved);
    }
    // The rewards still waiting to be shown lived only in memory: announce them again, so that they are queued and
    // their quest can complete. Nothing is granted again.
    for (const Ref<Quest>& quest : std::vector(manager.Quests())) {
        if (!KeepsShownRewards(*quest) || quest->State() != QuestState::Active) continue;
        for (const Ref<QuestReward>& reward : std::vector(quest->TriggerRewards)) {
            if (!reward || reward->Processed()) continue;
            if (auto* item = Cast<ItemReward>(reward.Get()); item && !item->Items().empty()) {
                (*ItemReward::OnItemReward)(*item);
            } else if (auto* location = Cast<LocationReward>(reward.Get())) {
                (*LocationReward::OnLocationReward)(*location);
            }
        }
    }
}

std::optional<QuestSerialization::QuestSavePacket> QuestSerialization::Decode(
    std::string_view key, const std::optional<std::string>& text) const {
    if (!text) return std::nullopt;
    std::optional<QuestSavePacket> packet = DataUtils::Load<QuestSavePacket>(*text);
    const int state = packet ? static_cast<int>(packet->state) : 0;
    if (state < 0 || state > 2) {
        Log::Warning("The saved record \"{0}\" holds no quest state, and is left out", key);
        packet.reset();
    }
    return packet;
}

void QuestSerialization::Apply(BaseQuest& quest, const std::optional<QuestSavePacket>& packet) {
    quest.SetSaved(false);
    if (!packet) return;
    quest.SetState(packet->state);
    quest.Load(packet->data.value_or(""));
    quest.SetSaved(true);
}

void QuestSerialization::Load(BaseQuest& quest) {
    if (!m_dataset || quest.UniqueId().empty()) return;
    Apply(quest, Decode(quest.UniqueId(), m_dataset->Get(quest.UniqueId())));
}

void QuestSerialization::Save(BaseQuest& quest, QuestState desiredState) {
    if (!Contains(quest.AutoSaveStates(), desiredState)) return;
    if (!quest.DeferredSave() || quest.Saved()) {
        Save(quest);
        if (Cast<IJourneySavePoint>(&quest)) {
            for (const Ref<BaseQuest>& waiting : std::exchange(m_defferedSaveList, {})) {
                if (waiting) Save(*waiting);
            }
        }
    } else if (std::ranges::find(m_defferedSaveList, Ref<BaseQuest>(&quest)) == m_defferedSaveList.end()) {
        m_defferedSaveList.emplace_back(&quest);
    }
}

void QuestSerialization::Save(BaseQuest& quest) {
    if (!m_dataset || quest.UniqueId().empty()) return;
    DataUtils::Save(*m_dataset, quest.UniqueId(), QuestSavePacket{quest.Name(), quest.State(), quest.Save()});
    quest.SetSaved(true);
}

void QuestSerialization::RewardShown(QuestReward& reward) {
    reward.SetProcessed(true);
    QuestSerialization* saves = s_instance->Get();
    if (!saves || !saves->m_manager) return;
    for (const Ref<Quest>& quest : saves->m_manager->Quests()) {
        auto* saved = Cast<BaseQuest>(quest.Get());
        if (!saved || !KeepsShownRewards(*saved) || !Contains(saved->TriggerRewards, Ref<QuestReward>(&reward)))
            continue;
        // A quest whose first save waits for the journey's save point keeps waiting, and takes its flags along then.
        if (!saved->DeferredSave() || saved->Saved()) saves->Save(*saved);
        return;
    }
}

void QuestSerialization::ResetData() {
    m_defferedSaveList.clear();
    LoadDataset();
}

void QuestSerialization::HandleQuestActivated(Quest& quest) {
    if (auto* saved = Cast<BaseQuest>(&quest)) Save(*saved, QuestState::Active);
}

void QuestSerialization::HandleQuestCompleted(Quest& quest) {
    if (auto* saved = Cast<BaseQuest>(&quest)) Save(*saved, QuestState::Complete);
}

void QuestSerialization::HandeSaveRequest(Quest& quest) {
    if (auto* saved = Cast<BaseQuest>(&quest)) Save(*saved);
}

bool QuestSerialization::HandleSyncConflict(Services::Dataset& dataset,
                                            const std::vector<Services::SyncConflict>& conflicts) {
    std::vector<Record>& resolved = m_resolvedRecords.emplace();
    for (const Services::SyncConflict& conflict : conflicts) {
        // A side that does not decode is lower than every state; equal states keep the local record.
        const auto rank = [&](const Record& record) {
            const std::optional<QuestSavePacket> packet = Decode(conflict.Key(), record.Value);
            return packet ? static_cast<int>(packet->state) : -1;
        };
        resolved.push_back(rank(conflict.LocalRecord) < rank(conflict.RemoteRecord)
                               ? conflict.ResolveWithRemoteRecord()
                               : conflict.ResolveWithLocalRecord());
    }
    dataset.Resolve(resolved);
    return true;
}

void QuestSerialization::HandleSyncSuccess(Services::Dataset&, const Services::SyncSuccessEventArgs& event) {
    if (m_resolvedRecords) {
        const std::vector<Record> resolved = std::move(*m_resolvedRecords);
        m_resolvedRecords.reset();
        LoadData(resolved);
    }
    LoadData(event.UpdatedRecords);
}

void QuestSerialization::LoadData(const std::vector<Record>& records) {
    if (!m_manager || !m_dataset) return;
    for (const Record& record : records) {
        BaseQuest* quest = nullptr;
        for (const Ref<Quest>& candidate : m_manager->Quests()) {
            auto* saved = Cast<BaseQuest>(candidate.Get());
            if (saved && saved->UniqueId() == record.Key) {
                quest = saved;
                break;
            }
        }
        if (!quest) continue;
        const QuestState before = quest->State();
        Apply(*quest, Decode(record.Key, m_dataset->Get(record.Key)));
        m_manager->QuestLoaded(*quest, before);
    }
}
