/*
 * Turns the game manager's lifetime counters into texts for the statistics screen. Enabling the
 * component takes one copy through `UpdateData`, so counters that change while the screen is open
 * show only after another update.
 */
#include "game/views/game_stats_view_model.h"

#include "engine/base/format.h"
#include "engine/reflection/reflect.h"
#include "game/progress/game_manager.h"

REFLECT(GameStatsViewModel, Component) {
    PROPERTY(GemsEarned);
    PROPERTY(CoinsEarned);
    PROPERTY(NumMissions);
    PROPERTY(MissionsWon);
    PROPERTY(MissionsLost);
    PROPERTY(TotalDestruction);
    PROPERTY(ShipsDestroyed);
    PROPERTY(BuildingsFlattened);
    PROPERTY(ShotsFired);
    PROPERTY(ShotsHit);
    PROPERTY(ShotsMissed);
    PROPERTY(ShotsAccuracy);
}

// Without a game manager the texts keep what they held.
void GameStatsViewModel::OnEnable() {
    if (GameManager* manager = GameManager::Instance()) UpdateData(manager->Stats());
}

void GameStatsViewModel::UpdateData(const BoundValue& source) {
    const auto* stats = source.If<GameStats>();
    if (!stats) return;
    // Grouped by thousands as every other count of the game's is, with the mark of the language in force.
    const auto Count = [](int counter) { return Format("{0:#,0}", counter); };
    SetGemsEarned(Count(stats->totalPrimaryEarned));
    SetCoinsEarned(Count(stats->totalSecondaryEarned));
    SetNumMissions(Count(stats->numMissions));
    SetMissionsWon(Count(stats->numWon));
    SetMissionsLost(Count(stats->numLost));
    SetTotalDestruction(Count(stats->numDestroyed));
    SetShipsDestroyed(Count(stats->numShipDestroyed));
    SetBuildingsFlattened(Count(stats->numBuildingsDestroyed));
    SetShotsFired(Count(stats->numShotsFired));
    SetShotsHit(Count(stats->numShotsHit));
    // Widened before the multiplication, as an `int` would overflow above 21,474,836 hits.
    const long long hits = static_cast<long long>(stats->numShotsHit) * 100;
    // The integer division cuts off: 2 hits of 3 shots give 200 / 3 = 66, shown as "66%". With no
    // shots fired the text is "0%", which also keeps the division from a zero divisor.
    SetShotsAccuracy(stats->numShotsFired <= 0 ? "0%" : ToText(hits / stats->numShotsFired) + "%");
}
