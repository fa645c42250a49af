#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core.h"
#include "engine/render/sprite.h"
#include "framework/ui/binding/data_store.h"
#include "game/views/stat_value_view_model.h"

/// The six counters of one objective, each a value reached against the most that was on offer.
class Statistics {
public:
    struct StatisticValue {
        int value = 0;
        int maximum = 0;

        /// Of the maximum, rounded to the nearest with halves to the even; 0 while the maximum is below 1.
        int percentage() const;
    };

    StatisticValue Shots;             ///< Hits on the objective's targets, against the shots the player fired.
    StatisticValue Thrown;            ///< Thrown objects knocked back, against the swipes.
    StatisticValue Damage;            ///< Damage dealt, against the targets' total health.
    StatisticValue Destruction;       ///< Targets destroyed, against their number.
    StatisticValue SecondaryPiliged;  ///< Gold plundered, against the gold on offer.
    StatisticValue PrimaryPiliged;    ///< Gems plundered, against the gems on offer.

    Statistics() = default;
    /// The maxima from what an objective offers; without `values` they stay 0.
    template <class Values>
    explicit Statistics(const Values* values) {
        if (!values) return;
        Damage.maximum = static_cast<int>(values->Health);
        Destruction.maximum = values->NumDestructables;
        PrimaryPiliged.maximum = values->AvailablePrimaryCurrency;
        SecondaryPiliged.maximum = values->AvailableSecondaryCurrency;
    }
    virtual ~Statistics() = default;
};

/// The statistics of every objective of a level, and which objective is being played.
class LevelStatistics final : public Statistics {
public:
    /// Builds the current objective's fresh statistics; the scene root's objectives are what a level offers.
    using ValuesSource = std::function<std::shared_ptr<Statistics>(int objective, int difficulty)>;

    /// One empty slot for each objective to be played.
    explicit LevelStatistics(int objectives, ValuesSource source = {});

    int CurrentObjectiveIndex() const { return m_currentObjective; }
    void SetCurrentObjectiveIndex(int index) { m_currentObjective = index; }
    /// None until that objective's statistics are reset, and for an index outside the slots.
    Statistics* CurrentObjectiveStats() const;
    const std::vector<std::shared_ptr<Statistics>>& ObjectiveStats() const { return m_objectiveStats; }
    /// Puts fresh statistics, counted from zero, into the current slot.
    void ResetCurrentObjectiveStats();

private:
    std::vector<std::shared_ptr<Statistics>> m_objectiveStats;
    int m_currentObjective = 0;
    int m_difficultyLevel = 0;  ///< Nothing changes it.
    ValuesSource m_source;
};
