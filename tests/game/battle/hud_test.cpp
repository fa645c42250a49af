/*
 * Runs the battle HUD from the game's own template under small state graphs and checks what it
 * shows, counts and sends flying. A test usually creates the player ship first, then calls Enter,
 * which spawns the HUD and steps once so that its states are running. The other helpers look
 * inside that HUD through the stored pointer, so Enter has to come before them. Awards made
 * through the running fight state change the counters only when their fly-outs land, so those
 * tests step time before they read the totals.
 */
#include "game/battle/hud/hud.h"

#include "engine/device/screen.h"
#include "engine/ui/layout/layout.h"
#include "framework/core/states/state_machine.h"
#include "framework/core/states/state_ref.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/faders/fade_controller.h"
#include "framework/ui/widgets/ammo_info.h"
#include "framework/ui/widgets/gold_award.h"
#include "game/battle/hud/health_bar.h"
#include "game/battle/hud/indicators.h"
#include "game/battle/objectives/objective_data.h"
#include "game/battle/the_game.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ammo_manager.h"
#include "game/items/property_names.h"
#include "game/items/ship_properties.h"
#include "game/items/weapon_item.h"
#include "game/progress/data_access.h"
#include "game/views/battle_view_model.h"
#include "game/views/ui_boost_data_store.h"
#include "game/views/ui_global_data_store.h"
#include "tests/game/battle/hud_graphs.h"
#include "tests/support/world_test.h"

namespace {

class HudTest : public WorldTest {
protected:
    HudTest() {
        MountGameContent();
        // The pixel expectations below, such as an anchor at 0.18 * 720, depend on this size.
        Screen::SetSize(1280, 720);
        Spawn("{name: eye, tag: MainCamera, components: [Camera]}");
        AddContent("Graphs/Hud", HudInBattleGraph);
        // Both states start together. Leaving the message leads nowhere, so the post-battle state
        // goes on alone.
        AddContent("Graphs/HudAfter", R"(
            asset: StateDef
            class: Hud
            m_disableGameObject: false
            states: {post: Hud+state_HudPostBattle, message: Hud+state_ShowResultMessage}
            links: [in -> post + message, message -> none]
        )");
    }

    /// The HUD, entered and in its fight.
    Hud& Enter(std::string_view graph = "Graphs/Hud") {
        // The root state named here decides which graph the template's state machine runs. The
        // doubled braces come out of Format as single ones.
        hud =
            &Spawn<Hud>(Format("{{template: UI/Battle/Hud, components: [StateMachine: {{m_rootState: {0}}}]}}", graph));
        Step();
        return *hud;
    }
    /// The nested state of that class that is running.
    template <class S>
    S* Running() const {
        // Several states can be active at once, so the search goes through all the active nodes
        // and takes the first whose state has the wanted class. It returns null when none has,
        // which lets a test check that a state was left.
        for (const StateRef* node : Require(hud->GetComponent<StateMachine>()->RootRef()).ActiveRefs()) {
            if (auto* state = dynamic_cast<S*>(node->state())) return state;
        }
        return nullptr;
    }
    Hud::state_HudInBattle& InBattle() const { return Require(Running<Hud::state_HudInBattle>()); }

