/*
 * Marks the requirement complete when the provider is the current game manager and its store
 * counts at least one sail; other providers change nothing.
 */
#include "game/progress/requirement_buy_sails.h"

#include "engine/reflection/reflect.h"
#include "game/progress/game_manager.h"
#include "game/views/ui_global_data_store.h"

REFLECT(RequirementBuySails, QuestRequirement) {}

void RequirementBuySails::UpdateElement(IElementDataProvider& provider) {
    const auto* manager = Cast<GameManager>(&provider);
    if (manager && manager == GameManager::Instance() && manager->DataStore().NumSails() > 0) m_complete = true;
}
