/*
 * Hands the two harbour titles to one receiver: the live navigation bar where it exists, otherwise
 * the game-wide store that takes ownership of the strings.
 */
#include "game/harbour/harbour_titles.h"

#include "game/frontend/nav_bar_ui.h"
#include "game/progress/data_access.h"
#include "game/views/ui_global_data_store.h"

void HarbourTitles::Set(std::string titleA, std::string titleB) {
    if (NavBarUI* bar = NavBarUI::Instance()) {
        bar->SetTitleA(titleA);
        bar->SetTitleB(titleB);
        return;
    }
    UIGlobalDataStore* store = DataAccess::GlobalData();
    if (!store) return;
    store->SetNavBarTitleA(std::move(titleA));
    store->SetNavBarTitleB(std::move(titleB));
}
