#pragma once

#include "game/items/property_values.h"

/// The hashes of the game's stat names, and the ids of those that code reads by asset.
struct PropertyNames {
    static constexpr int c_health = Kestrune::NameHash("health");
    static constexpr int c_damage = Kestrune::NameHash("damage");
    static constexpr int c_round_size = Kestrune::NameHash("round_size");
    static constexpr int c_reload_time = Kestrune::NameHash("reload_time");
    static constexpr int c_total_ammo = Kestrune::NameHash("total_ammo");
    static constexpr int c_shot_distance = Kestrune::NameHash("shot_distance");
    static constexpr int c_shot_elevation = Kestrune::NameHash("shot_elevation");
    static constexpr int c_blast_radius = Kestrune::NameHash("blast_radius");
    static constexpr int c_num_cannons = Kestrune::NameHash("num_cannons");
    static constexpr int c_turret_speed = Kestrune::NameHash("turret_speed");
    static constexpr int c_repair_rate = Kestrune::NameHash("repair_rate");
    static constexpr int c_award_ammo = Kestrune::NameHash("award_ammo");
    static constexpr int c_award_crew = Kestrune::NameHash("award_crew");
    static constexpr int c_award_gems = Kestrune::NameHash("award_gems");
    static constexpr int c_award_coins = Kestrune::NameHash("award_coins");
    static constexpr int c_award_health = Kestrune::NameHash("award_health");
    static constexpr int c_primary_currency = Kestrune::NameHash("primary_currency");
    static constexpr int c_secondary_currency = Kestrune::NameHash("secondary_currency");

    /// The assets at "Data/Properties/<name>"; none when content lacks one.
    static Kestrune::PropertyId* healthId();
    static Kestrune::PropertyId* damageId();
    static Kestrune::PropertyId* reloadSpeedId();
    static Kestrune::PropertyId* roundSizeId();
    static Kestrune::PropertyId* totalAmmoId();
    static Kestrune::PropertyId* shotDistId();
    static Kestrune::PropertyId* shotElevId();
    /// Any stat by its name.
    static Kestrune::PropertyId* Id(std::string_view name);
};

/// Gives generated ships their stats.
struct PropertyUtils {
    /// Health and damage such that health * damage / reload time is the rating, over a fight of `duration` seconds.
    static void Calculate(Kestrune::PropertyValueSet& set, float rating, float duration, float reloadTime);
    static void SetCannonData(Kestrune::PropertyValueSet& set, int roundSize, int totalAmmo, float maxShotDistance,
                              float shotElevation);
};
