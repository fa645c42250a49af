/*
 * Plays the preparations before a battle, buying or drawing boosts and weapons, through real state
 * graphs. The fixture builds the items, their data store, the battle ship, the manager's panel and
 * one graph for boosts and one for weapons. A test sets the balance, calls Enter to run a graph,
 * sends button names with Click and asks In which node is active; a few call the manager directly
 * instead. Results are read from the balance, the ship's health, the weapon slots and the reported
 * lines. The time scale is global, so tests that change it set it back to 1.
 */
#include "framework/core/assets/prefab_resource.h"
#include "framework/core/game_object_groups.h"
#include "framework/core/states/active_states.h"
#include "framework/core/states/state_machine.h"
#include "framework/scripting/quests/base_quest.h"
#include "framework/ui/binding/data_store_provider.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/localisation/label.h"
#include "game/battle/the_game.h"
#include "game/campaign/level_quest.h"
#include "game/combat/ship.h"
#include "game/harbour/boost_item.h"
#include "game/harbour/boosts_manager.h"
#include "game/harbour/lucky_dip_spinner.h"
#include "game/items/ship_properties.h"
#include "game/items/weapon_item.h"
#include "game/progress/data_access.h"
#include "game/reporting/analytic_manager.h"
#include "game/views/ui_boost_data_store.h"
#include "tests/game/harbour/harbour_fixture.h"
#include "tests/game/reporting/event_lines.h"

