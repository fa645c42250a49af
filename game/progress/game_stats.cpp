/*
 * Keeps the lifetime counters and turns game events into achievement progress and leaderboard
 * scores. The static event methods fetch the one record that the game manager holds, change its
 * counters, and pass new totals or shares to SocialFlow. Some then mark the record dirty, while
 * the destruction, deflection and shot counters leave that flag alone. Merge works apart from the
 * events and brings two records together counter by counter. The counters are listed twice, once
 * for reflection and once for merging, and the two lists have to name the same members.
 */
#include "game/progress/game_stats.h"

#include "engine/reflection/reflect.h"
#include "game/battle/hud/indicators.h"
#include "game/battle/statistics.h"
#include "game/battle/the_game.h"
#include "game/campaign/island_data.h"
#include "game/campaign/location_quest.h"
#include "game/combat/damage/building.h"
#include "game/combat/destructable.h"
#include "game/combat/projectiles/bar_projectile.h"
#include "game/combat/projectiles/special_weapons.h"
#include "game/combat/projectiles/split_shots.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/items/equipment_items.h"
#include "game/items/item_manager.h"
#include "game/items/ship_item.h"
#include "game/progress/game_manager.h"
#include "game/reporting/social_flow.h"

// These fields are what is stored and what the sense check of a loaded record goes over. A counter
// left out would start at 0 in each run; m_dirty stays out because it describes only the copy in
// memory.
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

// Calls visit with a mutable counter of stats and the same counter of other, by member pointer. A
// new counter must join this list as well as the reflected fields, or Merge would keep the local
// value and ignore the other record's.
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

// The maximum suits counters that grow: 40 here and 55 there give 55, whereas a sum would count
// twice the history that both records share. Merging the same record again changes nothing.
void GameStats::Merge(const GameStats& other) {
    ForEachCounter(*this, other, [](int& mine, int theirs) { mine = std::max(mine, theirs); });
}

namespace {

GameStats& Record() { return Require(GameManager::Instance()).Stats(); }

Ship* PlayerShip() { return ShipManager::Available() ? ShipManager::Instance().PlayerShip() : nullptr; }

/// Of the items of the cannon set, the share in percent whose bundle holds an owned item; none without a set.
std::optional<float> CannonSetOwned() {
    ItemManager& items = ItemManager::Instance();
    const Kestrune::ItemGroup* group = items.GetGroup("CannonSet");
    if (!group) return std::nullopt;
    const std::vector<Ref<Kestrune::Item>> set = items.GetItems(*group);
    // An empty set also gives no share, which keeps the division below from dividing by zero.
    if (set.empty()) return std::nullopt;
    // An item of the set counts once however many of its bundled items are owned: with 3 of 4
    // items counted, the result is 3 * 100 / 4 = 75.
    const auto owned = std::ranges::count_if(set, [&](const Kestrune::Item* item) {
        return item && std::ranges::any_of(item->BundledItems(), [&](const auto& reference) {
                   return reference && reference->GetItem() && items.CheckIfOwned(*reference->GetItem());
               });
    });
    return static_cast<float>(owned) * 100 / static_cast<float>(set.size());
}

// Adds one without overflowing and hands the new total, not the step, to every listed achievement.
// The counter is changed first so that the reports include this event.
void Count(int& counter, std::initializer_list<AchievementID> achievements) {
    counter = SaturatingAdd(counter, 1);
    for (const AchievementID id : achievements) SocialFlow::ReportProgress(id, counter);
}

}  // namespace

