/*
 * Gives the catalogue tests their content as text: the constructor adds the stat ids and the
 * economy, and the helpers wrap a test's entries into asset files at the paths the items refer to.
 * A test adds its groups and items first and then calls Manager() or Get(), because the manager
 * indexes what is there when it wakes.
 */
#include "tests/game/items/catalogue_fixture.h"

CatalogueTest::CatalogueTest() {
    AddContent("Data/Properties", R"(
        asset: PropertyId
        entries:
          health: {Upgrade: true}
          damage: {Upgrade: true}
          round_size: {Upgrade: true}
          reload_time: {Upgrade: true}
          total_ammo: {}
          shot_distance: {}
          shot_elevation: {}
          blast_radius: {}
          num_cannons: {}
          turret_speed: {}
          repair_rate: {}
          award_ammo: {Award: true}
          award_crew: {Award: true}
          award_gems: {Award: true}
          award_coins: {Award: true}
          award_health: {Award: true}
          primary_currency: {}
          secondary_currency: {}
    )");
    // Bands of 1 gem or 50 gold up to 10, and 5 gems or 500 gold up to 100; above that amounts round up.
    AddContent("Data/EconomyData", R"(
        asset: EconomyData
        RatingsPerUnitPrice: 100
        PrimaryPerUnitPrice: 1
        SecondaryPerUnitPrice: 500
        Rounding: [{band: 10, primary: 1, secondary: 50}, {band: 100, primary: 5, secondary: 500}]
        Premiums:
          - {id: Ammo, num_premiums: 5, premium_factor: 1, min_price: 1, max_price: 9}
          - {id: paint, num_premiums: 2, premium_factor: 1, min_price: 1, max_price: 3}
          - {id: paint_variants, num_premiums: 3, premium_factor: 1, min_price: 2, max_price: 6}
          - {id: turret, num_premiums: 2, premium_factor: 1, min_price: 100, max_price: 100}
          - {id: award_coins, num_premiums: 5, premium_factor: 1, min_price: 0.01, max_price: 0.05}
        tierData:
          - {tier: 1, rating: 10000, armourRating: 1000, ammoRating: 1000, cannonRating: 1000, crewRating: 1000,
             turretRating: 2000}
          - {tier: 2, rating: 14000, armourRating: 1000, ammoRating: 1000, cannonRating: 1000, crewRating: 1000,
             turretRating: 2000}
          - {tier: 3, rating: 18000, armourRating: 1000, ammoRating: 1000, cannonRating: 1000, crewRating: 1000,
             turretRating: 2000}
    )");
}

void CatalogueTest::AddItems(const std::string& file, std::string_view itemClass, std::string_view entries) {
    // Doubled braces come out as single ones, so file Crew with class CrewItem becomes {asset:
    // CrewItem, entries: {...}}. An entry is then loaded by file and key, as in
    // Data/ItemData/Items/Crew/deckhands.
    AddContent(Format("Data/ItemData/Items/{0}", file), Format("{{asset: {0}, entries: {{{1}}}}}", itemClass, entries));
}

void CatalogueTest::AddGroups(std::string_view entries) {
    // The path is fixed, so a test passes all its groups in one call. Items name a group by its
    // key, as in Data/ItemData/ItemGroups/Groups/cabin.
    AddContent("Data/ItemData/ItemGroups/Groups", Format("{{asset: BaseGroup, entries: {{{0}}}}}", entries));
}

void CatalogueTest::AddHulls(std::string_view entries) {
    // The stats stand beside the entries and apply to all of them, so a hull can be as short as
    // sloop: {m_shortId: sloop}. The path is fixed here too, so hulls belong in one call.
    AddContent("Data/ItemData/Items/Hulls", Format(R"(
        asset: ShipItem
        m_shipProperties: {{health: 500, damage: 10, reload_time: 1, round_size: 1, num_cannons: 1, blast_radius: 1,
                           shot_distance: 100, shot_elevation: 10, turret_speed: 10, total_ammo: 50}}
        entries: {{{0}}})",
                                                   entries));
}
