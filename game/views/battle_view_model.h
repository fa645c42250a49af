#pragma once

#include "engine/ui/canvas_group.h"
#include "framework/ui/binding/data_store.h"
#include "game/battle/objectives/bonus_data.h"
#include "game/progress/objective_result.h"
#include "game/views/stat_value_view_model.h"

/// The last battle, as the results screens show it and the level's completion reads it. The battle controller sets
/// the result and the times; the screens ask it to fill the rest.
class BattleViewModel final : public Kestrune::DataStore, public Kestrune::IDataCreator {
public:
    NOTIFYING(ObjectiveResult, Result, m_result, ObjectiveResult::Success);
    // The statistic rows are made once and kept; each battle overwrites what they hold.
    NOTIFYING(std::shared_ptr<StatValueViewModel>, PrimaryPiliged, m_primaryPiliged, Row());
    NOTIFYING(std::shared_ptr<StatValueViewModel>, SecondaryPiliged, m_secondaryPiliged, Row());
    NOTIFYING(std::shared_ptr<StatValueViewModel>, Shots, m_shots, Row());
    NOTIFYING(std::shared_ptr<StatValueViewModel>, Throws, m_throws, Row());
    NOTIFYING(std::shared_ptr<StatValueViewModel>, Damage, m_damage, Row());
    NOTIFYING(std::shared_ptr<StatValueViewModel>, Destruction, m_destruction, Row());
    NOTIFYING(std::shared_ptr<StatValueViewModel>, BattleTime, m_battleTime, Row());
    NOTIFYING(int, RewardPrimary, m_rewardPrimary, 0);
    NOTIFYING(int, TotalPrimary, m_totalPrimary, 0);
    NOTIFYING(int, RewardSecondary, m_rewardSecondary, 0);
    NOTIFYING(int, TotalSecondary, m_totalSecondary, 0);
    NOTIFYING(std::string, LevelName, m_levelName);
    NOTIFYING(bool, EnableContinue, m_enableContinue, false);
    NOTIFYING(bool, EnableReplay, m_enableReplay, false);
    /// Whether the results may be left for the harbour. A lost tutorial can only be sailed again: ashore, a captain
    /// who has not won it would find neither the welcome nor the gold for a first ship.
    NOTIFYING(bool, EnableExit, m_enableExit, false);
    /// The results come before the level's last objective: their totals are what the level pays once it is won, and
    /// leaving them pays nothing.
    NOTIFYING(bool, PaidAtLevelEnd, m_paidAtLevelEnd, false);
    /// A localisation id; kept from the last failure while the battle succeeds.
    NOTIFYING(std::string, FailureReason, m_failureReason);

    /// Unix seconds, set by the battle controller; neither notifies.
    int StartTime = 0;
    int EndTime = 0;
    /// Set when the player takes double rewards on the results screen; cleared each time the results are filled.
    bool DoubleRewards = false;

    /// The localisation id that explains a failed result; none for `Success`.
    static std::optional<std::string_view> FailureReasonId(ObjectiveResult result);

    /// The time row: the objective's length in seconds against the whole seconds it has run, and the time bonus.
    void SetBattleTime(float elapsed, float duration, int bonus);

    /// Fills the rewards, totals and buttons from the objective's and the level's breakdowns. The battle sets the
    /// statistic rows first.
    /// `tutorial`: the level is the tutorial, which cannot be left after a failure. Results that cannot be left pay
    /// nothing, so they show no reward. `lastObjective`: the results are the level's last, which leaving pays.
    void Fill(const BonusData& objective, const BonusData& level, bool tutorial, std::string levelName,
              bool lastObjective);
    /// Whether results of that outcome can be left with their pay, rather than only sailed again.
    static bool CanLeave(ObjectiveResult result, bool tutorial) {
        return result == ObjectiveResult::Success || !tutorial;
    }
    /// Whether leaving the results pays their totals, and they are more than nothing, so that doubling gives something.
    bool HasPayToDouble() const {
        return m_enableExit && !m_paidAtLevelEnd && (m_totalPrimary > 0 || m_totalSecondary > 0);
    }

    /// Fills every row, the rewards, the totals and the buttons from the running battle's current objective and its
    /// level; the argument plays no part. Without a battle, or statistics for its objective, nothing changes.
    void UpdateData(const BoundValue&) override;
    void CreateTestData() override {}

private:
    REFLECTED(BattleViewModel);
    static std::shared_ptr<StatValueViewModel> Row() { return std::make_shared<StatValueViewModel>(); }
};

/// Reveals the bonus rows of a results screen one after another, each in an equal share of the duration.
class BonusRundown final : public Component {
public:
    Event<> OnComplete;

    void Show();
    void Hide();
    /// Raises `OnComplete` once the last row is shown.
    void RunDown();
    float Duration() const { return m_duration; }

private:
    REFLECTED(BonusRundown);
    Routine Reveal();
    void SetRows(float t);

    std::vector<Ref<CanvasGroup>> m_canvasGroups;  ///< One per row, in the order they show.
    float m_duration = 1;                          ///< Seconds.
    float m_timer = 0;
};
