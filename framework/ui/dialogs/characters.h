#pragma once

#include "engine/base/enum.h"

/// Who speaks in a dialog.
enum class Characters {
    HarbourMaster,
    TavernKeeper,
    FirstMate,
    Quartermaster,
    Captain,
    Auto  ///< Whoever is at hand where the player is.
};
REFLECT_ENUM(Characters, HarbourMaster, TavernKeeper, FirstMate, Quartermaster, Captain, Auto);
