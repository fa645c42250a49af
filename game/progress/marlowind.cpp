/*
 * Picks the message for the last battle's result, and falls back to the success message when there
 * is no global store.
 */
#include "game/progress/marlowind.h"

#include "game/progress/data_access.h"

std::string_view Marlowind::ResultMessageID() {
    const UIGlobalDataStore* store = DataAccess::GlobalData();
    switch (store ? store->LastBattle()->Result() : ObjectiveResult::Success) {
        case ObjectiveResult::Failed_Sunk: return "id_reason_sunk;results";
        case ObjectiveResult::Failed_OutOfAmmo: return "id_reason_ammo;results";
        case ObjectiveResult::Failed_OutOfTime: return "id_reason_time;results";
        case ObjectiveResult::Failed_General: return "id_reason_failed;results";
        case ObjectiveResult::Success: break;
    }
    // Reached by Success and by a result outside the cases.
    return "id_objective_success;results";
}
