#include "game/views/game_stats_view_model.h"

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

void GameStatsViewModel::OnEnable() {
    if (GameManager* manager = GameManager::Instance()) UpdateData(manager->Stats());
}

void GameStatsViewModel::UpdateData(const BoundValue& source) {
    const auto* stats = source.If<GameStats>();
    if (!stats) return;
    SetGemsEarned(ToText(stats->totalPrimaryEarned));
    SetCoinsEarned(ToText(stats->totalSecondaryEarned));
    SetNumMissions(ToText(stats->numMissions));
    SetMissionsWon(ToText(stats->numWon));
    SetMissionsLost(ToText(stats->numLost));
    SetTotalDestruction(ToText(stats->numDestroyed));
    SetShipsDestroyed(ToText(stats->numShipDestroyed));
    SetBuildingsFlattened(ToText(stats->numBuildingsDestroyed));
    SetShotsFired(ToText(stats->numShotsFired));
    SetShotsHit(ToText(stats->numShotsHit));
    const long long hits = static_cast<long long>(stats->numShotsHit) * 100;
    SetShotsAccuracy(stats->numShotsFired <= 0 ? "0%" : ToText(hits / stats->numShotsFired) + "%");
}
