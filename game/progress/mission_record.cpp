/*
 * Builds a flat list that describes a mission and the equipment it is played with, in which each
 * name is followed by its value. It is all or nothing for the loadout: without a ship or any one
 * of the five equipped items there is no record. A missing location only leaves the area empty.
 */
#include "game/progress/mission_record.h"

#include "game/campaign/island_data.h"
#include "game/campaign/level_quest.h"
#include "game/campaign/location_quest.h"
#include "game/items/equipment_items.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"

std::optional<std::vector<Engine::Value>> MissionRecord(const LevelQuest& level, std::string_view missionType,
                                                        const ShipLoadout* loadout, int sails) {
    // A null loadout turns each lookup into null, so the single test below covers it together with
    // empty slots.
    const ShipItem* ship = loadout ? loadout->ShipItem() : nullptr;
    const auto* cannon = loadout ? loadout->GetEquipped<CannonItem>() : nullptr;
    const auto* ammo = loadout ? loadout->GetEquipped<AmmoItem>() : nullptr;
    const auto* armour = loadout ? loadout->GetEquipped<ArmourItem>() : nullptr;
    const auto* turret = loadout ? loadout->GetEquipped<TurretItem>() : nullptr;
    const auto* crew = loadout ? loadout->GetEquipped<CrewItem>() : nullptr;
    if (!ship || !cannon || !ammo || !armour || !turret || !crew) return std::nullopt;
    // The tier goes out as the number behind the enumerator.
    const auto tier = [](const BaseItem& item) { return static_cast<int>(item.Tier()); };
    const IslandData* island = level.Island.Get();
    const LocationQuest* location = island ? island->Location() : nullptr;
    // Names and values alternate, 15 pairs in 30 entries, so a new value must come directly after
    // its name, or the pairs that follow shift. Gold is the level's secondary currency and gems
    // its primary one. The mission type is copied into a string, which does not depend on the
    // caller's view.
    return std::vector<Engine::Value>{"missionName",
                                      level.Name(),
                                      "missionType",
                                      std::string(missionType),
                                      "missionID",
                                      level.UniqueId(),
                                      "missionArea",
                                      location ? location->Name() : std::string(),
                                      "shipName",
                                      ship->Name(),
                                      "shipTier",
                                      tier(*ship),
                                      "cannonsName",
                                      cannon->Name(),
                                      "cannonsTier",
                                      tier(*cannon),
                                      "ammoTier",
                                      tier(*ammo),
                                      "armourTier",
                                      tier(*armour),
                                      "turretsTier",
                                      tier(*turret),
                                      "crewTier",
                                      tier(*crew),
                                      "sailHealth",
                                      sails,
                                      "rewardGoldAvailable",
                                      level.SecondaryCurrencyReward(),
                                      "rewardGemsAvailable",
                                      level.PrimaryCurrencyReward()};
}
