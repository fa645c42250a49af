/*
 * Tests the HUD's smaller widgets by themselves: the health bar, the reload gauge, the objective
 * coins and the objective panel. Each test spawns a widget from a short text in which names after
 * a dollar sign point to its children, drives it through its public calls or a component it
 * follows, and reads back fill amounts and label texts. Children are looked up by name across the
 * world, so a test keeps those names unique.
 */
#include "framework/ui/localisation/localization.h"
#include "framework/ui/widgets/timed_switches.h"
#include "game/battle/hud/health_bar.h"
#include "game/battle/hud/objective_panel.h"
#include "game/battle/hud/objective_progress.h"
#include "game/battle/hud/reload_bar.h"
#include "game/battle/objectives/objective_quest.h"
#include "game/combat/destructable.h"
#include "game/combat/turrets/ammo_manager.h"
#include "game/items/property_names.h"
#include "tests/support/world_test.h"

namespace {

class HudWidgetsTest : public WorldTest {
protected:
    HudWidgetsTest() { MountGameContent(); }

    // Extra text goes straight after the HealthBar entry in the component list, so it has to start
    // with a comma.
    HealthBar& Bar(std::string_view extra = "") {
        return Spawn<HealthBar>(Format(R"(
            components: [Canvas, HealthBar: {{m_hitFlash: $flash, m_health: $fill}}{0}]
            children: [{{name: flash, components: [Image]}}, {{name: fill, components: [Image]}}]
        )",
                                       extra));
    }
    static float Fill(std::string_view name) {
        return Require(FindObjectNamed(name)->GetComponent<Image>()).FillAmount();
    }
};

TEST_F(HudWidgetsTest, ADropShowsAtOnceWhileTheFlashHoldsAndThenCatchesUp) {
    HealthBar& bar = Bar();
    // The range doesn't start at zero, so the fill has to be taken relative to it: 200 gives (200
    // - 100) / (300 - 100) = 0.5.
    bar.MinValue = 100;
    bar.MaxValue = 300;
    // A forced value sets fill and flash together, which gives the drop below a known start.
    bar.SetForceValue(300);
    Step();
    bar.SetValue(200);
    EXPECT_FLOAT_EQ(Fill("fill"), 0.5f);
    // After 0.15 s the flash still holds at the old value, though the fill has already dropped.
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(bar.FlashFill(), 1);
    StepSeconds(0.3f);
    // At 0.45 s the flash is about halfway from 1 to 0.5, and by 0.75 s it has arrived.
    EXPECT_NEAR(bar.FlashFill(), 0.75f, 0.05f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(bar.FlashFill(), 0.5f);

    // A rise shows at once, and a forced drop takes the flash with it.
    bar.SetValue(500);
    EXPECT_FLOAT_EQ(bar.FlashFill(), 1);
    EXPECT_FLOAT_EQ(Fill("fill"), 1);
    bar.SetForceValue(150);
    // (150 - 100) / 200 = 0.25, with no hold and no slide.
    EXPECT_FLOAT_EQ(bar.FlashFill(), 0.25f);
    EXPECT_FLOAT_EQ(Fill("fill"), 0.25f);

    // A bar whose range is empty shows nothing rather than dividing by zero.
    bar.MaxValue = bar.MinValue;
    bar.SetForceValue(150);
    EXPECT_EQ(bar.Shown(), 0);
}

TEST_F(HudWidgetsTest, ABarOverATargetFollowsItsDamageAndHidesWhenItIsDestroyed) {
    auto& target = Spawn<Destructable>(R"(
        components: [Destructable]
        children:
          - name: bar
            components: [Canvas, CanvasGroup, AutoHide: {m_canvasGroup: $bar, m_autoHideTime: 5}, HealthBar: {m_hitFlash: $flash}]
            children: [{name: flash, components: [Image]}]
    )");
    GameObject& shown = Require(FindObjectNamed("bar"));
    Step();
    // The bar starts hidden, as the target hasn't been hit yet.
    EXPECT_FALSE(shown.ActiveSelf());
    target.ApplyDamage(2, nullptr);
    EXPECT_TRUE(shown.ActiveSelf());
    // Damage of 2 leaves 0.6, which fits a total health of 5: 3 / 5.
    EXPECT_FLOAT_EQ(Require(shown.GetComponent<HealthBar>()).Shown(), 0.6f);
    target.TestDestruct();
    EXPECT_FLOAT_EQ(Require(shown.GetComponent<HealthBar>()).Shown(), 0);
    // Destruction hides the bar at once and doesn't wait for the 5 seconds of the auto-hide.
    EXPECT_FALSE(shown.ActiveSelf());
}

TEST_F(HudWidgetsTest, TheReloadGaugeSlicesItsFillAndNamesEmptyReloadingAndFull) {
    auto& ship = Spawn(R"(
        components: [PropertyValueManager, Canvas, ReloadBar: {m_fillImage: $fill, m_upperLbl: $upper, m_lowerLbl: $lower}]
        children:
          - {name: fill, components: [Image]}
          - {name: upper, components: [Text, Label]}
          - {name: lower, components: [Text, Label]}
    )");
    // A round holds three shots. The properties are in place before the AmmoManager is added.
    auto set = std::make_shared<Kestrune::PropertyValueSet>();
    for (auto [name, value] : {std::pair{"round_size", 3.0f}, {"reload_time", 3.0f}, {"total_ammo", 20.0f}}) {
        set->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id(name), value));
    }
    Require(ship.GetComponent<Kestrune::PropertyValueManager>()).SetPropertySet(set);
    AmmoManager& ammo = ship.AddComponent<AmmoManager>();
    ReloadBar& bar = Require(ship.GetComponent<ReloadBar>());
    bar.SetAmmo(&ammo);
    const auto label = [](std::string_view name) {
        return Require(FindObjectNamed(name)->GetComponent<Kestrune::Label>()).Text();
    };

    Step();
    // With no shot ready, the upper label says empty while the lower one tells of the reload.
    EXPECT_EQ(label("upper"), Kestrune::Localization::Get("id_empty"));
    EXPECT_EQ(label("lower"), Kestrune::Localization::Get("id_reloading"));
    ASSERT_TRUE(StepUntil([&] { return ammo.AvailableShots() == 1; }));
    Step();
    // The fill uses only the part of the image from 0.087 to 0.898. A progress of one third gives
    // 0.087 + 0.811 / 3, about 0.357.
    EXPECT_NEAR(Fill("fill"), 0.087f + 0.811f * ammo.ReloadProgressNormalized(), 0.02f);
    EXPECT_GT(Fill("fill"), 0.087f);
    EXPECT_EQ(label("upper"), "1");
    EXPECT_EQ(label("lower"), Kestrune::Localization::Get("id_reloading"));
    // This readies the whole round at once, so the gauge stands at its upper end, 0.087 + 0.811 =
    // 0.898.
    ammo.ResetAmmo();
    Step();
    EXPECT_FLOAT_EQ(Fill("fill"), 0.898f);
    EXPECT_EQ(label("upper"), "3");
    EXPECT_EQ(label("lower"), Kestrune::Localization::Get("id_full"));
}

