/*
 * Covers the life of a ship's loadout: made from a hull's bundle, refitted, previewed, saved as
 * JSON and loaded again. A loadout keeps a list of owned references and a list of equipped ones,
 * and a record stores the equipped ones as positions in the owned list, so the order of both
 * matters. The tests compare the saved text or a short line of ids and stages, which catches a
 * change of order as well as of content. The ratings check that the stats are worked out again
 * after each change. The final tests cover copying a loadout into a hull and the locks on hulls.
 */
#include "game/items/cosmetic_items.h"
#include "game/items/equipment_items.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/progress/data_access.h"
#include "tests/game/items/catalogue_fixture.h"

namespace {

using Kestrune::ItemReference;

/// A hull that comes with two cannons (owned to stages 1 and 3), a turret and armour.
class Loadouts : public CatalogueTest {
protected:
    Loadouts() {
        AddGroups("cannon: {}, turret: {}, armour: {}, paint: {}");
        // Stage 0 is empty and adds nothing. Stages add up, so a cannon at stage 3 is worth 3000.
        AddItems("Cannons", "CannonItem", R"(
            cannon_a: {m_shortId: cannon_a, m_itemGroup: Data/ItemData/ItemGroups/Groups/cannon,
                       m_itemStages: [{}, {damage: 1000}, {damage: 1000}, {damage: 1000}]},
            cannon_b: {m_shortId: cannon_b, m_itemGroup: Data/ItemData/ItemGroups/Groups/cannon,
                       m_itemStages: [{}, {damage: 1000}, {damage: 1000}, {damage: 1000}]})");
        AddItems("Turrets", "TurretItem", R"(
            swivel: {m_shortId: swivel, m_itemGroup: Data/ItemData/ItemGroups/Groups/turret,
                     m_itemStages: [{}, {num_cannons: 1}]})");
        // Also cumulative: stage 1 adds 2000, and stage 2 another 4000, 6000 in all.
        AddItems("Armour", "ArmourItem", R"(
            plate: {m_shortId: plate, m_itemGroup: Data/ItemData/ItemGroups/Groups/armour,
                    m_itemStages: [{}, {health: 2000}, {health: 4000}]})");
        AddItems("Paint", "SwatchItem", R"(
            white: {m_shortId: white, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint})");
        // A bundle entry is either a bare path, owned at stage 0, or a map with stages. cannon_b
        // gives only the stage it is owned to and is still fitted at 3, as the saved text below
        // shows.
        AddHulls(R"(
            hawk_1: {m_shortId: hawk_1, m_bundledItems: [
                {m_item: Data/ItemData/Items/Cannons/cannon_a, m_ownedStage: 1, m_equippedStage: 1},
                {m_item: Data/ItemData/Items/Cannons/cannon_b, m_ownedStage: 3},
                Data/ItemData/Items/Turrets/swivel, Data/ItemData/Items/Armour/plate]},
            bare: {m_shortId: bare})");
    }

