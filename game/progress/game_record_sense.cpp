/*
 * Answers, for each kind of saved record, the first rule it breaks as a text, with an empty text
 * meaning that it makes sense.
 */
#include "game/progress/game_record_sense.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/reflection/reflect.h"

namespace {

std::string BelowZero(std::string_view what, int value) {
    return value < 0 ? Format("{0} is {1}", what, value) : std::string();
}

}  // namespace

std::string GameRecordSense::operator()(const GameManager::SaveData& data) const {
    for (const auto& [what, value] : {std::pair<std::string_view, int>{"the gem balance", data.primary},
                                      {"the gold balance", data.secondary},
                                      {"the sail count", data.num_sails}}) {
        if (std::string why = BelowZero(what, value); !why.empty()) return why;
    }
    return {};
}

std::string GameRecordSense::operator()(const GameManager::RewardData& data) const {
    if (std::string why = BelowZero("the count of daily rewards", data.m_rewardsGiven); !why.empty()) return why;
    return BelowZero("the run of daily rewards", data.m_rewardRun);
}

std::string GameRecordSense::operator()(const GameStats& stats) const {
    // Going over the reflected fields covers a counter added to the description without a change
    // here; a field whose value does not convert to int is passed over.
    for (const Field& field : TypeOf<GameStats>().Fields()) {
        const std::optional<int> value = field.codec().Get(field.address(const_cast<GameStats*>(&stats))).To<int>();
        if (value && *value < 0) return Format("the counter \"{0}\" is {1}", field.name, *value);
    }
    return {};
}

// Clamps first and casts after, so a number above Tier7 comes out as Tier7 and one below Tier1 as
// Tier1, and callers get a tier within the table.
ItemTier GameRecordSense::StoredTier(int tier) {
    const int nearest = std::clamp(tier, static_cast<int>(ItemTier::Tier1), static_cast<int>(ItemTier::Tier7));
    if (nearest != tier) Log::Warning("The saved tier {0} is beyond the tiers, and is read as tier {1}", tier, nearest);
    return static_cast<ItemTier>(nearest);
}