void GameStats::ItemBought(const Kestrune::Item& item) {
    GameStats& stats = Record();
    stats.numItemsBought = SaturatingAdd(stats.numItemsBought, 1);
    if (const auto* ship = Cast<const ShipItem>(&item)) {
        switch (ship->ShipClass()) {
            case ShipClass::Swift: ++stats.numSwiftsBought; break;
            case ShipClass::Hawk: ++stats.numHawksBought; break;
            case ShipClass::Condor: ++stats.numCondorsBought; break;
            // A ship of class Any moves no class counter but still counts as a ship bought below.
            case ShipClass::Any: break;
        }
        stats.numShipsBought = SaturatingAdd(stats.numShipsBought, 1);
    }
    // The number of different classes bought so far, from 0 to 3: five Swifts and one Hawk give 2.
    const int classes =
        (stats.numSwiftsBought > 0 ? 1 : 0) + (stats.numHawksBought > 0 ? 1 : 0) + (stats.numCondorsBought > 0 ? 1 : 0);
    SocialFlow::ReportProgress(AchievementID::achievement_complete_set, classes);
    if (Cast<const FigureHeadItem>(&item)) {
        SocialFlow::ReportPercentage(AchievementID::achievement_go_figure,
                                     ItemManager::Instance().PercentageOwned<FigureHeadItem>());
    }
    if (Cast<const CannonItem>(&item)) {
        // Without a cannon set there is nothing to be a connoisseur of.
        if (const std::optional<float> owned = CannonSetOwned()) {
            SocialFlow::ReportPercentage(AchievementID::achievement_cannon_connoisseur, *owned);
        }
    }
    SocialFlow::ReportProgress(AchievementID::achievement_big_spender, stats.numItemsBought);
    SocialFlow::ReportProgress(AchievementID::achievement_fleet_owner, stats.numShipsBought);
    stats.SetDirty(true);
}

void GameStats::UpgradeBought() {
    GameStats& stats = Record();
    const std::shared_ptr<ShipLoadout> loadout =
        ShipManager::Available() ? ShipManager::Instance().CurrentLoadout() : nullptr;
    if (loadout) {
        // Stage 0 comes with the item, so only the stages beyond it can be bought.
        long long stages = 0;
        long long owned = 0;
        for (const std::shared_ptr<Kestrune::ItemReference>& reference : loadout->EquippedItems()) {
            const Kestrune::Item* item = reference ? reference->GetItem() : nullptr;
            if (!item) continue;
            // The size is made an int before 1 is taken off, because an unsigned 0 - 1 would wrap
            // to a huge number; an item without stages then adds 0. Items with 4 and 3 stages add
            // 3 + 2 = 5, so 2 owned stages are reported as 40 percent.
            stages += std::max(static_cast<int>(item->ItemStages().size()) - 1, 0);
            owned += reference->OwnedStage();
        }
        if (stages > 0) {
            SocialFlow::ReportPercentage(AchievementID::achievement_tooled_up,
                                         static_cast<float>(owned) * 100 / static_cast<float>(stages));
        }
    }
    stats.SetDirty(true);
}

void GameStats::Destroyed(Component* obj, Projectile* destroyedBy) {
    GameManager* manager = GameManager::Instance();
    auto* destructable = Cast<Destructable>(obj);
    if (!manager || !destructable) return;
    const Ship* ship = destructable->GetComponent<Ship>();
    // Two null pointers compare equal, so an object without a Ship is left out too while no player
    // ship exists.
    if (ship == PlayerShip()) return;
    GameStats& stats = manager->Stats();
    stats.numDestroyed = SaturatingAdd(stats.numDestroyed, 1);
    if (ship) {
        Count(stats.numShipDestroyed,
              {AchievementID::achievement_maiden_victory, AchievementID::achievement_destroyer_of_ships});
    }
    if (destructable->GetComponent<Building>()) {
        Count(stats.numBuildingsDestroyed, {AchievementID::achievement_town_flattener});
    }
    if (const auto* interest = destructable->GetComponent<InterestItem>();
        interest && interest->ItemType == InterestItemType::ammo) {
        Count(stats.numAmmoBoatsDestroyed,
              {AchievementID::achievement_ammo_collector, AchievementID::achievement_ammo_hoarder});
    }
    // Without a projectile the counts above stand and no weapon is credited. Otherwise the first
    // matching type takes the kill, so at most one weapon counter moves.
    if (!destroyedBy) return;
    if (Cast<BarAngel>(destroyedBy)) {
        Count(stats.barAngelKills, {AchievementID::achievement_bar_angel_kill});
    } else if (Cast<Bomb>(destroyedBy)) {
        Count(stats.bombKills, {AchievementID::achievement_bomb_kill});
    } else if (Cast<CannisterShot>(destroyedBy)) {
        Count(stats.cannisetShotKills, {AchievementID::achievement_cannister_shot_kill});
    } else if (Cast<GrapeShot>(destroyedBy)) {
        Count(stats.grapeShotKills, {AchievementID::achievement_grape_shot_kill});
    } else if (Cast<RocketMortar>(destroyedBy)) {
        Count(stats.rocketKills, {AchievementID::achievement_rocket_kill});
    }
}

