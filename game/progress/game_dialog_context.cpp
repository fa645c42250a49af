/*
 * Answers the message dialogs from the game as it stands at the call and keeps no copy; without a
 * journey or a global data store it falls back to elsewhere or to 0.
 */
#include "game/progress/game_dialog_context.h"

#include "engine/reflection/reflect.h"
#include "game/campaign/journey_manager.h"
#include "game/items/economy_data.h"
#include "game/progress/data_access.h"

REFLECT(GameDialogContext, DialogContext) {}

DialogContext::Place GameDialogContext::PlayerPlace() const {
    const JourneyManager* journey = JourneyManager::Instance();
    if (!journey) return Place::Elsewhere;
    // There is no default case, so a compiler that checks switches over enums can point out a
    // location added later.
    switch (journey->CurrentLocation()) {
        case JourneyLocation::InGame: return Place::Battle;
        case JourneyLocation::Harbour: return Place::Harbour;
        case JourneyLocation::Tavern: return Place::Tavern;
        case JourneyLocation::Loading: break;
    }
    return Place::Elsewhere;
}

int GameDialogContext::Tier() const {
    const UIGlobalDataStore* store = DataAccess::GlobalData();
    return store ? static_cast<int>(store->Tier()) : 0;
}

int GameDialogContext::AdvertReward() const { return EconomyData::GetAdvertReward(); }

int GameDialogContext::AdvertRepairQuantity() const {
    const UIGlobalDataStore* store = DataAccess::GlobalData();
    return store ? store->AdvertRepairQuantity() : 0;
}
