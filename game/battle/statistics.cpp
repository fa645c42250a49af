/*
 * Turns counters into percentages and keeps one statistics slot per objective, filled only when
 * that objective is reset.
 */
#include "game/battle/statistics.h"

#include <cmath>

#include "engine/reflection/reflect.h"
#include "engine/render/sprite.h"

int Statistics::StatisticValue::percentage() const {
    // Guards the division. 1 of 8 is 12.5 and gives 12, 3 of 8 gives 38, and a value above the
    // maximum gives more than 100.
    if (maximum < 1) return 0;
    // The default rounding mode takes a half to the even neighbour.
    return static_cast<int>(std::nearbyint(static_cast<double>(value) * 100.0 / maximum));
}

LevelStatistics::LevelStatistics(int objectives, ValuesSource source)
    : m_objectiveStats(static_cast<std::size_t>(std::max(objectives, 0))), m_source(std::move(source)) {}

Statistics* LevelStatistics::CurrentObjectiveStats() const {
    if (m_currentObjective < 0 || m_currentObjective >= CountOf(m_objectiveStats)) return nullptr;
    return m_objectiveStats[static_cast<std::size_t>(m_currentObjective)].get();
}

// Replaces the slot's object, so pointers obtained earlier from `CurrentObjectiveStats` must not
// be kept across this call. Without a source, or when it gives nothing, all maxima are 0.
void LevelStatistics::ResetCurrentObjectiveStats() {
    if (m_currentObjective < 0 || m_currentObjective >= CountOf(m_objectiveStats)) return;
    std::shared_ptr<Statistics> fresh = m_source ? m_source(m_currentObjective, m_difficultyLevel) : nullptr;
    m_objectiveStats[static_cast<std::size_t>(m_currentObjective)] =
        fresh ? std::move(fresh) : std::make_shared<Statistics>();
}