namespace {

/// The preparations reported, one line each.
class Reports final : public EventLines {
public:
    // The list holds a bare pointer to this object, so the destructor has to take it out again
    // before the object is gone.
    Reports() { AnalyticManager::Loggers().push_back(this); }
    ~Reports() override { AnalyticManager::RemoveLogger(this); }
};

/// The harbour's hawk as the battle ship, the four boosts and the lucky dip, and the boost flow with its three states:
/// a boost that is paid for or drawn is shown and applied; a purchase without the money leads to the shop.
class BoostFlow : public HarbourTest {
protected:
    BoostFlow() {
        // Health is paid for in the secondary currency and damage in the primary. The lucky item
        // has the payment method None, which is why drawing it leaves the balance alone.
        AddItems("Boosts", "BoostItem", R"(
            health: {m_itemGroup: Data/ItemData/ItemGroups/Groups/armour, m_paymentMethod: Secondary,
                     m_premiumBand: 1, m_ratingIncrease: 1000, m_description: "Health +{0}%"},
            damage: {m_itemGroup: Data/ItemData/ItemGroups/Groups/armour, m_paymentMethod: Primary, m_premiumBand: 1,
                     m_ratingIncrease: 1000},
            ammo: {m_itemGroup: Data/ItemData/ItemGroups/Groups/armour, m_paymentMethod: Secondary, m_premiumBand: 1,
                   m_valueIncrease: 10},
            reload: {m_itemGroup: Data/ItemData/ItemGroups/Groups/armour, m_paymentMethod: Secondary,
                     m_premiumBand: 1, m_ratingIncrease: 1000},
            lucky: {m_itemGroup: Data/ItemData/ItemGroups/Groups/armour, m_paymentMethod: None})");
        AddItems("Weapons", "WeaponItem", R"(
            dip: {m_itemGroup: Data/ItemData/ItemGroups/Groups/armour, m_paymentMethod: None},
            chain: {m_itemGroup: Data/ItemData/ItemGroups/Groups/armour, m_paymentMethod: Secondary, m_premiumBand: 3})");
        // The items must be added before this, as the store refers to them by path. The order of
        // m_weaponItems counts too: the tests take the dip as weapon 0 and chain as weapon 1.
        boosts = &Load<UIBoostDataStore>("Data/boosts", R"(
            asset: UIBoostDataStore
            m_healthBoost: Data/ItemData/Items/Boosts/health
            m_damageBoost: Data/ItemData/Items/Boosts/damage
            m_ammoBoost: Data/ItemData/Items/Boosts/ammo
            m_reloadBoost: Data/ItemData/Items/Boosts/reload
            m_luckyDipBoost: Data/ItemData/Items/Boosts/lucky
            m_weaponItems: [Data/ItemData/Items/Weapons/dip, Data/ItemData/Items/Weapons/chain])");
        // Active from the start; only the test of the offer itself changes the state.
        quest = &Load<BaseQuest>("Quests/boosts", "asset: BaseQuest");
        quest->SetState(QuestState::Active);
        ship = &Spawn<Ship>("components: [Ship: {}, Destructable, AmmoManager]");
        // The ship gets a ShipProperties object of its own. A ship made by CreatePlayerShip shares
        // the fleet's instead, which the test of the boost's lifetime depends on.
        ship->SetProperties(std::make_shared<ShipProperties>(*hawk->LoadoutProperties()));
        Fleet().SetPlayerShip(ship);
        // The buttons and the dip entry start inactive, so finding one shown proves that the flow
        // showed it. Each wheel has a single segment with weight, which makes the draw certain:
        // the third on the boost wheel, which is health, and the first on the weapon wheel, which
        // is chain.
        manager = &Spawn<BoostsManager>(R"(
            components: [BoostsManager: {m_dialog: ./dialog, m_buyBoostButton: ./buy, m_boostLuckyDip: ./dip,
                                         m_boostData: Data/boosts, m_boostSpinner: ./wheel, m_boostsQuest: Quests/boosts,
                                         m_buyWeaponButton: ./buy_weapon, m_weaponSpinner: ./weapon_wheel,
                                         m_weaponDescriptionRect: ./about}]
            children:
              - {name: dialog, components: [CanvasGroup: {}, FadeController: {},
                 GameObjectGroups: {m_groups: [{Name: boosts, Objects: [./list]}, {Name: boost_result, Objects: [./result]},
                                               {Name: boosts_lucky_dip, Objects: [./spin]}]}],
                 children: [{name: list}, {name: result}, {name: spin}]}
              - {name: buy, active: false, children: [{name: label, components: [RectTransform: {}, Text: {}, Label: {}]}]}
              - {name: dip, active: false}
              - {name: buy_weapon, active: false}
              - {name: weapon_wheel, components: [LuckyDipSpinner: {m_spinner: ., m_selectionWeights: [1, 0]}]}
              - {name: wheel, components: [LuckyDipSpinner: {m_spinner: ., m_selectionWeights: [0, 0, 1, 0]}]}
              - {name: boost_button, components: [DataStoreProvider: {}, ButtonHandler: {}]}
              - {name: plain_button, components: [ButtonHandler: {}]}
              - {name: about, components: [RectTransform: {}, ScrollRect: {content: ./text}],
                 children: [{name: text, components: [RectTransform: {}]}]})");
        // The two ways out of the flow lead to the empty states shop and after, so the active node
        // tells a test which way was taken.
        AddContent("Graphs/Boosts", R"(
            asset: StateDef
            m_disableGameObject: false
            states:
              flow:
                class: BoostsManager+state_BoostFlow
                out: [exit, buy_currency]
                states: {select: BoostsManager+state_SelectBoost, show: BoostsManager+state_ShowBoost,
                         dip: BoostsManager+state_LuckyDip}
                links: [in -> select, select.success -> show, select.lucky_dip -> dip, dip -> show, show -> out,
                        select.exit -> out, select.buy_currency -> out.buy_currency]
              shop: {states: {}}
              after: {states: {}}
            links: [in -> flow, flow.buy_currency -> shop, flow.exit -> after])");
        // Info leads back to select through choose_next while slots remain, and on to the summary
        // through exit. The same dip state serves both graphs; here it is entered by "weapon".
        AddContent("Graphs/Weapons", R"(
            asset: StateDef
            m_disableGameObject: false
            states:
              flow:
                class: BoostsManager+state_WeaponFlow
                out: [exit, buy_currency]
                states: {select: BoostsManager+state_SelectWeapon, info: BoostsManager+state_WeaponInfo,
                         summary: BoostsManager+state_WeaponSummary, dip: BoostsManager+state_LuckyDip}
                links: [in -> select, select.success -> info, select.info -> info.info, select.lucky_dip -> dip.weapon,
                        dip -> info, info.choose_next -> select, info.exit -> summary, select.exit -> summary, summary -> out,
                        select.buy_currency -> out.buy_currency]
              shop: {states: {}}
              after: {states: {}}
            links: [in -> flow, flow.buy_currency -> shop, flow.exit -> after])");
    }

