/*
 * Orders an island's levels by rank, reports on their progress and picks captains for their enemy
 * ships. The progress queries share one ranked list, built on first use and then kept, while the
 * island's own rank and the choice of captain read the authored list. The levels therefore have to
 * be set before the first query.
 */
#include "game/campaign/island_data.h"

#include <algorithm>
#include <climits>

#include "engine/assets/scene_loading.h"
#include "engine/reflection/reflect.h"
#include "game/battle/objectives/objective_quest.h"
#include "game/campaign/location_quest.h"
#include "game/combat/captain.h"
#include "game/items/faction.h"

REFLECT(IslandData, BaseQuest) {
    FIELD(m_sceneName).Is(Scenes::Named());
    FIELD(m_quests);
    FIELD(m_buttonIdentifier);
    FIELD(m_location);
    FIELD(m_primaryCaptain);
    FIELD(m_deferSave);
}

namespace {

std::vector<Ref<LevelQuest>> GetLevelsSortedByRank(const std::vector<Ref<LevelQuest>>& quests) {
    std::vector<Ref<LevelQuest>> ranked;
    for (const auto& level : quests) {
        if (level && level->LevelType != LevelQuest::LevelTypeDef::Test) ranked.push_back(level);
    }
    // Stable, so that levels of one rank keep their authored order.
    std::ranges::stable_sort(ranked, {}, [](const Ref<LevelQuest>& level) { return level->Rank; });
    return ranked;
}

}  // namespace

void IslandData::SetLocation(LocationQuest* location) { m_location = location; }

void IslandData::SetPrimaryCaptain(Captain* captain) { m_primaryCaptain = captain; }

const std::vector<Ref<LevelQuest>>& IslandData::RankedLevels() const {
    // An empty list counts as not built yet, so an island with nothing but `Test` levels or empty
    // entries sorts again on each call.
    if (m_rankedLevels.empty()) m_rankedLevels = GetLevelsSortedByRank(m_quests);
    return m_rankedLevels;
}

float IslandData::Completion() const {
    const auto& ranked = RankedLevels();
    const auto complete = std::ranges::count_if(
        ranked, [](const auto& level) { return level && level->State() == QuestState::Complete; });
    // Both counts are cast before the division: three of four levels give 0.75, where whole
    // numbers would give 0.
    return static_cast<float>(complete) / static_cast<float>(ranked.size());
}

bool IslandData::HasActiveQuests() const {
    return std::ranges::any_of(RankedLevels(), [](const auto& level) {
        return level && level->State() == QuestState::Active && level->LevelType != LevelQuest::LevelTypeDef::Test;
    });
}

bool IslandData::HasCompletedQuests() const {
    return std::ranges::any_of(RankedLevels(), [](const auto& level) {
        return level && level->State() == QuestState::Complete && level->LevelType != LevelQuest::LevelTypeDef::Test;
    });
}

LevelQuest* IslandData::NextLevel() const {
    // Rank decides, not authored order: of two active levels with ranks 5 and 2, the one with rank
    // 2 is returned.
    for (const auto& level : RankedLevels()) {
        if (level && level->State() == QuestState::Active) return level;
    }
    return nullptr;
}

void IslandData::CalculateRank() {
    // Without any level the island keeps `INT_MAX`, the highest rank there is.
    int rank = INT_MAX;
    for (const auto& level : m_quests) {
        if (level) rank = std::min(rank, level->Rank);
    }
    Rank = rank;
}

// With captains A, B and C and primary captain B, the index starts at 1. Earlier levels with two
// and three ship slots raise it to 6, and 6 % 3 = 0 picks A. Slots that name a captain count as
// well.
Captain* IslandData::GetCaptain(const LevelQuest& level) const {
    const LocationQuest* location = m_location;
    const Faction* faction = location ? location->Faction() : nullptr;
    if (!faction || faction->Captains().empty()) return nullptr;
    const std::vector<Ref<Captain>>& captains = faction->Captains();
    const auto primary = std::ranges::find(captains, m_primaryCaptain.Get(), &Ref<Captain>::Get);
    // A primary captain who is not in the faction's list starts the walk at its first captain.
    int index = primary == captains.end() ? 0 : static_cast<int>(primary - captains.begin());
    // Each ship slot of the island's earlier levels moves on by one captain, so later levels meet new faces.
    for (const Ref<LevelQuest>& earlier : m_quests) {
        // "Earlier" follows the authored order, not the rank. For a level that is not on this
        // island the loop never stops early, and every slot counts.
        if (earlier.Get() == &level) break;
        if (!earlier) continue;
        for (const Ref<QuestRequirement>& requirement : earlier->Requirements) {
            if (const auto* ships = dynamic_cast<const RequirementDestroyShips*>(requirement.Get()))
                index += CountOf(ships->EnemyShipCaptains());
        }
    }
    return captains[index % CountOf(captains)];
}

std::shared_ptr<AsyncOperation> IslandData::Load() const {
    if (Scenes::Find(m_sceneName)) return nullptr;
    return Scenes::Load(m_sceneName, LoadMode::Additive);
}

bool IslandData::Verify() {
    const auto removed = std::erase_if(m_quests, [](const Ref<LevelQuest>& level) { return !level; });
    return removed == 0;
}

std::string IslandData::Code() const {
    const std::string& name = Name();
    // "A1_Bay" gives "A1"; without an underscore `find` returns `npos`, and `substr` then takes
    // the whole name.
    return name.substr(0, name.find('_'));
}
