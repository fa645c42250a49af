#pragma once

#include <string>

#include "game/progress/game_manager.h"
#include "game/progress/game_stats.h"

/// What makes sense in the records of the dataset "game", beyond holding every member that their descriptions declare:
/// each answers why a record that reads holds what no save writes, or nothing when it makes sense.
struct GameRecordSense {
    /// Balances and sails never below 0. A tier beyond the tiers is not refused: it is read as the nearest.
    std::string operator()(const GameManager::SaveData& data) const;
    /// Counts never below 0.
    std::string operator()(const GameManager::RewardData& data) const;
    /// Every counter of the description never below 0.
    std::string operator()(const GameStats& stats) const;

    /// A stored tier beyond the table is read as the nearest one, with a warning.
    static ItemTier StoredTier(int tier);
};