    // The ship gets its health and ammunition as properties and becomes the fleet's player ship.
    // TotalAmmo reads them back from there, so it can't be called once the player ship has been
    // set to null.
    Ship& PlayerShip(float health = 1000, float ammo = 20) {
        auto& ship = Spawn<Ship>("{name: player, position: [0, 0, 30], components: [Ship, Destructable]}");
        auto set = std::make_shared<Kestrune::PropertyValueSet>();
        set->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id("health"), health));
        set->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id("total_ammo"), ammo));
        ship.SetProperties(std::make_shared<ShipProperties>(*set));
        ShipManager::Instance().SetPlayerShip(&ship);
        return ship;
    }
    template <class T = RectTransform>
    T& At(std::string_view path) const {
        // A wrong path or a missing component fails here by way of Require, not later as a null
        // reference.
        return Require(Require(hud->GetTransform().Find(path)).GetComponent<T>());
    }
    /// The values of the fly-outs now in the air, in the order they were sent.
    std::vector<int> Flying(std::string_view named) const {
        std::vector<int> values;
        for (const GoldAward* award : FindObjectsOfType<GoldAward>()) {
            // Matching the start of the name keeps the coin kinds apart while allowing whatever
            // follows it.
            if (award->GetGameObject().Name().starts_with(named)) values.push_back(award->Value());
        }
        return values;
    }
    float TotalAmmo() const { return ShipManager::Instance().PlayerShip()->Properties()->TotalAmmo()->Value; }

    Hud* hud = nullptr;
};

TEST_F(HudTest, EnteringTheFightFillsTheBarsSoThatAWholeShipTakesTwoThirdsOfItsBar) {
    PlayerShip(1000, 20);
    Enter();
    EXPECT_NEAR(hud->PlayerHealth->Shown(), 2.0f / 3, 1e-5f);
    // Those two thirds are the whole of the track that shows, so the bar reads full.
    const Rect track = At("battle/player/bar/track").ScreenRect();
    const Rect fill = At("battle/player/bar/track/fill").ScreenRect();
    EXPECT_NEAR(fill.x, track.x, 0.5f);
    // The fill is wider than its track: at 2/3 shown, its lit part ends at the track's right edge
    // only if the fill is 1.5 times as wide as the track.
    EXPECT_NEAR(fill.x + fill.width * hud->PlayerHealth->Shown(), track.x + track.width, 0.5f);
    EXPECT_EQ(hud->Group(), "None");
    EXPECT_EQ(At<Text>("battle/ammo/count").GetText(), "20");
}

TEST_F(HudTest, TheAmmunitionCounterShowsThatShotNeverRunsOutFromTheFirstTimeItShows) {
    Ship& ship = PlayerShip(1000, 40);
    // The setting is made before the HUD exists and doesn't change afterwards, so the counter must
    // read it on its own when it appears and can't wait for a change.
    ship.GetGameObject().AddComponent<AmmoManager>().SetInfiniteAmmo(true);
    Enter();
    // The fight begins with the HUD hidden, and the intro shows it later.
    ASSERT_EQ(hud->Group(), "None");
    hud->SetGroup("ShipBattle");
    Step();
    EXPECT_FALSE(At("battle/ammo/count").GetGameObject().ActiveSelf());
    EXPECT_TRUE(At("battle/ammo/infinite").GetGameObject().ActiveSelf());
}

TEST_F(HudTest, TheLastOfEitherShipsHealthShowsBesideItsBarsIconAndNotUnderIt) {
    PlayerShip();
    Enter();
    // The player's fills run in a track that shows the part of their range that a whole hull fills.
    for (const auto& [bar, fills] : std::vector<std::pair<std::string, std::string>>{
             {"battle/player/bar", "battle/player/bar/track"}, {"battle/enemy/bar", "battle/enemy/bar"}}) {
        // The icon is a direct child of the bar for both ships, while the player's fills lie one
        // level deeper, hence the separate paths.
        const Rect icon = At(bar + "/icon").ScreenRect();
        for (const char* fill : {"/fill", "/flash"}) {
            EXPECT_FALSE(At(fills + fill).ScreenRect().Overlaps(icon)) << fills << fill;
        }
    }
}

