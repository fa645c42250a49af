/*
 * Checks the item list, ship list, counters and button marks that UIHarborDataStore works out for
 * the harbour screen. The HarbourStore fixture loads one store; its tests first set up the fleet,
 * the item manager or the buttons, then call an update method and read what that call left in the
 * store. Order matters here, because a change to a ship or item reaches the lists and marks
 * through the next update. The last test covers HarborButtonViewModel alone, without the fixture.
 */
#include "game/harbour/harbor_button.h"
#include "game/harbour/item_view_model.h"
#include "game/harbour/ship_view_models.h"
#include "game/views/ui_harbor_data_store.h"
#include "tests/game/harbour/harbour_fixture.h"

namespace {

using Menu = HarborButtonViewModel::MenuGroupDefinition;

class HarbourStore : public HarbourTest {
protected:
    HarbourStore() {
        harbour = &Load<UIHarborDataStore>("Data/harbour",
                                           "{asset: UIHarborDataStore, m_shipsItemGroup: "
                                           "Data/ItemData/ItemGroups/Groups/hulls}");
    }
    Kestrune::ItemGroup& Group(std::string_view name) { return Require(Manager().GetGroup(name)); }
    // Writes the listed ids in list order with a star after a selected one, so a single string
    // comparison covers content, order and selection together.
    std::string Listed() const {
        std::vector<std::string> ids;
        for (const auto& entry : *harbour->ObservableItems())
            ids.push_back(Format("{0}{1}", entry->SourceItem()->UniqueId(), entry->Selected() ? "*" : ""));
        return Join(ids, " ");
    }

