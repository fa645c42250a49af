/*
 * Copies the island's completion share out of the quest when the updating provider is the quest
 * manager; with another provider m_completion keeps its value.
 */
#include "game/campaign/requirement_island_complete.h"

#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/campaign/island_data.h"

REFLECT(RequirementIslandComplete, QuestRequirement) {}

void RequirementIslandComplete::UpdateElement(IElementDataProvider& provider) {
    const auto* island = Cast<IslandData>(quest.Get());
    if (Cast<QuestManager>(&provider) && island) m_completion = island->Completion();
}