TEST_F(HudWidgetsTest, TheObjectiveWidgetMarksTheNeededCoinAndSaysWhatIsLeftOnce) {
    std::string coins, markers;
    for (int i = 0; i < 8; ++i) {
        // Each of the eight coins uses its own image as the collected image and its child as the
        // target marker. The markers string lists the same coins in order for the widget.
        coins += Format(
            "{{name: coin{0}, components: [ObjectiveCoin: {{m_collectedImage: $coin{0}, m_targetMarker: "
            "$coin{0}/mark}}, Image], children: [{{name: mark, components: [Image]}}]}}, ",
            i);
        markers += Format("$coin{0}, ", i);
    }
    auto& widget = Spawn<ObjectiveProgress>(Format(R"(
        components: [Canvas, ObjectiveProgress: {{m_objectiveMarkers: [{0}], m_label: $label}}]
        children: [{{name: label, components: [Text, Label]}}, {1}]
    )",
                                                   markers, coins));
    Step();
    const auto coin = [&](int i) -> ObjectiveCoin& {
        return Require(Require(widget.GetTransform().Find(Format("coin{0}", i))).GetComponent<ObjectiveCoin>());
    };
    const auto label = [] { return Require(FindObjectNamed("label")->GetComponent<Kestrune::Label>()).Text(); };

    // The first number is how many targets there are, the second how many must be sunk. The label
    // changes between singular and plural with the second.
    widget.Initialise(5, 1);
    EXPECT_EQ(label(), "Sink 1 target");
    EXPECT_TRUE(coin(0).Target());
    // Initialising again must move the marker from coin 0 to coin 2, since the needed coin has the
    // index 3 - 1.
    widget.Initialise(5, 3);
    EXPECT_EQ(label(), "Sink 3 targets");
    for (int i = 0; i < 8; ++i) {
        // The widget has eight coins but only five targets, so coins 5 to 7 are switched off.
        EXPECT_EQ(coin(i).GetGameObject().ActiveSelf(), i < 5) << i;
        if (i < 5) {
            EXPECT_EQ(coin(i).Target(), i == 2) << i;
        }
    }

    widget.SetNumDestroyed(3);
    // Three sunk meets the goal while two targets remain, so the label now asks for the rest.
    // Coins 0 to 2 are collected.
    EXPECT_EQ(label(), Kestrune::Localization::Get("id_destroy_the_rest;new_strings2"));
    EXPECT_TRUE(coin(2).Collected());
    EXPECT_FALSE(coin(3).Collected());
    widget.SetNumDestroyed(5);
    EXPECT_EQ(label(), Kestrune::Localization::Get("id_success;hud"));
    // The marker text would be overwritten if the same count wrote the label again.
    Require(FindObjectNamed("label")->GetComponent<Kestrune::Label>()).SetText("untouched");
    widget.SetNumDestroyed(5);
    EXPECT_EQ(label(), "untouched");
}

TEST_F(HudWidgetsTest, TheObjectivePanelShowsTheQuestsCrewAndCannonBalls) {
    auto& panel = Spawn<ObjectivePanel>(R"(
        components: [Canvas, ObjectivePanel: {m_numCrew: $crew, m_numCannonBalls: $balls}]
        children: [{name: crew, components: [Text, Label]}, {name: balls, components: [Text, Label]}]
    )");
    Step();
    panel.SetObjective(&Load<ObjectiveQuest>("Quests/Raid", "{asset: ObjectiveQuest, Crew: 35}"));
    EXPECT_EQ(Require(FindObjectNamed("crew")->GetComponent<Kestrune::Label>()).Text(), "35");
    // The quest's text gives only a crew, so 20 is the number of cannon balls a quest has when
    // none is written.
    EXPECT_EQ(Require(FindObjectNamed("balls")->GetComponent<Kestrune::Label>()).Text(), "20");
}

}  // namespace