    Ref<UIHarborDataStore> harbour;
};

TEST_F(HarbourStore, ListsTheBuyableUnlockedItemsOfAGroupCheapestFirstWithTheFittedOneSelected) {
    hawk->EquipItem(Get("black_red"));
    harbour->UpdateItemsList(Group("paint"), ShipClass::Hawk, ItemTier::Tier1);
    // Grey and white cost the same and go by name; the fitted variation selects its source.
    EXPECT_EQ(Listed(), "grey white black*");
    // Focus is the position of the selected entry: grey 0, white 1, black 2.
    EXPECT_EQ(harbour->ObservableItems()->Focus(), 2);
    EXPECT_EQ(harbour->NumTotalItems(), 4) << "the locked gold counts, the unbuyable tar and tier-3 teak do not";
    EXPECT_EQ(harbour->NumLockedItems(), 1);
    EXPECT_EQ(harbour->NumOwnedItems(), 1);
    EXPECT_TRUE(harbour->ItemsMessage().empty());
    // Only the ending is compared, so the wording before the count is left open; one owned of four
    // in total gives 1/4.
    EXPECT_TRUE(harbour->ItemProgressStr().ends_with(" 1/4")) << harbour->ItemProgressStr();
}

TEST_F(HarbourStore, ListsTheShipsOfExactlyOneTierOrTheFleet) {
    harbour->UpdateShipList(false, ItemTier::Tier2);
    ASSERT_EQ(harbour->ObservableShips()->Count(), 1);
    const auto swift = harbour->ObservableShips()->Item(0);
    EXPECT_EQ(swift->SourceItem(), &Get("swift_2"));
    EXPECT_FALSE(swift->ItemOwned());
    // With true the list is filled from the fleet, and Any leaves the tier open, so the entry
    // carries the hawk's own loadout.
    harbour->UpdateShipList(true, ItemTier::Any);
    ASSERT_EQ(harbour->ObservableShips()->Count(), 1);
    EXPECT_EQ(harbour->ObservableShips()->Item(0)->Loadout(), hawk);
}

TEST_F(HarbourStore, AHullForSaleThatTheCaptainOwnsIsListedAsHerOwnShipTheOneInCommandFirst) {
    // The spare has the same hull as the hawk, so one hull for sale matches two owned ships and
    // must still give a single entry.
    const auto spare = Fleet().AddOwnedShip(ShipLoadout(Get<ShipItem>("hawk_1")));
    harbour->UpdateShipList(false, ItemTier::Tier1);
    ASSERT_EQ(harbour->ObservableShips()->Count(), 1);
    auto entry = harbour->ObservableShips()->Item(0);
    EXPECT_EQ(entry->Loadout(), hawk);
    EXPECT_TRUE(entry->ItemOwned());
    EXPECT_TRUE(entry->ItemEquipped());

    // With swift in command neither owner of the tier-1 hull is the current ship, so either of the
    // two may stand for it.
    const auto swift = Fleet().AddOwnedShip(ShipLoadout(Get<ShipItem>("swift_2")));
    Fleet().SetCurrentLoadout(swift);
    harbour->UpdateShipList(false, ItemTier::Tier1);
    entry = harbour->ObservableShips()->Item(0);
    EXPECT_TRUE(entry->Loadout() == hawk || entry->Loadout() == spare);
    EXPECT_TRUE(entry->ItemOwned());
    EXPECT_FALSE(entry->ItemEquipped()) << "in the fleet, not in command";
}

TEST_F(HarbourStore, LightsTheButtonsOfGroupsWithNewItemsAndTheCustomiseEntryForThem) {
    harbour->UpdateData({});
    auto customise =
        std::ranges::find_if(harbour->HarborButtons(), [](const auto& b) { return b->Name() == "Customize"; });
    // The next line dereferences the iterator, so a failed search has to stop the test here.
    ASSERT_NE(customise, harbour->HarborButtons().end());
    (*customise)->SetName("id_customize");
    const auto flagged = [this] {
        std::vector<std::string> names;
        for (const auto& button : harbour->HarborButtons())
            if (button->NewContent()) names.push_back(button->ToString());
        return Join(names, ", ");
    };
    harbour->UpdateNewContent();
    EXPECT_EQ(flagged(), "");

    // UpdateNewContent also writes back to the manager: the mark of an owned item is cleared
    // there, not merely passed over.
    Manager().SetNewlyUnlocked(Get("white"), true);  // owned: loses its mark
    Manager().SetNewlyUnlocked(Get("plate"), true);  // owned too
    harbour->UpdateNewContent();
    EXPECT_EQ(flagged(), "");
    EXPECT_FALSE(Manager().IsNewlyUnlocked(Get("white")));

    // black is not owned, so its mark lights two buttons: the one of its group and the main menu's
    // customise entry.
    Manager().SetNewlyUnlocked(Get("black"), true);
    harbour->UpdateNewContent();
    const std::string paint = harbour->HarborButtons().back()->Name();
    EXPECT_EQ(flagged(), Format("id_customize MainMenu, {0} Customize", paint)) << "paint is only customisable";
}

TEST_F(HarbourStore, BindsEachMenuToItsOwnButtons) {
    harbour->UpdateData({});
    // The menu is changed after UpdateData, so the binding has to go by the buttons' present
    // menus: the tavern leaves four in the main menu and makes two under Upgrade.
    harbour->HarborButtons()[4]->SetMenuGroup(Menu::Upgrade);  // the tavern moves
    harbour->BindObservableLists();
    EXPECT_EQ(harbour->MainMenuHarborButtons()->Count(), 4);
    EXPECT_EQ(harbour->UpgradeHarborButtons()->Count(), 2);
    EXPECT_EQ(harbour->CustomizeHarborButtons()->Count(), 1);
    EXPECT_EQ(harbour->MainMenuHarborButtons()->Item(0)->Data(), std::vector<std::string>{"buy_ships"});
}

TEST(HarborButtonViewModel, NamesItselfByTitleAndMenu) {
    const HarborButtonViewModel tavern("Tavern", Menu::MainMenu, nullptr, {"tavern"});
    EXPECT_EQ(tavern.ToString(), "Tavern MainMenu");
    EXPECT_EQ(tavern.Content(), "normal");
}

}  // namespace
