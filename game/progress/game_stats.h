#pragma once

#include <algorithm>
#include <limits>

#include "engine/reflection/object.h"
#include "engine/scene/component.h"
#include "game/items/item_types.h"
#include "game/progress/objective_result.h"

class Projectile;
class Ship;
namespace Kestrune {
class Item;
}

/// The player's lifetime counters, stored as the record "game_stats". Only the counters are stored.
class GameStats final {
public:
    int numItemsBought = 0;
    int numSwiftsBought = 0;
    int numHawksBought = 0;
    int numCondorsBought = 0;
    int numShipsBought = 0;
    int numDestroyed = 0;
    int numShipDestroyed = 0;
    int numBuildingsDestroyed = 0;
    int numAmmoBoatsDestroyed = 0;
    int barAngelKills = 0;
    int bombKills = 0;
    int cannisetShotKills = 0;
    int grapeShotKills = 0;
    int rocketKills = 0;
    int totalPrimaryEarned = 0;
    int totalPrimarySpent = 0;
    int totalSecondaryEarned = 0;
    int totalSecondarySpent = 0;
    int numMissions = 0;
    int numLost = 0;
    int numWon = 0;
    int numSunk = 0;
    int numRanOutOfAmmo = 0;
    int numRanOufOfTime = 0;
    int numDeflections = 0;
    int numShotsFired = 0;
    int numShotsHit = 0;

    bool Dirty() const { return m_dirty; }
    void SetDirty(bool dirty) { m_dirty = dirty; }

    /// Each counter becomes the larger of the two.
    void Merge(const GameStats& other);

    // Each counts into the game manager's record, and reports what it changed to the games service.

    /// After a purchase in the shop.
    static void ItemBought(const Kestrune::Item& item);
    /// After an upgrade stage was bought: the share of the current loadout's stages that are owned.
    static void UpgradeBought();
    /// Counts nothing for the player's ship, for anything that is not a `Destructable`, or while there is no player
    /// ship. Not marked dirty: the next save takes it along.
    static void Destroyed(Component* obj, Projectile* destroyedBy);
    /// Counts currency that the game manager awarded or spent. Totals stop at the largest integer.
    static void IncreaseEarned(int amount, PremiumType type);
    static void IncreaseSpent(int amount, PremiumType type);
    /// A level was played to its end.
    static void MissionResult(ObjectiveResult result);
    // These three are not marked dirty.
    static void AddDeflection();
    /// Only the player's shots count, and nothing without a game manager.
    static void ShotFired(const Ship& ship);
    static void ShotHit(const Projectile& projectile);
    static void UpdateLeaderboards();
    /// Writes the record when it changed.
    static void Save();

private:
    REFLECTED_RECORD(GameStats);

    bool m_dirty = false;
};