TEST_F(HudTest, GoldFliesInCoinsOfFiftyTwentyFiveAndFiveAndTheLastCoinKeepsItsWorth) {
    PlayerShip();
    Enter();
    Hud::state_HudInBattle& inBattle = InBattle();
    inBattle.AwardCoins(nullptr, 120);
    // The split takes the largest coins first: 120 is 50 + 50, and the 20 left is too little for a
    // 25, so it goes out as four fives.
    EXPECT_EQ(Flying("GoldCoin"), (std::vector{50, 50}));
    EXPECT_EQ(Flying("BronzeCoin"), (std::vector{5, 5, 5, 5}));
    inBattle.AwardCoins(nullptr, 30);
    EXPECT_EQ(Flying("SilverCoin"), (std::vector{25}));
    inBattle.AwardCoins(nullptr, 0);
    // The gold is counted as the coins land, so the total is reached only after some steps.
    ASSERT_TRUE(StepUntil([&] { return hud->CurrentGold() >= 150; }));
    // The extra second would reveal coins still on their way, including any that the award of zero
    // had sent by mistake.
    StepSeconds(1);
    // 30 is paid as 25 and 5; 7 would be paid as two fives.
    EXPECT_EQ(hud->CurrentGold(), 150);
    EXPECT_EQ(At<Text>("battle/gold/amount").GetText(), "150");
    inBattle.AwardCoins(nullptr, 7);
    StepSeconds(3);
    // The remainder is rounded up to a whole coin, so an award of 7 adds 10 to the 150.
    EXPECT_EQ(hud->CurrentGold(), 160);
}

TEST_F(HudTest, AmmunitionIsGrantedAsEachFlyOutLandsAndNotWithoutAPlayerShip) {
    PlayerShip(1000, 20);
    Enter();
    Hud::state_HudInBattle& inBattle = InBattle();
    inBattle.AwardAmmo(nullptr, 12);
    // Unlike gold, the last fly-out carries just the remainder: 12 goes as 5 + 5 + 2, and the ship
    // gains exactly 12.
    EXPECT_EQ(Flying("AmmoAward"), (std::vector{5, 5, 2}));
    inBattle.AwardAmmo(nullptr, 0);
    // Nothing has landed yet, so the ship still holds its first 20.
    EXPECT_FLOAT_EQ(TotalAmmo(), 20);
    StepSeconds(3);
    EXPECT_FLOAT_EQ(TotalAmmo(), 32);
    EXPECT_EQ(At<Text>("battle/ammo/count").GetText(), "32");

    inBattle.AwardAmmo(nullptr, 5);
    // The ship goes away while a fly-out is in the air. It must still land and disappear, with
    // nobody to receive the ammunition.
    ShipManager::Instance().SetPlayerShip(nullptr);
    StepSeconds(3);
    EXPECT_TRUE(Flying("AmmoAward").empty());
}

TEST_F(HudTest, TheFiringZoneRunsFromItsLowerToItsUpperAnchorAndTheLensSitsOnWholePixels) {
    Enter();
    // The zone lies between 129.6 and 619.2 pixels. Only the height counts, which is why the x
    // values differ freely.
    const float low = 0.18f * 720, high = 0.86f * 720;
    EXPECT_FLOAT_EQ(hud->NormalizedFireDistance({5, low}), 0);
    EXPECT_FLOAT_EQ(hud->NormalizedFireDistance({900, high}), 1);
    // The result isn't clamped: 10 pixels below the zone of 489.6 gives about -0.02, so callers
    // can tell on which side a point lies outside.
    EXPECT_LT(hud->NormalizedFireDistance({0, low - 10}), 0);
    EXPECT_GT(hud->NormalizedFireDistance({0, high + 10}), 1);

    hud->GetTransform().SetLocalScale({2, 2, 1});
    hud->SetTelescope(100.5f, 200.5f, 300, false);
    // The HUD is scaled by two, so a lens of 300 pixels needs a layout size of 300 / 2 = 150.
    EXPECT_EQ(At<LayoutElement>("telescope/lens").MinSize(), Vector2(150, 150));
    // The last argument of SetTelescope was false, which keeps the locked mark off.
    EXPECT_FALSE(Require(hud->GetTransform().Find("telescope/lens/locked")).GetGameObject().ActiveSelf());
}

