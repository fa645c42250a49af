/*
 * Copies the running battle's statistics and pay into the values that the results screen binds,
 * and fades the screen's bonus rows in over time. The result must be set before `UpdateData` runs,
 * as it decides whether the battle pays at all and whether the level adds its bounty. `UpdateData`
 * overwrites the statistic rows, then hands the time to `SetBattleTime` and the breakdowns to
 * `Fill`. `BonusRundown` shares no state with this: `RunDown` starts a routine that moves the
 * rows' alpha frame by frame and then raises its event.
 */
#include "game/views/battle_view_model.h"

#include "engine/reflection/reflect.h"
#include "engine/ui/canvas_group.h"
#include "game/battle/objectives/objective_data.h"
#include "game/battle/objectives/objective_quest.h"
#include "game/battle/statistics.h"
#include "game/battle/the_game.h"
#include "game/campaign/island_data.h"
#include "game/campaign/level_quest.h"
#include "game/progress/game_stats.h"

REFLECT(BattleViewModel, Kestrune::DataStore) {
    FIELD(m_result);
    FIELD(m_primaryPiliged);
    FIELD(m_secondaryPiliged);
    FIELD(m_shots);
    FIELD(m_throws);
    FIELD(m_damage);
    FIELD(m_destruction);
    FIELD(m_battleTime);
    FIELD(m_rewardPrimary);
    FIELD(m_totalPrimary);
    FIELD(m_rewardSecondary);
    FIELD(m_totalSecondary);
    FIELD(m_levelName);
    PROPERTY(Result);
    PROPERTY(PrimaryPiliged);
    PROPERTY(SecondaryPiliged);
    PROPERTY(Shots);
    PROPERTY(Throws);
    PROPERTY(Damage);
    PROPERTY(Destruction);
    PROPERTY(BattleTime);
    PROPERTY(RewardPrimary);
    PROPERTY(TotalPrimary);
    PROPERTY(RewardSecondary);
    PROPERTY(TotalSecondary);
    PROPERTY(LevelName);
    PROPERTY(EnableContinue);
    PROPERTY(EnableReplay);
    PROPERTY(EnableExit);
    PROPERTY(PaidAtLevelEnd);
    PROPERTY(FailureReason);
}

// The switch has no default, so compilers that check enums can point out a newly added result;
// until it has a case here, it gives no reason, as success does.
std::optional<std::string_view> BattleViewModel::FailureReasonId(ObjectiveResult result) {
    switch (result) {
        case ObjectiveResult::Failed_Sunk: return "id_reason_sunk";
        case ObjectiveResult::Failed_OutOfAmmo: return "id_reason_ammo";
        case ObjectiveResult::Failed_OutOfTime: return "id_reason_time";
        case ObjectiveResult::Failed_General: return "id_reason_failed";
        case ObjectiveResult::Success: break;
    }
    return std::nullopt;
}

// Value and maximum are cut to whole seconds, but the share is taken from the uncut time: 90.7 of
// 120 seconds gives 90, 120 and 75 percent. The share is not capped, so running past the duration
// gives more than 100.
void BattleViewModel::SetBattleTime(float elapsed, float duration, int bonus) {
    const int maximum = static_cast<int>(duration);
    // An objective without a length has no share of it to show.
    const int percentage = duration > 0 ? static_cast<int>(elapsed * 100 / duration) : 0;
    m_battleTime->Set(static_cast<int>(elapsed), maximum, percentage, bonus);
}

// The buttons, totals and rewards all hang on one `canLeave`, so a result that cannot be left
// never shows pay. A lost tutorial sums to an empty `BonusData`, whatever the caller passed in.
void BattleViewModel::Fill(const BonusData& objective, const BonusData& level, bool tutorial, std::string levelName,
                           bool lastObjective) {
    const bool canLeave = CanLeave(m_result, tutorial);
    const BonusData sum = canLeave ? objective + level : BonusData{};
    SetRewardPrimary(sum.AwardPrimary);
    SetRewardSecondary(sum.AwardSecondary);
    SetTotalPrimary(sum.TotalPrimary());
    SetTotalSecondary(sum.TotalSecondary());
    SetEnableReplay(true);
    SetEnableContinue(canLeave);
    SetEnableExit(canLeave);
    SetPaidAtLevelEnd(canLeave && !lastObjective);
    DoubleRewards = false;
    SetLevelName(std::move(levelName));
    if (const std::optional<std::string_view> reason = FailureReasonId(m_result)) {
        SetFailureReason(std::string(*reason));
    }
}

