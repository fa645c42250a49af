#include "game/combat/ship_manager.h"

#include "engine/reflection/reflect.h"
#include "game/items/ship_loadout.h"

REFLECT(ShipManager, MonoSingleton<ShipManager>) {}
