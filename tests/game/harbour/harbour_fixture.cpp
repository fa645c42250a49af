/*
 * Builds the small catalogue, the game manager and the one-ship fleet that the harbour tests start
 * from. The order follows the references: variants and groups, then the items that name them, then
 * hulls that bundle those items, and last the data store and the manager that reads it. A test may
 * change the fleet or the balance freely, since the constructor sets them up anew for each one.
 */
#include "tests/game/harbour/harbour_fixture.h"

#include "framework/scripting/quests/quest.h"

// The catalogue's own fixture, built into these tests as well.
#include "tests/game/items/catalogue_fixture.cpp"  // NOLINT(bugprone-suspicious-include)

HarbourTest::HarbourTest() {
    // The two black variations below refer to these by path. Blue is locked and red is not, which
    // gives tests one of each.
    AddContent("Data/ItemData/Variants", R"(
        asset: ColorVariant
        entries: {red: {color: [1, 0, 0, 1]}, blue: {color: [0, 0, 1, 1], m_locked: true}})");
    AddGroups(R"(
        paint: {m_flags: Customizable, m_title: paint, m_variantPremiumGroup: paint_variants},
        armour: {m_flags: Upgradeable, m_title: armour, m_premiumGroup: Ammo},
        hulls: {m_title: hulls, m_premiumGroup: turret},
        crew: {m_title: crew}, tools: {m_title: tools})");
    AddItems("Paint", "SwatchItem", R"(
        white: {m_shortId: white, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint, m_premiumBand: 1},
        black: {m_shortId: black, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint, m_premiumBand: 2},
        black_red: {m_shortId: black_red, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint,
                    m_variant: {VariantId: Data/ItemData/Variants/red, SourceItem: Data/ItemData/Items/Paint/black}},
        black_blue: {m_shortId: black_blue, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint,
                     m_variant: {VariantId: Data/ItemData/Variants/blue, SourceItem: Data/ItemData/Items/Paint/black}},
        grey: {m_shortId: grey, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint, m_premiumBand: 1},
        gold: {m_shortId: gold, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint, m_itemMode: Unlockable},
        tar: {m_shortId: tar, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint, m_paymentMethod: None},
        teak: {m_shortId: teak, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint, m_tier: Tier3})");
    // Four entries make stages 0 to 3. The empty first one gives stage 0 no health of its own.
    AddItems("Armour", "ArmourItem", R"(
        plate: {m_shortId: plate, m_itemGroup: Data/ItemData/ItemGroups/Groups/armour,
                m_itemStages: [{}, {health: 1000}, {health: 1000}, {health: 1000}]})");
    AddItems("Crew", "CrewItem", R"(
        hands: {m_shortId: hands, m_itemGroup: Data/ItemData/ItemGroups/Groups/crew,
                m_itemStages: [{}, {health: 10}, {health: 10}]})");
    AddHulls(R"(
        hawk_1: {m_shortId: hawk_1, m_itemGroup: Data/ItemData/ItemGroups/Groups/hulls, m_tier: Tier1,
                 m_bundledItems: [Data/ItemData/Items/Paint/white, Data/ItemData/Items/Armour/plate]},
        swift_2: {m_shortId: swift_2, m_itemGroup: Data/ItemData/ItemGroups/Groups/hulls, m_tier: Tier2,
                  m_shipClass: Swift})");
    // Loaded under the path that both DataAccess and the game manager name, so they and the tests
    // share one store.
    store = &Load<UIGlobalDataStore>("Data/global", "asset: UIGlobalDataStore");
    store->SetTier(ItemTier::Tier2);
    AddContent("Prefabs/DataAccess", "components: [DataAccess: {m_globalData: Data/global}]");
    // The quest is complete before the manager that refers to it is spawned.
    Load<Quest>("Quests/sails", "asset: Quest").SetState(QuestState::Complete);
    game = &Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global, m_sailsQuest: Quests/sails}]");
    Manager();
    // The pointer handed back is the one to keep: tests compare it with the loadout that the
    // screen and the fleet hold.
    hawk = Fleet().AddOwnedShip(ShipLoadout(Get<ShipItem>("hawk_1")));
    Fleet().SetCurrentLoadout(hawk);
}