    void Enter(std::string_view graph = "Graphs/Boosts") {
        Spawn(Format("components: [StateMachine: {{m_rootState: {0}}}]", graph));
        // The steps let the machine start and reach its first state, so callers can click or check
        // at once.
        Step(2);
    }
    // The name is the event sent to the flow, not the name of a button object. With a model the
    // press comes from the button that carries data, otherwise from the plain one.
    void Click(std::string_view name, Object* model = nullptr) {
        GameObject& button =
            Require(manager->GetTransform().Find(model ? "boost_button" : "plain_button")).GetGameObject();
        // The model must be in place before the press, so that the press already carries the item.
        if (model) Require(button.GetComponent<Kestrune::DataStoreProvider>()).SetData(BoundValue(model));
        Require(button.GetComponent<ButtonHandler>()).StateBehaviourButton(name);
    }
    bool In(std::string_view node) const {
        for (StateMachine* machine : FindObjectsOfType<StateMachine>()) {
            // A match on part of a line is enough, so a node's name must not also occur in the
            // line of another active state.
            for (const std::string& line : ActiveStates::Lines(machine->RootRef()))
                if (ContainsText(line, node)) return true;
        }
        return false;
    }
    bool Shown(std::string_view name) const {
        // Reads the object's own flag, so a hidden parent makes no difference.
        return Require(manager->GetTransform().Find(name)).GetGameObject().ActiveSelf();
    }
    // Taken from the battle ship and not from the hawk's loadout, as the ship is where a boost is
    // written.
    float Health() const { return ship->Properties()->Health()->Value; }

