/*
 * Ranks a location's islands and levels, and derives completion shares and level ratings from that
 * order. RankedLevels is joined from RankedIslands, and both are cached in mutable members on
 * first use, even from const calls. SetIslands leaves those caches alone, so the islands have to
 * be set before the first query that ranks them. Load restores which trigger rewards have been
 * shown.
 */
#include "game/campaign/location_quest.h"

#include <algorithm>

#include "engine/reflection/reflect.h"
#include "game/items/economy_data.h"
#include "game/items/faction.h"

REFLECT(LocationQuest, BaseQuest) {
    FIELD(m_description);
    FIELD(m_tier);
    FIELD(m_faction);
    FIELD(m_islands);
    FIELD(m_buttonIdentifier);
    FIELD(m_achievementId);
    FIELD(m_deferSave);
}

namespace {

std::vector<Ref<IslandData>> GetIslandsSortedByRank(const std::vector<Ref<IslandData>>& islands) {
    std::vector<Ref<IslandData>> ranked;
    for (const auto& island : islands) {
        if (island) ranked.push_back(island);
    }
    // The sort below reads Rank, so the ranks must be worked out first.
    for (const auto& island : ranked) island->CalculateRank();
    // Stable, so that islands of one rank keep their authored order.
    std::ranges::stable_sort(ranked, {}, [](const Ref<IslandData>& island) { return island->Rank; });
    return ranked;
}

template <class T>
float ShareComplete(const std::vector<Ref<T>>& quests) {
    // A null entry counts as incomplete but stays in the total: three complete quests among four
    // entries give 0.75.
    const auto complete = std::ranges::count_if(
        quests, [](const auto& quest) { return quest && quest->State() == QuestState::Complete; });
    return static_cast<float>(complete) / static_cast<float>(quests.size());
}

}  // namespace

void LocationQuest::SetFaction(::Faction* faction) { m_faction = faction; }

const std::vector<Ref<IslandData>>& LocationQuest::RankedIslands() const {
    // Emptiness doubles as the sign of "not built", so a location without islands ranks again on
    // each call. The levels use a flag instead, which lets an empty result be kept.
    if (m_rankedIslands.empty()) m_rankedIslands = GetIslandsSortedByRank(m_islands);
    return m_rankedIslands;
}

const std::vector<Ref<LevelQuest>>& LocationQuest::RankedLevels() const {
    if (!m_rankedLevelsBuilt) {
        m_rankedLevelsBuilt = true;
        for (const auto& island : RankedIslands()) {
            const auto& levels = island->RankedLevels();
            m_rankedLevels.insert(m_rankedLevels.end(), levels.begin(), levels.end());
        }
    }
    return m_rankedLevels;
}

float LocationQuest::LevelCompletion() const { return ShareComplete(RankedLevels()); }

float LocationQuest::IslandCompletion() const { return ShareComplete(RankedIslands()); }

float LocationQuest::GetLevelRating(const LevelQuest& level) const {
    const auto& ranked = RankedLevels();
    // Levels are matched by address, so a clone of a ranked level is not found and is rated as one
    // outside the ranking.
    const auto found = std::ranges::find(ranked, &level, &Ref<LevelQuest>::Get);
    const int position = found == ranked.end() ? -1 : static_cast<int>(found - ranked.begin());
    const int count = CountOf(ranked);

    const auto& tiers = Require(EconomyData::Instance()).tierData;
    // A location of no tier is rated as one of the first.
    const int index = std::max(static_cast<int>(m_tier), 1) - 1;
    if (index >= CountOf(tiers)) throw std::out_of_range("The economy table has no entry for the location's tier");
    const TierData& tier = tiers[index];
    // Without ranked levels every level is rated at the base.
    const float ratio = count > 0 ? static_cast<float>(position + 1) / static_cast<float>(count) : 0;
    return tier.GetLinearRating(ratio);
}

float LocationQuest::CalculateNormalisedDifficulty(const LevelQuest& level) const {
    return GetLevelRating(level) / EconomyData::MaxRating();
}

void LocationQuest::Load(std::string_view json) {
    // An empty record is passed on to Read only for an inactive location. For one already open,
    // the loop below marks the rewards as processed instead. The quest's state therefore has to be
    // in place before this call.
    if (!json.empty() || State() == QuestState::Inactive) return ShownRewards::Read(json, TriggerRewards, *this);
    for (QuestReward* reward : TriggerRewards) {
        if (reward) reward->SetProcessed(true);
    }
}
