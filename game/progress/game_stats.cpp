#include "game/progress/game_stats.h"

#include "engine/reflection/reflect.h"
#include "game/progress/game_manager.h"
#include "game/reporting/social_flow.h"

REFLECT(GameStats) {
    FIELD(numItemsBought);
    FIELD(numSwiftsBought);
    FIELD(numHawksBought);
    FIELD(numCondorsBought);
    FIELD(numShipsBought);
    FIELD(numDestroyed);
    FIELD(numShipDestroyed);
    FIELD(numBuildingsDestroyed);
    FIELD(numAmmoBoatsDestroyed);
    FIELD(barAngelKills);
    FIELD(bombKills);
    FIELD(cannisetShotKills);
    FIELD(grapeShotKills);
    FIELD(rocketKills);
    FIELD(totalPrimaryEarned);
    FIELD(totalPrimarySpent);
    FIELD(totalSecondaryEarned);
    FIELD(totalSecondarySpent);
    FIELD(numMissions);
    FIELD(numLost);
    FIELD(numWon);
    FIELD(numSunk);
    FIELD(numRanOutOfAmmo);
    FIELD(numRanOufOfTime);
    FIELD(numDeflections);
    FIELD(numShotsFired);
    FIELD(numShotsHit);
}

namespace {

template <class Visit>
void ForEachCounter(GameStats& stats, const GameStats& other, Visit visit) {
    for (int GameStats::*counter : {&GameStats::numItemsBought,
                                    &GameStats::numSwiftsBought,
                                    &GameStats::numHawksBought,
                                    &GameStats::numCondorsBought,
                                    &GameStats::numShipsBought,
                                    &GameStats::numDestroyed,
                                    &GameStats::numShipDestroyed,
                                    &GameStats::numBuildingsDestroyed,
                                    &GameStats::numAmmoBoatsDestroyed,
                                    &GameStats::barAngelKills,
                                    &GameStats::bombKills,
                                    &GameStats::cannisetShotKills,
                                    &GameStats::grapeShotKills,
                                    &GameStats::rocketKills,
                                    &GameStats::totalPrimaryEarned,
                                    &GameStats::totalPrimarySpent,
                                    &GameStats::totalSecondaryEarned,
                                    &GameStats::totalSecondarySpent,
                                    &GameStats::numMissions,
                                    &GameStats::numLost,
                                    &GameStats::numWon,
                                    &GameStats::numSunk,
                                    &GameStats::numRanOutOfAmmo,
                                    &GameStats::numRanOufOfTime,
                                    &GameStats::numDeflections,
                                    &GameStats::numShotsFired,
                                    &GameStats::numShotsHit}) {
        visit(stats.*counter, other.*counter);
    }
}

}  // namespace

void GameStats::Merge(const GameStats& other) {
    ForEachCounter(*this, other, [](int& mine, int theirs) { mine = std::max(mine, theirs); });
}

void GameStats::IncreaseEarned(int amount, PremiumType type) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    GameStats& stats = manager->Stats();
    if (type == PremiumType::Secondary) {
        stats.totalSecondaryEarned = SaturatingAdd(stats.totalSecondaryEarned, amount);
        SocialFlow::ReportProgress(AchievementID::achievement_money_bags, stats.totalSecondaryEarned);
    } else if (type == PremiumType::Primary) {
        stats.totalPrimaryEarned = SaturatingAdd(stats.totalPrimaryEarned, amount);
    }
    stats.SetDirty(true);
}

void GameStats::IncreaseSpent(int amount, PremiumType type) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    GameStats& stats = manager->Stats();
    if (type == PremiumType::Secondary) {
        stats.totalSecondarySpent = SaturatingAdd(stats.totalSecondarySpent, amount);
    } else if (type == PremiumType::Primary) {
        stats.totalPrimarySpent = SaturatingAdd(stats.totalPrimarySpent, amount);
    }
    stats.SetDirty(true);
}
