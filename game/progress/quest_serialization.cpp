#include "game/progress/quest_serialization.h"

#include "engine/base/log.h"
#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/base_quest.h"
#include "framework/scripting/quests/basic_elements.h"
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
    std::vector<BaseQuest*> lost;
    for (const Ref<Quest>& quest : std::vector(manager.Quests())) {
        auto* saved = Cast<BaseQuest>(quest.Get());
        if (saved && !Load(*saved)) lost.push_back(saved);
    }
    // Settling a lost quest can show another one's record behind, and mending that one can show a third's.
    while (SettleLost(lost) || MendBehind(lost)) {
    }
    AnnounceSettled(lost);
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
    return DataUtils::Load<QuestSavePacket>(key, *text, &StateSense);
}

std::string QuestSerialization::StateSense(const QuestSavePacket& packet) {
    const int state = static_cast<int>(packet.state);
    return state >= 0 && state <= 2 ? std::string() : Format("it holds no quest state, but {0}", state);
}

QuestState QuestSerialization::ShownByFollowers(const BaseQuest& quest) {
    // A quest that follows another has seen it reach the state it waits for: activated, it shows the state of its
    // dependencies; complete, that of the quests its requirements name as well. Only saved ones tell: the state of
    // another, such as a battle's objective, is of this run alone.
    QuestState state = QuestState::Inactive;
    for (const Ref<Quest>& dependant : quest.Dependants()) {
        if (!Cast<BaseQuest>(dependant.Get()) || dependant->State() == QuestState::Inactive) continue;
        for (const QuestDependancy& dependancy : dependant->Dependancies) {
            if (dependancy.Quest.Get() == &quest) state = std::max(state, dependancy.State);
        }
        if (dependant->State() != QuestState::Complete) continue;
        for (const Ref<QuestRequirement>& requirement : dependant->Requirements) {
            const auto* named = Cast<RequirementQuestDependancies>(requirement.Get());
            for (const QuestDependancy& dependancy : named ? named->Dependacies : std::vector<QuestDependancy>()) {
                if (dependancy.Quest.Get() == &quest) state = std::max(state, dependancy.State);
            }
        }
    }
    return state;
}

bool QuestSerialization::DoneWaiting(const BaseQuest& quest) {
    // Only what other quests' states tell counts: the progress of other requirements is not known at the start.
    const auto done = [](const Ref<QuestRequirement>& requirement) {
        return Cast<RequirementQuestDependancies>(requirement.Get()) && requirement->Progress() >= 1;
    };
    return !quest.Requirements.empty() && std::ranges::all_of(quest.Requirements, done);
}

bool QuestSerialization::SettleLost(const std::vector<BaseQuest*>& lost) {
    // Lost records that follow one another are settled from the last.
    bool settled = false;
    for (bool changed = true; changed;) {
        changed = false;
        for (BaseQuest* quest : lost) {
            QuestState state = ShownByFollowers(*quest);
            // Reached, and all it waits for is done: it was complete, and its rewards are not given again.
            if (state == QuestState::Active && DoneWaiting(*quest)) state = QuestState::Complete;
            if (state <= quest->State()) continue;
            // Set, not reached: nothing it grants on the way is granted again.
            quest->SetState(state);
            changed = settled = true;
        }
    }
    return settled;
}

bool QuestSerialization::MendBehind(std::vector<BaseQuest*>& lost) {
    if (!m_dataset || !m_manager) return false;
    bool mended = false;
    for (const Ref<Quest>& candidate : std::vector(m_manager->Quests())) {
        auto* quest = Cast<BaseQuest>(candidate.Get());
        if (!quest || !quest->Saved() || quest->UniqueId().empty() || Contains(lost, quest)) continue;
        const QuestState shown = ShownByFollowers(*quest);
        if (shown <= quest->State()) continue;
        // A record that reads but is behind the quests after it is as unsound as one that cannot be read.
        const std::string why =
            Format("makes no sense: it is {0}, behind the quests that follow it", EnumName(quest->State()));
        const auto sound = [&](const std::string& copy) {
            const std::optional<QuestSavePacket> packet = Decode(quest->UniqueId(), copy);
            return packet && packet->state >= shown;
        };
        if (DataUtils::Repair(*m_dataset, quest->UniqueId(), why, sound)) {
            Apply(*quest, Decode(quest->UniqueId(), m_dataset->Get(quest->UniqueId())));
        } else {
            m_dataset->StartAfresh(quest->UniqueId(), std::nullopt);
            quest->SetSaved(false);
            lost.push_back(quest);
        }
        mended = true;
    }
    return mended;
}

void QuestSerialization::AnnounceSettled(const std::vector<BaseQuest*>& lost) {
    for (BaseQuest* quest : lost) {
        if (quest->State() == QuestState::Inactive) continue;
        // Those after it came once its trigger rewards had been given and shown; they are not announced again.
        for (const Ref<QuestReward>& reward : quest->TriggerRewards) {
            if (reward) reward->SetProcessed(true);
        }
        Log::Warning("The quest \"{0}\" ({1}) starts afresh as {2}, as the quests around it show", quest->UniqueId(),
                     quest->Name(), EnumName(quest->State()));
        Save(*quest);
    }
}

void QuestSerialization::Apply(BaseQuest& quest, const std::optional<QuestSavePacket>& packet) {
    quest.SetSaved(false);
    if (!packet) return;
    quest.SetState(packet->state);
    quest.Load(packet->data.value_or(""));
    quest.SetSaved(true);
}

bool QuestSerialization::Load(BaseQuest& quest) {
    if (!m_dataset || quest.UniqueId().empty()) return true;
    bool afresh = false;
    Apply(quest, DataUtils::LoadOrRepair<QuestSavePacket>(*m_dataset, quest.UniqueId(), afresh, &StateSense));
    if (afresh) m_dataset->StartAfresh(quest.UniqueId(), std::nullopt);
    return !afresh;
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
        // One that started afresh here shows only what the others told of it: an intact remote one knows better.
        const int remote = rank(conflict.RemoteRecord);
        const bool localLost = conflict.LocalRecord.StartedAfresh() && remote >= 0;
        resolved.push_back(localLost || rank(conflict.LocalRecord) < remote ? conflict.ResolveWithRemoteRecord()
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