TEST_F(HudTest, TheBackButtonPausesOnlyWhileThePauseButtonIsShown) {
    std::vector<std::string> clicks;
    // The list records each button name that is reported, so an empty list proves that no click
    // was sent.
    ButtonHandler::OnButtonClick->Add(this, [&](std::string_view name, ButtonHandler&) {
        clicks.emplace_back(name);
        return true;
    });
    Enter();
    hud->SetGroup("None");
    hud->MimicPauseButton();
    EXPECT_TRUE(clicks.empty());
    hud->SetGroup("PauseOnly");
    // The mimicked press arrives through the same event as a button click and under the pause
    // button's name.
    hud->MimicPauseButton();
    EXPECT_EQ(clicks, std::vector<std::string>{"pause_button"});
}

TEST_F(HudTest, AWeaponButtonShowsTheIconOfItsSlotsWeaponAndNoneOnceTheSlotIsEmpty) {
    PlayerShip();
    Enter();
    UIBoostDataStore& boosts = Require(hud->BoostsData());
    boosts.CreateWeaponSlots();
    // The two lines below index the list, so the test stops here if the content has fewer than two
    // weapons.
    ASSERT_GE(boosts.AuthoredWeapons().size(), 2u);
    WeaponItem* first = boosts.AuthoredWeapons()[0];
    WeaponItem* second = boosts.AuthoredWeapons()[1];
    const auto icon = [&](int slot) -> GameObject& {
        return At(Format("battle/weapons/weapon{0}/face/icon", slot)).GetGameObject();
    };
    // The flags are read afresh at each call and tell only whether the icon itself is on, whatever
    // its parents do.
    const auto shown = [&] { return std::vector{icon(0).ActiveSelf(), icon(1).ActiveSelf(), icon(2).ActiveSelf()}; };
    // The player's ship shows the panel once it is in the fight.
    hud->SetGroup("ShipBattle");
    Require(hud->WeaponsPanel()).Show();
    StepSeconds(0.5f);
    // Without a visible panel, the hidden icons checked next would prove little.
    ASSERT_TRUE(At("battle/weapons").GetGameObject().ActiveInHierarchy());
    // Slots that were created but not filled show no icon.
    EXPECT_EQ(shown(), (std::vector{false, false, false}));

    boosts.SetWeaponSlot0(first);
    boosts.SetWeaponSlot1(second);
    // The sprite isn't there at once after the slot is set, so the test waits for it before it
    // reads the icons.
    ASSERT_TRUE(StepUntil([&] { return At<Image>("battle/weapons/weapon1/face/icon").GetSprite() != nullptr; }));
    EXPECT_EQ(shown(), (std::vector{true, true, false}));

    // Spending a weapon empties its slot: its button keeps no picture of it, and the other keeps its own.
    boosts.ClearWeaponSlot(second);
    Step();
    EXPECT_EQ(shown(), (std::vector{true, false, false}));
    boosts.SetWeaponSlot1(second);
    // Filling the slot again must bring the icon back, so emptying it can't have switched the
    // button off for good.
    EXPECT_TRUE(StepUntil([&] { return icon(1).ActiveSelf(); }));
}

TEST_F(HudTest, TheResultMessageLeavesOnItsFirstEventAndHearsNoMoreOnceLeft) {
    Enter("Graphs/HudAfter");
    ASSERT_TRUE(Running<Hud::state_ShowResultMessage>());
    EXPECT_TRUE(Running<Hud::state_HudPostBattle>());
    EXPECT_EQ(hud->Group(), "PostBattle");
    hud->AnimationEvent("message_done");
    // The state is left within the event call itself, with no Step between.
    EXPECT_FALSE(Running<Hud::state_ShowResultMessage>());
    // A handler left behind would let a later animation event act on a state that has ended.
    EXPECT_FALSE(hud->OnAnimationEvent.HasHandlers());
}

