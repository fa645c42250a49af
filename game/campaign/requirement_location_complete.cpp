/*
 * Reads the share of completed islands from the location quest on an update by the quest manager;
 * other providers leave the stored progress as it stands.
 */
#include "game/campaign/requirement_location_complete.h"

#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/campaign/location_quest.h"

REFLECT(RequirementLocationComplete, QuestRequirement) {}

void RequirementLocationComplete::UpdateElement(IElementDataProvider& provider) {
    const auto* location = Cast<LocationQuest>(quest.Get());
    if (Cast<QuestManager>(&provider) && location) m_completion = location->IslandCompletion();
}