    std::shared_ptr<ShipLoadout> Hawk() {
        auto loadout = std::make_shared<ShipLoadout>(Get<ShipItem>("hawk_1"));
        // The id is part of the saved text and has to match the one in NewHawk.
        loadout->SetUniqueId("loadout_1");
        return loadout;
    }
    static std::string Json(const ShipLoadout& loadout) { return loadout.Save().ToJson(); }
    // Lists the fitted items in the order they were fitted, each with its equipped stage.
    static std::string Equipped(const ShipLoadout& loadout) {
        std::string ids;
        for (const auto& reference : loadout.EquippedItems()) {
            ids += Format("{0}@{1} ", reference->GetItem()->UniqueId(), reference->EquippedStage());
        }
        return ids;
    }
    static ShipLoadoutJSON Record(std::string_view json) {
        std::optional<ShipLoadoutJSON> record = ShipLoadoutJSON::FromJson(json);
        // Reports text that cannot be read, and the empty record returned below lets the test run
        // on to its other checks.
        EXPECT_TRUE(record) << json;
        return record.value_or(ShipLoadoutJSON{});
    }
};

// The numbers in EquippedItems are positions in OwnedItems: 1, 2 and 3 are cannon_b, swivel and
// plate. cannon_a at position 0 is owned but not fitted, as its group already has the stronger
// cannon.
constexpr std::string_view NewHawk =
    R"({"UniqueId":"loadout_1","ShipId":"hawk_1","OwnedItems":[{"index":0,"Id":"cannon_a","Os":1,"Es":1},)"
    R"({"index":1,"Id":"cannon_b","Os":3,"Es":3},{"index":2,"Id":"swivel","Os":0,"Es":0},)"
    R"({"index":3,"Id":"plate","Os":0,"Es":0}],"EquippedItems":[1,2,3]})";

TEST_F(Loadouts, ANewShipHoldsItsHullsBundleAndEquipsTheBestOfEachGroup) {
    const auto hawk = Hawk();
    EXPECT_EQ(Json(*hawk), NewHawk);
    // The stronger cannon's 30 damage every 1.5 s on 500 health rates 10000; its three stages add 3000.
    const ShipProperties& stats = *hawk->LoadoutProperties();
    EXPECT_FLOAT_EQ(stats.BaseRating(), 10000);
    EXPECT_FLOAT_EQ(stats.Rating(), 13000);
    // The three cannon stages lift the rating from 10000 to 13000 by damage alone, so 30 becomes
    // 39.
    EXPECT_FLOAT_EQ(stats.Damage()->Value, 39);
    EXPECT_FLOAT_EQ(stats.RoundSize()->Value, 4);
    EXPECT_FLOAT_EQ(stats.MaxShotDistance()->Value, 200);
    // Asked for by kind, the loadout gives the item itself and not its reference.
    EXPECT_EQ(hawk->GetEquipped<CannonItem>(), &Get("cannon_b"));
    // The hull's own stats are untouched.
    EXPECT_FLOAT_EQ(Require(Get<ShipItem>("hawk_1").Properties()->Damage()).Value, 10);
}

TEST_F(Loadouts, ARecordComesBackAsItWasSaved) {
    const auto hawk = Hawk();
    // Fitting puts the new item at the end of the list. The cannon at position 1 goes, and
    // position 0 follows 2 and 3, which is why the record below ends in 0 and then 4 for the
    // paint.
    hawk->EquipItem(Get("cannon_a"));
    // Owned and equipped stage are made to differ, so a record that mixed them up would show.
    hawk->GetItemReference(Get("plate"))->SetOwnedStage(2);
    hawk->GetItemReference(Get("plate"))->SetEquippedStage(1);
    hawk->AddOwnedItem(Get("white"));
    hawk->EquipItem(Get("white"));
    const std::string saved = Json(*hawk);
    EXPECT_EQ(saved,
              R"({"UniqueId":"loadout_1","ShipId":"hawk_1","OwnedItems":[{"index":0,"Id":"cannon_a","Os":1,"Es":1},)"
              R"({"index":1,"Id":"cannon_b","Os":3,"Es":3},{"index":2,"Id":"swivel","Os":0,"Es":0},)"
              R"({"index":3,"Id":"plate","Os":2,"Es":1},{"index":4,"Id":"white","Os":0,"Es":0}],)"
              R"("EquippedItems":[2,3,0,4]})");

    // Empties the player's ownership, so that white can only count as owned again if Load hands it
    // back to the manager.
    Manager().SetOwnedItems({});
    ShipLoadout restored;
    ASSERT_TRUE(restored.Load(Record(saved)));
    EXPECT_EQ(Json(restored), saved);
    // The plate comes back at its equipped stage 1 and is not raised to the 2 it is owned to:
    // loading keeps the player's choice.
    EXPECT_EQ(Equipped(restored), "swivel@0 plate@1 cannon_a@1 white@0 ");
    EXPECT_TRUE(Manager().CheckIfOwned(Get("white")));
    // 30 damage every 1.5 s on 500 health, with one cannon stage and one armour stage: 10000 + 1000 + 2000.
    EXPECT_FLOAT_EQ(restored.LoadoutProperties()->Rating(), 13000);
    // A copy has to save the same text, with its equipped positions leading to the same entries.
    const ShipLoadout copy(restored);
    EXPECT_EQ(Json(copy), saved);
}

TEST_F(Loadouts, RefittingKeepsWhatThePlayerEquipped) {
    const auto hawk = Hawk();
    hawk->EquipItem(Get("cannon_a"));
    // Below the stage it is owned to, which is 1, so that the next call has something to raise.
    hawk->GetItemReference(Get("cannon_a"))->SetEquippedStage(0);
    // A harbour entry runs it again: the weaker cannon stays, raised to the stage it is owned to.
    hawk->Initialise();
    EXPECT_EQ(Equipped(*hawk), "swivel@0 plate@0 cannon_a@1 ");
    // 10000 for the base and 1000 for the one cannon stage. Going back to cannon_b would have
    // given 13000.
    EXPECT_FLOAT_EQ(hawk->LoadoutProperties()->Rating(), 11000);
}

TEST_F(Loadouts, EquippingReplacesTheGroupsItemOnce) {
    const auto hawk = Hawk();
    const int before = hawk->ModificationId;
    const std::shared_ptr<ItemReference> cannon = hawk->EquipItem(Get("cannon_a"));
    // One change of cannon counts as one modification, although one item goes and another comes.
    EXPECT_EQ(hawk->ModificationId, before + 1);
    EXPECT_EQ(Equipped(*hawk), "swivel@0 plate@0 cannon_a@1 ");
    hawk->EquipItem(cannon);
    // Fitting a reference that is already in place changes nothing, so the id stays as it is.
    EXPECT_EQ(hawk->ModificationId, before + 1);
    EXPECT_TRUE(hawk->CheckIfEquipped(*cannon));
    // Asked with an item, the check returns the fitted reference, or null when there is none.
    EXPECT_EQ(hawk->CheckIfEquipped(Get("cannon_b")), nullptr);

    // An item that is not owned is not held.
    hawk->AddItemReference(Get("white"));
    EXPECT_EQ(hawk->GetItemReference(Get("white")), nullptr);
    // Merging keeps the larger stages.
    hawk->AddItemReferences({std::make_shared<ItemReference>(&Get("cannon_b"), 1, 1)});
    // The reference passed in has stage 1 and the one held has stage 3. The held one wins, so
    // merging an older bundle cannot take upgrades away.
    EXPECT_EQ(hawk->GetItemReference(Get("cannon_b"))->OwnedStage(), 3);
}

TEST_F(Loadouts, APreviewIsShownButNeverSaved) {
    const auto hawk = Hawk();
    ShipProperties preview(*hawk->LoadoutProperties());
    // The item is shown at stage 0 although the player owns it to stage 1, so the preview rates
    // the bare 10000.
    const std::shared_ptr<ItemReference> shown = hawk->SetPreviewItem(Get("cannon_a"), &preview);
    EXPECT_EQ(hawk->PreviewItem(), shown);
    EXPECT_EQ(Equipped(*hawk), "swivel@0 plate@0 cannon_a@0 ");
    EXPECT_FLOAT_EQ(preview.Rating(), 10000);
    // The displaced cannon is left out while the preview lasts.
    EXPECT_EQ(Record(Json(*hawk)).EquippedItems, (std::vector<int>{2, 3}));
    const std::shared_ptr<ItemReference> back = hawk->RemovePreviewItem(&preview);
    // Ending the preview returns the reference that was displaced, now fitted again at the end of
    // the list with its stage 3.
    EXPECT_EQ(back->GetItem(), &Get("cannon_b"));
    EXPECT_EQ(hawk->PreviewItem(), nullptr);
    EXPECT_FLOAT_EQ(preview.Rating(), 13000);
    EXPECT_EQ(Equipped(*hawk), "swivel@0 plate@0 cannon_b@3 ");

    // What is already equipped shows no preview.
    const std::shared_ptr<ItemReference> swivel = hawk->SetPreviewItem(Get("swivel"), nullptr);
    EXPECT_EQ(swivel->GetItem(), &Get("swivel"));
    EXPECT_EQ(hawk->PreviewItem(), nullptr);
}

TEST_F(Loadouts, LoadingEndsAPreviewInProgress) {
    const auto hawk = Hawk();
    hawk->SetPreviewItem(Get("cannon_a"), nullptr);
    // Loads while cannon_a is still on show. The record's own cannon must take the place, not the
    // one that the preview had set aside.
    ASSERT_TRUE(hawk->Load(Record(NewHawk)));
    EXPECT_EQ(hawk->PreviewItem(), nullptr);
    // Nothing is left to put back, so the answer is null, and the loadout below is just what the
    // record said.
    EXPECT_EQ(hawk->RemovePreviewItem(nullptr), nullptr);
    EXPECT_EQ(Json(*hawk), NewHawk);
}

TEST_F(Loadouts, UpgradePreviewsPutEverythingBack) {
    const auto hawk = Hawk();
    ShipProperties preview(*hawk->LoadoutProperties());
    // Equipped items stand as cannon_b, swivel, plate at this point, so index 2 is the armour.
    const std::shared_ptr<ItemReference> plate = hawk->EquippedItems()[2];
    // Armour at stage 2 adds 2000 and 4000.
    EXPECT_FLOAT_EQ(hawk->PreviewUpgrade(plate, 2, preview), 19000);
    // Trying a higher stage on a fitted item leaves the order alone.
    EXPECT_EQ(Equipped(*hawk), "cannon_b@3 swivel@0 plate@0 ");
    // Another item of the group is tried at stage 0, which loses the 3000 of cannon_b.
    EXPECT_FLOAT_EQ(hawk->PreviewUpgrade(Get("cannon_a"), preview), 10000);
    // The cannon was taken out and put back, so it now stands last. Its stage is as before.
    EXPECT_EQ(Equipped(*hawk), "swivel@0 plate@0 cannon_b@3 ");
    // 10000 for the base, 3000 for the cannon's stages and 6000 for the armour's. The turret's
    // stage adds a cannon and no rating, which the next check covers.
    EXPECT_FLOAT_EQ(hawk->PreviewMaxProperties(preview), 19000);
    EXPECT_FLOAT_EQ(preview.NumCannons()->Value, 2);
    EXPECT_EQ(Equipped(*hawk), "swivel@0 plate@0 cannon_b@3 ");
    // The previews wrote only into the copy, so the loadout's own rating has not moved.
    EXPECT_FLOAT_EQ(hawk->LoadoutProperties()->Rating(), 13000);
}

TEST_F(Loadouts, ABadRecordLosesNothingElse) {
    const auto hawk = Hawk();
    // No such hull: the load fails and the loadout is as it was.
    EXPECT_FALSE(
        hawk->Load(Record(R"({"UniqueId":"loadout_2","ShipId":"galleon","OwnedItems":[],"EquippedItems":[]})")));
    // Even the id is unchanged: the record's loadout_2 was not taken over before the hull was
    // found to be missing.
    EXPECT_EQ(Json(*hawk), NewHawk);

    // An unknown item is skipped, and the equipped positions still mean the entries they were saved for.
    ASSERT_TRUE(hawk->Load(
        Record(R"({"UniqueId":"loadout_1","ShipId":"hawk_1","OwnedItems":[{"index":0,"Id":"ghost","Os":0,"Es":0},)"
               R"({"index":1,"Id":"cannon_a","Os":9,"Es":9},{"index":2,"Id":"plate","Os":1,"Es":-3},)"
               R"({"index":3,"Id":"swivel","Os":0,"Es":0}],"EquippedItems":[1,2,7,-1]})")));
    // Positions 1 and 2 still mean cannon_a and plate although ghost at 0 was dropped. Positions 7
    // and -1 point at no entry and are passed over. The swivel is owned but not named, so it is
    // not fitted.
    EXPECT_EQ(Equipped(*hawk), "cannon_a@9 plate@-3 ");
    // Stages are kept as stored, and limited to the item's wherever they count: all three cannon stages, no armour.
    EXPECT_FLOAT_EQ(hawk->LoadoutProperties()->Rating(), 13000);
    // The price is limited in the same way: stage 9 costs what the last stage, 3, costs.
    EXPECT_EQ(Get<CannonItem>("cannon_a").GetCurrencyCost(9), Get<CannonItem>("cannon_a").GetCurrencyCost(3));
    // Saving numbers the entries afresh from 0, so the equipped positions 1 and 2 become 0 and 1.
    // The cannon_b of the hull's bundle is not added, since loading takes the record as it is.
    EXPECT_EQ(Json(*hawk),
              R"({"UniqueId":"loadout_1","ShipId":"hawk_1","OwnedItems":[{"index":0,"Id":"cannon_a","Os":9,"Es":9},)"
              R"({"index":1,"Id":"plate","Os":1,"Es":-3},{"index":2,"Id":"swivel","Os":0,"Es":0}],)"
              R"("EquippedItems":[0,1]})");

    // An empty loadout saves its id alone.
    ShipLoadout empty;
    empty.SetUniqueId("loadout_9");
    empty.Initialise();
    // A loadout without a hull can be initialised and saved, with an empty ShipId.
    EXPECT_EQ(Json(empty), R"({"UniqueId":"loadout_9","ShipId":"","OwnedItems":[],"EquippedItems":[]})");

    // Text that is not a record is none, and a record of the wrong shape too.
    EXPECT_FALSE(ShipLoadoutJSON::FromJson("{\"UniqueId\":"));
    // The JSON itself is valid here, but a stage holds text where a number belongs.
    EXPECT_FALSE(ShipLoadoutJSON::FromJson(R"({"OwnedItems":[{"Os":"high"}]})"));
}

TEST_F(Loadouts, ALoadedRecordKeepsEveryEntryItNamesAndItemsOfNoGroupAreFittedTogether) {
    // Neither charm has an item group, so there is no group in which one could replace the other.
    AddItems("Charms", "ArmourItem", "charm_a: {m_shortId: charm_a}, charm_b: {m_shortId: charm_b}");
    const auto hawk = Hawk();
    // A repeated id is a second reference, and a group that is already fitted takes a second item.
    const std::string_view record =
        R"({"UniqueId":"loadout_1","ShipId":"hawk_1","OwnedItems":[{"index":0,"Id":"cannon_a","Os":1,"Es":1},)"
        R"({"index":1,"Id":"cannon_b","Os":3,"Es":3},{"index":2,"Id":"cannon_a","Os":2,"Es":2},)"
        R"({"index":3,"Id":"charm_a","Os":0,"Es":0},{"index":4,"Id":"charm_b","Os":0,"Es":0}],)"
        R"("EquippedItems":[0,1,3,4,2]})";
    ASSERT_TRUE(hawk->Load(Record(record)));
    // Both cannons are fitted, and cannon_a even twice. The rule of one item to a group applies
    // when the player fits something, not when a record is loaded.
    EXPECT_EQ(Equipped(*hawk), "cannon_a@1 cannon_b@3 charm_a@0 charm_b@0 cannon_a@2 ");
    // The two references to cannon_a keep their own stages and positions, so the text comes out as
    // it went in.
    EXPECT_EQ(Json(*hawk), record);

    // Fitting a charm leaves the other charm where it is.
    ShipLoadout fresh(Get<ShipItem>("bare"));
    // The hull bare has no bundle, so the charms are the only items that can appear.
    fresh.EquipItem(Get("charm_a"));
    fresh.EquipItem(Get("charm_b"));
    EXPECT_EQ(Equipped(fresh), "charm_a@0 charm_b@0 ");
}

TEST_F(Loadouts, AHullCanBecomeACopyOfALoadoutsShip) {
    const auto hawk = Hawk();
    hawk->GetItemReference(Get("cannon_b"))->SetOwnedStage(3);
    auto& copy = CreateAsset<ShipItem>();
    // Fills an empty hull from the loadout: the fitted items become its bundle at the stages they
    // are fitted at.
    copy.UpdateFromLoadout(*hawk);
    std::string bundle;
    for (const auto& reference : copy.BundledItems()) {
        bundle += Format("{0}@{1} ", reference->GetItem()->UniqueId(), reference->EquippedStage());
    }
    // In the order ammunition, cannon, turret and the rest; armour is not among them.
    EXPECT_EQ(bundle, "cannon_b@3 swivel@0 ");
    // The health is that of the plain hull, and the plate is at stage 0 and adds none.
    EXPECT_FLOAT_EQ(copy.Properties()->Health()->Value, 500);
    // The copy needs properties of its own. If it shared them, changing the copy would change the
    // hull in the catalogue.
    EXPECT_NE(copy.Properties(), Get<ShipItem>("hawk_1").Properties());
}

class HullLocks : public Loadouts {
protected:
    HullLocks() {
        // The lock of a hull depends on the tier the player has reached, which is kept in this
        // global store and reached through DataAccess.
        AddContent("Data/Stores/Global", "asset: UIGlobalDataStore");
        AddContent("Prefabs/DataAccess", "components: [DataAccess: {m_globalData: Data/Stores/Global}]");
        // One hull for each rule: a tier to reach, a mode that needs unlocking, and an enemy ship
        // that is not for sale.
        AddHulls(R"(
            frigate: {m_shortId: frigate, m_tier: Tier3},
            prize: {m_shortId: prize, m_itemMode: Unlockable},
            raider: {m_shortId: raider, m_enemyShip: true})");
    }
};

TEST_F(HullLocks, AHullStaysLockedUntilThePlayerReachesItsTier) {
    UIGlobalDataStore& global = Require(DataAccess::GlobalData());
    global.SetTier(ItemTier::Tier2);
    EXPECT_TRUE(Get<ShipItem>("frigate").Locked());
    // Reaching the hull's own tier is enough, it need not be passed.
    global.SetTier(ItemTier::Tier3);
    EXPECT_FALSE(Get<ShipItem>("frigate").Locked());
    // The player's tier does not open this one. It stays locked until the manager unlocks it by
    // name of the item.
    EXPECT_TRUE(Get<ShipItem>("prize").Locked());
    Manager().UnLockItem(Get("prize"));
    EXPECT_FALSE(Get<ShipItem>("prize").Locked());
    EXPECT_FALSE(Get<ShipItem>("raider").Purchasable());
    EXPECT_TRUE(Get<ShipItem>("frigate").Purchasable());
}

}  // namespace