void BattleViewModel::UpdateData(const BoundValue&) {
    const TheGame* game = TheGame::Instance();
    const ObjectiveData* objective = game ? game->CurrentObjectiveData() : nullptr;
    const Statistics* stats = TheGame::ObjectiveStats();
    if (!objective || !stats) return;
    const LevelQuest* level = game->Level();
    const bool tutorial = level && level->LevelType == LevelQuest::LevelTypeDef::Tutorial;
    // The rows show what the player did, and what it earns only where it can be had.
    const BonusData bonus = CanLeave(m_result, tutorial) ? objective->CalculateBonuses(*stats) : BonusData{};
    // Writes into the row object already bound, so the notifications come from the row itself and
    // not from this view model.
    const auto row = [](StatValueViewModel& to, const Statistics::StatisticValue& from, int points) {
        to.Set(from.value, from.maximum, from.percentage(), points);
    };
    row(*m_primaryPiliged, stats->PrimaryPiliged, bonus.PiligedPrimary);
    row(*m_secondaryPiliged, stats->SecondaryPiliged, bonus.PiligedSecondary);
    row(*m_shots, stats->Shots, bonus.Shots);
    row(*m_throws, stats->Thrown, bonus.Throws);
    row(*m_damage, stats->Damage, bonus.Damage);
    row(*m_destruction, stats->Destruction, bonus.Destruction);
    const float duration = objective->Objective ? static_cast<float>(objective->Objective->Duration) : 0;
    SetBattleTime(game->ObjectiveTime(), duration, bonus.Time);
    std::string name = level && level->Island ? level->Island->DisplayName() : std::string();
    // A lost battle earns no bounty, whatever it earned in the fight.
    const bool bounty = level && m_result == ObjectiveResult::Success;
    // Three outcomes: a win passes both breakdowns, a loss outside the tutorial passes only the
    // objective's, and a lost tutorial passes two empty ones.
    Fill(bonus, bounty ? level->CalculateBonuses() : BonusData{}, tutorial, std::move(name), game->OnLastObjective());
}

REFLECT(BonusRundown, Component) {
    FIELD(m_canvasGroups);
    FIELD(m_duration);
    METHOD(Show);
    METHOD(Hide);
    METHOD(RunDown);
}

void BonusRundown::Show() {
    for (const Ref<CanvasGroup>& row : m_canvasGroups) {
        if (row) row->SetAlpha(1);
    }
}

void BonusRundown::Hide() {
    for (const Ref<CanvasGroup>& row : m_canvasGroups) {
        if (row) row->SetAlpha(0);
    }
}

// The timer goes back to zero before the routine starts, as `Reveal` counts on from whatever it
// holds.
void BonusRundown::RunDown() {
    m_timer = 0;
    StartRoutine(Reveal());
}

// `t` runs from 0 to 1 over all rows. With four rows the step is 0.25, so at 0.6 the first two are
// full, the third has (0.6 - 0.5) / 0.25 = 0.4 and the fourth is clamped to 0. An empty list
// leaves early, before the division by its size.
void BonusRundown::SetRows(float t) {
    if (m_canvasGroups.empty()) return;
    const float step = 1.0f / static_cast<float>(m_canvasGroups.size());
    for (std::size_t i = 0; i < m_canvasGroups.size(); ++i) {
        if (m_canvasGroups[i]) m_canvasGroups[i]->SetAlpha(Clamp01((t - static_cast<float>(i) * step) / step));
    }
}

// The time is added before the rows are drawn and the share is clamped, so the last pass draws
// every row in full: with a duration of 1 and frames of 0.4 seconds, `t` is 0.4, 0.8 and 1. The
// event follows one frame after that pass.
Routine BonusRundown::Reveal() {
    while (m_timer < m_duration) {
        m_timer += Time::DeltaTime();
        SetRows(m_duration > 0 ? Clamp01(m_timer / m_duration) : 1);
        co_await NextFrame();
    }
    // A duration of no length shows every row at once.
    if (m_duration <= 0) SetRows(1);
    OnComplete();
    co_await NextFrame();
}
