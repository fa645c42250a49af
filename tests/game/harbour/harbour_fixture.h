#pragma once

#include "game/combat/ship_manager.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/progress/game_manager.h"
#include "game/views/ui_global_data_store.h"
#include "tests/game/items/catalogue_fixture.h"

/// A small harbour: paints, one of them with two colour variations (customisable), and others locked, unbuyable
/// or of tier 3; armour of four stages (upgradeable), deck hands of three stages, a hull
/// group with a tier-1 hawk that comes with white paint and plate armour and a tier-2 swift, and a game manager
/// whose balance the purchases come out of. The player, of tier 2, owns one hawk, the current ship.
class HarbourTest : public CatalogueTest {
protected:
    HarbourTest();

    CurrenciesViewModel& Balance() { return *store->CurrencyData(); }
    ShipManager& Fleet() { return ShipManager::Instance(); }

    Ref<UIGlobalDataStore> store;
    Ref<GameManager> game;
    std::shared_ptr<ShipLoadout> hawk;
};