void GameStats::MissionResult(ObjectiveResult result) {
    GameStats& stats = Record();
    stats.numMissions = SaturatingAdd(stats.numMissions, 1);
    // Each result moves either numWon or numLost, and a loss with a known cause also moves the
    // counter of that cause: Failed_Sunk adds one to numLost and one to numSunk.
    switch (result) {
        case ObjectiveResult::Success: ++stats.numWon; break;
        case ObjectiveResult::Failed_Sunk:
            ++stats.numLost;
            ++stats.numSunk;
            break;
        case ObjectiveResult::Failed_OutOfAmmo:
            ++stats.numLost;
            ++stats.numRanOutOfAmmo;
            break;
        case ObjectiveResult::Failed_OutOfTime:
            ++stats.numLost;
            ++stats.numRanOufOfTime;
            break;
        case ObjectiveResult::Failed_General: ++stats.numLost; break;
    }
    SocialFlow::ReportProgress(AchievementID::achievement_sea_legs, stats.numMissions);
    SocialFlow::ReportProgress(AchievementID::achievement_ocean_farer, stats.numMissions);
    // A completed level brings its location's achievement on by the share of the location's levels now complete.
    const TheGame* game = TheGame::Instance();
    // Each link of the chain from game to location may be missing; a null passes on to the test
    // below, which then skips the report.
    const LevelQuest* level = game ? game->Level() : nullptr;
    const IslandData* island = level ? level->Island.Get() : nullptr;
    const LocationQuest* location = island ? island->Location() : nullptr;
    if (level && location && level->State() == QuestState::Complete) {
        // LevelCompletion is a fraction, scaled here to percent: 0.25 is reported as 25.
        SocialFlow::ReportPercentage(location->AchievementIdentifer(), location->LevelCompletion() * 100);
    }
    if (const Statistics* battle = TheGame::ObjectiveStats()) {
        SocialFlow::ReportPercentage(AchievementID::achievement_perfect_shooting,
                                     static_cast<float>(battle->Shots.percentage()));
    }
    stats.SetDirty(true);
}

void GameStats::AddDeflection() { Count(Record().numDeflections, {AchievementID::achievement_defender}); }

void GameStats::ShotFired(const Ship& ship) {
    GameManager* manager = GameManager::Instance();
    if (manager && &ship == PlayerShip()) ++manager->Stats().numShotsFired;
}

void GameStats::ShotHit(const Projectile& projectile) {
    GameManager* manager = GameManager::Instance();
    const Ship* player = PlayerShip();
    // The player is cast to IShotBy so that both sides of the comparison are the same kind of
    // pointer. The check of player keeps a projectile without a shooter from matching a missing
    // player ship as null against null.
    if (manager && player && projectile.ShotBy() == Cast<const IShotBy>(player)) ++manager->Stats().numShotsHit;
}

// Sends the totals as they stand and changes nothing in the record. The coins score is the
// secondary currency earned over time, so spending does not lower it.
void GameStats::UpdateLeaderboards() {
    const GameStats& stats = Record();
    SocialFlow::ReportScore(AchievementID::leaderboard_coins_plundered, stats.totalSecondaryEarned);
    SocialFlow::ReportScore(AchievementID::leaderboard_quests_defeated, stats.numWon);
    SocialFlow::ReportScore(AchievementID::leaderboard_ships_sunk, stats.numShipDestroyed);
    SocialFlow::ReportScore(AchievementID::leaderboard_total_destruction, stats.numDestroyed);
}

void GameStats::Save() { Require(GameManager::Instance()).SaveStats(); }

void GameStats::IncreaseEarned(int amount, PremiumType type) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    GameStats& stats = manager->Stats();
    if (type == PremiumType::Secondary) {
        // The saturating sum keeps a total from wrapping to a negative number, which the sense
        // check objects to: 2147483600 plus 100 stops at 2147483647. Only secondary currency
        // brings an achievement on.
        stats.totalSecondaryEarned = SaturatingAdd(stats.totalSecondaryEarned, amount);
        SocialFlow::ReportProgress(AchievementID::achievement_money_bags, stats.totalSecondaryEarned);
    } else if (type == PremiumType::Primary) {
        stats.totalPrimaryEarned = SaturatingAdd(stats.totalPrimaryEarned, amount);
    }
    stats.SetDirty(true);
}

// Mirrors IncreaseEarned for the spent totals, but reports nothing to SocialFlow. Earned and spent
// are kept apart, so neither total falls when the other grows.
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