    Ref<UIBoostDataStore> boosts;
    Ref<BaseQuest> quest;
    Ref<Ship> ship;
    Ref<BoostsManager> manager;
    // Listens from before the constructor's body runs until the fixture is destroyed. A test that
    // compares two rounds of reports has to clear the lines in between.
    Reports reports;
};

TEST_F(BoostFlow, APaidBoostIsChargedOnceShownAndWrittenIntoTheBattleShipWithTheGamePaused) {
    Balance().SetSecondaryCurrency(100000);
    // A scale other than 1 tells a flow that restores the earlier scale from one that simply sets
    // it to 1.
    Time::SetScale(0.5f);
    const float health = Health();
    Enter();
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(Shown("dip"));
    BoostItem& boost = *boosts->HealthBoost();
    EXPECT_GT(boost.Value(), 0);
    // The value has to be whole: 12.4 would round to 12 and fail the comparison.
    EXPECT_EQ(boost.Value(), std::nearbyint(boost.Value()));

    Click("buy_button");
    EXPECT_TRUE(In("select")) << "nothing selected, nothing bought";
    // This name selects a boost just as "boost" does in the tests below.
    Click("button_boost", &boost);
    EXPECT_TRUE(boost.Selected());
    EXPECT_TRUE(Shown("buy"));
    EXPECT_EQ(
        Require(manager->GetTransform().Find("buy/label")->GetGameObject().GetComponent<Kestrune::Label>()).Text(),
        LocalisationId::Translate("id_buy;weapons") + " - " + boost.Title());
    Click("buy");
    // The price is gone exactly once, and already on buying, not on the later continue.
    EXPECT_EQ(Balance().SecondaryCurrency(), 100000 - boost.SecondaryCurrency());
    EXPECT_TRUE(In("show"));
    // The boost is in the ship's stats while the result is still on show, before the player
    // continues.
    EXPECT_GT(Health(), health);
    Click("continue");
    EXPECT_TRUE(In("after"));
    EXPECT_EQ(Time::Scale(), 0.5f) << "the scale from before the flow";
    Time::SetScale(1);
}

TEST_F(BoostFlow, TheBattleIsPausedForTheFlowAndResumedAtTheScaleItHadBefore) {
    // Spawned before the flow is entered, so that there is a battle for the flow to pause.
    TheGame& battle = Spawn<TheGame>("components: [TheGame]");
    Time::SetScale(0.5f);
    Enter();
    EXPECT_TRUE(battle.GamePaused());
    // Skipping leaves select by its exit, straight to after, with nothing bought or shown.
    Click("skip");
    EXPECT_TRUE(In("after"));
    EXPECT_FALSE(battle.GamePaused());
    EXPECT_EQ(Time::Scale(), 0.5f);
    Time::SetScale(1);
}

TEST_F(BoostFlow, ABoostLastsOneBattleBecauseTheNextBattleShipStartsFromTheFittedItems) {
    AddContent("Prefabs/HawkModel", "components: [Ship]");
    Get<ShipItem>("hawk_1").ShipModel = PrefabResource("Prefabs/HawkModel");
    // Takes away the fixture's ship, which has separate stats, so that the fleet makes its own.
    Fleet().SetPlayerShip(nullptr);
    Ship& first = Require(Fleet().CreatePlayerShip(nullptr));
    const float health = first.Properties()->Health()->Value;
    ASSERT_TRUE(Fleet().CurrentLoadout() && Fleet().CurrentLoadout()->LoadoutProperties());
    // A reference and not a copy, so the checks below see what the boost and the ship's removal do
    // to the fleet's own stats.
    const ShipProperties& fleetStats = *Fleet().CurrentLoadout()->LoadoutProperties();
    const int rating = fleetStats.ShownRating();
    manager->ApplyBoost(boosts->HealthBoost(), &first, false);
    ASSERT_GT(first.Properties()->Health()->Value, health);
    ASSERT_GT(fleetStats.ShownRating(), rating) << "the battle ship shares the fleet's stats";
    // As the stats are shared, the boost has raised the fleet's too; removing the ship has to
    // bring them back to the fittings' values.
    Fleet().RemovePlayerShip();
    // Ashore again the ship's stats and rating are those of her fittings, in the port's bar as in the harbour.
    EXPECT_FLOAT_EQ(fleetStats.Health()->Value, health);
    EXPECT_EQ(fleetStats.ShownRating(), rating);
    Ship& next = Require(Fleet().CreatePlayerShip(nullptr));
    // The second ship starts at the health the first had before its boost, so nothing adds up from
    // battle to battle.
    EXPECT_FLOAT_EQ(next.Properties()->Health()->Value, health);
}

TEST_F(BoostFlow, WithTooLittleMoneyAPurchaseChangesNothingAndLeadsToTheShop) {
    // Both currencies are emptied, so the purchase cannot be met from the other one.
    Balance().SetPrimaryCurrency(0);
    Balance().SetSecondaryCurrency(0);
    const float health = Health();
    Enter();
    Click("boost", boosts->HealthBoost());
    Click("buy");
    // The way here is select.buy_currency, then the flow's own buy_currency exit, then shop.
    EXPECT_TRUE(In("shop"));
    EXPECT_EQ(Balance().SecondaryCurrency(), 0);
    EXPECT_EQ(Health(), health);
    // Leaving for the shop ends the pause as well, not only leaving for the battle.
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(BoostFlow, TheLuckyDipChargesNothingSpinsOnRealTimeAndAppliesTheBoostItLandsOn) {
    // A small amount above zero, so that a charge would show.
    Balance().SetSecondaryCurrency(5);
    const float health = Health();
    Enter();
    Click("boost", boosts->LuckyDipBoost());
    Click("buy");
    EXPECT_TRUE(In("dip"));
    EXPECT_FALSE(Shown("dip")) << "the lucky-dip entry is gone for the rest of the flow";
    // The flow has set the time scale to 0, so a wheel that ran on scaled time would never land
    // and the wait would run out.
    ASSERT_TRUE(StepUntil([&] { return In("show"); }, 10));
    EXPECT_EQ(manager->SelectedBoost(), boosts->HealthBoost()) << "the only segment with weight";
    EXPECT_TRUE(manager->WasLuckyDip());
    EXPECT_EQ(Balance().SecondaryCurrency(), 5);
    EXPECT_GT(Health(), health);
    // The report carries the price of the boost that was drawn, although the balance stayed at 5.
    EXPECT_THAT(reports.lines,
                testing::ElementsAre(Format("1 shipPrepApplied prepType=booster prepName=health isLuckDip=True "
                                            "virtualCurrencyAmount={0} virtualCurrencyName=Coins",
                                            boosts->HealthBoost()->SecondaryCurrency())));
}

TEST_F(BoostFlow, TheFlowIsOfferedOnlyOnceTheBoostsQuestHasBeenActivated) {
    int offered = 0;
    manager->OnRequestBoostFlow.Add(this, [&] { ++offered; });
    // Set by hand because the fixture starts with the quest active.
    quest->SetState(QuestState::Inactive);
    manager->RequestBoostFlow();
    EXPECT_EQ(offered, 0);
    // A completed quest still counts as activated, so the request now reaches the handler, and
    // only once.
    quest->SetState(QuestState::Complete);
    manager->RequestBoostFlow();
    EXPECT_EQ(offered, 1);
}

TEST_F(BoostFlow, TheThreeWeaponSlotsAreFilledOneAfterTheOtherBoughtOrDrawnWithTheInfoShownOnce) {
    Balance().SetSecondaryCurrency(100000);
    Enter("Graphs/Weapons");
    EXPECT_EQ(Time::Scale(), 0);
    // Counts the slots filled so far, which is also the index of the next one: 0 here and 3 at the
    // end.
    EXPECT_EQ(boosts->WeaponSlot(), 0);
    WeaponItem& dip = *boosts->AuthoredWeapons()[0];
    WeaponItem& chain = *boosts->AuthoredWeapons()[1];
    const int price = chain.SecondaryCurrency();
    // With a price of 0 the balance check at the end would prove nothing.
    ASSERT_GT(price, 0);

    Click("buy");
    EXPECT_TRUE(In("select")) << "no weapon selected, nothing bought";
    Click("weapon", &chain);
    EXPECT_TRUE(Shown("buy_weapon"));
    Click("buy");
    EXPECT_TRUE(In("info")) << "its info is shown the first time";
    // Slots are still empty, so continuing from the info goes back to select.
    Click("continue");
    EXPECT_EQ(boosts->WeaponSlot0(), &chain);
    EXPECT_TRUE(In("select"));
    // The choice is cleared for the next slot, and the buy button hides with it; another purchase
    // needs a new selection.
    EXPECT_EQ(boosts->SelectedWeapon(), nullptr);
    EXPECT_FALSE(Shown("buy_weapon"));

    Click("weapon", &chain);
    Click("buy");
    // The same weapon may fill more than one slot, and this time the purchase alone is enough,
    // with no continue.
    EXPECT_EQ(boosts->WeaponSlot1(), &chain) << "seen before: slotted without the info";
    EXPECT_TRUE(In("select"));

    Click("weapon", &dip);
    Click("buy");
    EXPECT_TRUE(In("dip"));
    // The dip can be taken only once in the flow; it is disabled as soon as the wheel is entered.
    EXPECT_TRUE(dip.Disabled());
    // Chain's info has been seen and the third slot is now filled, so the flow runs on to the
    // summary without a click.
    ASSERT_TRUE(StepUntil([&] { return In("summary"); }, 10));
    EXPECT_EQ(boosts->WeaponSlot2(), &chain) << "the wheel's only segment with weight stands for the second weapon";
    EXPECT_EQ(boosts->WeaponSlot(), 3);
    // Two purchases are paid for; the chain drawn from the wheel costs nothing.
    EXPECT_EQ(Balance().SecondaryCurrency(), 100000 - 2 * price);
    ASSERT_EQ(reports.lines.size(), 3u);
    EXPECT_THAT(reports.lines[0], testing::HasSubstr("prepType=weapon prepName=chain isLuckDip=False"));
    EXPECT_THAT(reports.lines[2], testing::HasSubstr("prepType=weapon prepName=chain isLuckDip=True"));

    Click("continue");
    EXPECT_TRUE(In("after"));
    EXPECT_EQ(boosts->SelectedWeapon(), nullptr) << "the battle begins with no special weapon selected";
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(BoostFlow, AWeaponPastTheMeansOfThePlayerLeadsToTheShopAndIsNotSlotted) {
    Balance().SetSecondaryCurrency(0);
    Enter("Graphs/Weapons");
    Click("weapon", boosts->AuthoredWeapons()[1]);
    Click("buy");
    EXPECT_TRUE(In("shop"));
    // The slot stays empty because the purchase fails before the weapon is slotted.
    EXPECT_EQ(boosts->WeaponSlot0(), nullptr);
    EXPECT_EQ(Balance().SecondaryCurrency(), 0);
}

TEST_F(BoostFlow, InALevelsBattleAFullyFittedShipsPreparationIsAlsoReportedWithTheMission) {
    // The level names its island and the island its location; the location's name, Westward, is
    // what the report gives as missionArea.
    AddContent("Map/west", "{asset: LocationQuest, name: Westward}");
    AddContent("Map/gull", "{asset: IslandData, m_location: Map/west}");
    AddContent("Map/reef", R"(
        {asset: LevelQuest, Category: ShipBattle, Island: Map/gull, m_uniqueId: reef_1, m_secondaryUnitReward: 0})");
    // The cannon, ammo and turret get tiers 2, 3 and 4, so a tier reported under the wrong name
    // would show.
    AddContent("Data/ItemData/ItemGroups/Guns", "{asset: BaseGroup, entries: {cannon: {}, ammo: {}, turret: {}}}");
    AddItems("Cannons", "CannonItem",
             "long_nine: {m_itemGroup: Data/ItemData/ItemGroups/Guns/cannon, m_shortId: long_nine, m_tier: Tier2}");
    AddItems("Ammo", "AmmoItem",
             "round_shot: {m_itemGroup: Data/ItemData/ItemGroups/Guns/ammo, m_shortId: round_shot, m_tier: Tier3}");
    AddItems("Turrets", "TurretItem",
             "ring: {m_itemGroup: Data/ItemData/ItemGroups/Guns/turret, m_shortId: ring, m_tier: Tier4}");
    Spawn<TheGame>("components: [TheGame]").SetLevel(&Require(Resources::Load<LevelQuest>("Map/reef")));
    // Reported below as sailHealth=4.
    Require(DataAccess::GlobalData()).SetNumSails(4);
    // A copy of the hawk becomes the battle loadout, and the items below are fitted to that copy.
    auto loadout = std::make_shared<ShipLoadout>(*hawk);
    Fleet().SetBattleLoadout(loadout);
    // Both kinds of report end in this text, so it is built once.
    const std::string prep = Format(
        "prepType=booster prepName=ammo isLuckDip=False virtualCurrencyAmount={0} "
        "virtualCurrencyName=Coins",
        boosts->AmmoBoost()->SecondaryCurrency());

    BoostsManager::AnalyticEvent("shipPrepApplied", boosts->AmmoBoost(), ship, false);
    // With fittings missing, only the short report is sent, even though a level is set.
    EXPECT_THAT(reports.lines, testing::ElementsAre("1 shipPrepApplied " + prep))
        << "the cannon, ammo and turret are missing";

    // The crew and armour come from the harbour fixture; the other three were added above.
    for (const char* path : {"Cannons/long_nine", "Ammo/round_shot", "Turrets/ring", "Crew/hands", "Armour/plate"})
        loadout->EquipItem(Require(Resources::Load<Kestrune::Item>(std::string("Data/ItemData/Items/") + path)));
    reports.lines.clear();
    // The same call as before, so the fittings alone account for the extra line.
    BoostsManager::AnalyticEvent("shipPrepApplied", boosts->AmmoBoost(), ship, false);
    // The full report comes first and the short one second; the short one is still sent and has
    // not changed.
    EXPECT_THAT(reports.lines,
                testing::ElementsAre("2 shipPrepApplied missionName=reef missionType=ShipBattle missionID=reef_1 "
                                     "missionArea=Westward shipName=hawk_1 shipTier=1 cannonsName=long_nine "
                                     "cannonsTier=2 ammoTier=3 armourTier=0 turretsTier=4 crewTier=0 sailHealth=4 "
                                     "rewardGoldAvailable=0 rewardGemsAvailable=0 " +
                                         prep,
                                     "1 shipPrepApplied " + prep));
}

}  // namespace
