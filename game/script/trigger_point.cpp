#include "game/script/trigger_point.h"

#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/quest_manager.h"

REFLECT(ShowDialog, Component) {
    FIELD(Dialog);
    FIELD(TitleId);
    FIELD(DescriptionId);
}

REFLECT(ActivateQuest, Component) { FIELD(QuestToActivate); }

void ActivateQuest::Awake() { OnTriggerPoint->Add(this, &ActivateQuest::HandleTriggerPoint); }

void ActivateQuest::OnDestroy() { OnTriggerPoint->Remove(this, &ActivateQuest::HandleTriggerPoint); }

void ActivateQuest::HandleTriggerPoint(ActivateQuest&, Ship&) {
    if (QuestToActivate && QuestManager::Available()) QuestManager::Instance().ActivateQuest(*QuestToActivate, false);
}