TEST_F(HudTest, WithoutARecorderTheBattlesGroupShowsNoRecordingButtons) {
    PlayerShip();
    Enter();
    hud->SetGroup("ShipBattle");
    Step();
    // The pause button shows that the group is really on, so the missing recording buttons aren't
    // just the effect of a hidden HUD.
    EXPECT_TRUE(At("pause").GetGameObject().ActiveInHierarchy());
    for (const char* button : {"start_recording", "stop_recording", "play_recording"}) {
        EXPECT_FALSE(At(Format("replay/buttons/{0}", button)).GetGameObject().ActiveInHierarchy()) << button;
    }
    // The panel itself stays awake, to offer a recording once the fight is over.
    EXPECT_TRUE(At("replay").GetGameObject().ActiveInHierarchy());
}

TEST_F(HudTest, TheResultMessageGivesALossItsReasonAndLeavesTheReasonOfAWinAlone) {
    Enter("Graphs/HudAfter");
    auto& reason = At<Kestrune::Label>("message/banner/lost/reason");
    const Animator& message = At<Animator>("message");
    for (const auto& [result, shown, id] :
         {std::tuple{ObjectiveResult::Failed_Sunk, "failed", "id_reason_sunk;results"},
          {ObjectiveResult::Success, "success", "id_earlier"}}) {
        // The known id is put back in each round: a loss must replace it, and a win must leave it
        // there.
        reason.SetTextID("id_earlier");
        // The HUD takes the result from the last battle in the global data, so it has to be stored
        // before the message is asked for.
        Require(DataAccess::GlobalData()).LastBattle()->SetResult(result);
        hud->ShowObjectResultMessage();
        // The animator needs a step to move to the state that was asked for.
        Step();
        EXPECT_EQ(message.CurrentState().name, shown);
        EXPECT_EQ(reason.TextID(), id);
    }
}

TEST_F(HudTest, TheEnemyBarFollowsTheObjectivesTargetsAndTheirAwardsFlyToTheCounters) {
    PlayerShip();
    auto& objective = Spawn<ObjectiveData>(R"(
        name: objective
        components: [ObjectiveData]
        children:
          - {name: brig, components: [PropertyValueManager, Destructable, InterestItem: {ItemType: ship}]}
          - {name: sloop, components: [PropertyValueManager, Destructable]}
    )");
    // Each target gets its own set, with 250 health and an award of 7, before the objective is
    // initialised.
    for (const char* name : {"brig", "sloop"}) {
        auto set = std::make_shared<Kestrune::PropertyValueSet>();
        set->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id("health"), 250.0f));
        set->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id("award_ammo"), 7.0f));
        Require(objective.GetTransform().Find(name)->GetComponent<Kestrune::PropertyValueManager>())
            .SetPropertySet(set);
    }
    // The objective is registered and prepared before the HUD enters, so the enemy bar can fill
    // from it on entry.
    Spawn<TheGame>("components: [TheGame]").SetObjectives({&objective});
    Step();
    objective.Initialise();
    objective.PreBattle();
    Enter();
    // Both targets together hold 500, and the bar's range is a tenth larger: 500 / 550 is about
    // 0.91.
    EXPECT_NEAR(hud->EnemyHealth->Shown(), 500.0f / 550, 1e-5f);
    // Only the brig has an InterestItem, so the sloop gets no indicator.
    EXPECT_EQ(CountOf(Require(hud->Indicators()).Items()), 1);

    Destructable& brig = Require(objective.GetTransform().Find("brig")->GetComponent<Destructable>());
    // This takes all of the brig's health. The bar falls to the sloop's 250, the award of 7 flies
    // as 5 + 2, and the brig's indicator goes, all without a Step.
    brig.ApplyDamage(250, nullptr);
    EXPECT_NEAR(hud->EnemyHealth->Shown(), 250.0f / 550, 1e-5f);
    EXPECT_EQ(Flying("AmmoAward"), (std::vector{5, 2}));
    EXPECT_TRUE(Require(hud->Indicators()).Items().empty());
}

}  // namespace
