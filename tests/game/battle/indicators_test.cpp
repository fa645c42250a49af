/*
 * Runs the battle HUD's indicator layer against interest items placed in a small world and checks
 * which items get a badge, where it sits and when it is put away. The fixture brings a camera, a
 * player ship with a shot distance of 200 and the layer; a test describes its items as pairs of
 * kind and position, and `Objective` spawns them and hands them to the layer. Time is then stepped
 * before an item's `indicator` is read. Screen size, main camera and player ship are shared
 * through statics, so the positions in the tests hold only against the values set in the
 * constructor.
 */
#include "game/battle/hud/indicators.h"

#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/battle/objectives/objective_data.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/items/property_names.h"
#include "game/items/ship_properties.h"
#include "tests/support/world_test.h"

namespace {

class IndicatorsTest : public WorldTest {
protected:
    IndicatorsTest() {
        MountGameContent();
        Screen::SetSize(1280, 720);
        // No position is given, so a test's coordinates can be read from the eye: positive z lies
        // ahead, negative z behind, positive x to the right.
        Spawn("{name: eye, tag: MainCamera, components: [Camera]}");
        auto& ship = Spawn<Ship>("{name: player, components: [Ship]}");
        auto set = std::make_shared<Kestrune::PropertyValueSet>();
        set->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id("shot_distance"), 200.0f));
        ship.SetProperties(std::make_shared<ShipProperties>(*set));
        ShipManager::Instance().SetPlayerShip(&ship);
        // The gauge starts inactive, so only the test that switches it on has something in
        // `m_keepClear` to avoid. The layer is its own bounds and fills the canvas.
        layer = &Spawn<Indicators>(
            "components: [Canvas, RectTransform: {anchor: fill}, Indicators: {m_indicatorPrefab: UI/Battle/Indicator, "
            "m_bounds: ., m_keepClear: [./gauge]}]\n"
            "children: [{name: gauge, active: false, components: [RectTransform: {anchor: right, size: [300, 200]}]}]");
    }

    /// An objective holding interest items of these kinds at these places.
    ObjectiveData& Objective(const std::vector<std::pair<std::string, Vector3>>& items) {
        // The names item0, item1 and so on follow the order of the list; `Item(i)` relies on that
        // to find them again.
        std::string children;
        for (int i = 0; i < CountOf(items); ++i) {
            const Vector3& at = items[i].second;
            children +=
                Format("{{name: item{0}, position: [{1}, {2}, {3}], components: [InterestItem: {{ItemType: {4}}}]}}, ",
                       i, at.x, at.y, at.z, items[i].first);
        }
        auto& objective =
            Spawn<ObjectiveData>(Format("{{name: objective, components: [ObjectiveData], children: [{0}]}}", children));
        Step();
        // Its items are targets while the objective is being fought.
        objective.PreBattle();
        // The layer knows nothing of the items before this call, so a test that spawns its
        // objective in another way has to make it too.
        layer->Initialise(objective);
        return objective;
    }
    static InterestItem& Item(int i) {
        // Looked up by name on each call. The numbering starts at item0 for every objective, so a
        // test should build just one.
        return Require(Require(FindObjectNamed(Format("item{0}", i))).GetComponent<InterestItem>());
    }
    /// Made, in use or put away.
    int Badges() const {
        // Badges out of use are inactive objects below the bounds, hence the search through
        // inactive ones as well. A total equal to `PoolSize` shows that no badge was made beyond
        // the pool.
        return CountOf(Require(layer->Bounds()).GetComponentsInChildren<Indicator>(Inactive::Include));
    }

    Indicators* layer = nullptr;
};

TEST_F(IndicatorsTest, ShipsArePointedAtFromAnyDistanceOtherKindsOnlyWithinRangeAndSilentOnesNever) {
    // The first two items share a place about 601 away, beyond the range of 200, so their
    // different outcome comes from the kind alone. The last two are both about 102 away, well
    // inside it, and there the silent one still gets nothing.
    Objective({{"ship", {600, 0, 40}}, {"danger", {600, 0, 40}}, {"danger", {100, 0, 20}}, {"silent", {-100, 0, 20}}});
    Step(3);
    EXPECT_TRUE(Item(0).indicator);
    EXPECT_FALSE(Item(1).indicator);
    EXPECT_TRUE(Item(2).indicator);
    EXPECT_FALSE(Item(3).indicator);
    EXPECT_EQ(Badges(), Indicators::PoolSize);
}

TEST_F(IndicatorsTest, AnEnemyShipBelowTheObjectiveIsPointedAtFromBeyondTheShotRange) {
    // The brig comes from a ship template instead of from `Objective`, so its interest item has
    // the kind the prefab gives it. It is 601 away, three times the shot distance.
    auto& objective = Spawn<ObjectiveData>(R"(
        name: objective
        components: [ObjectiveData]
        children: [{template: Prefabs/Items/Ships/MW_Hawk, name: brig, position: [600, 0, 40]}])");
    Step();
    layer->Initialise(objective);
    Step(3);
    const InterestItem& brig = Require(Require(FindObjectNamed("brig")).GetComponent<InterestItem>());
    EXPECT_EQ(brig.ItemType, InterestItemType::ship);
    EXPECT_TRUE(brig.indicator);
}

TEST_F(IndicatorsTest, TheBandsAreMeasuredInWholePixelsFromTheMiddle) {
    // On a screen 1281 wide the middle is at 640 and the dead band ends 320 from it: just beyond, a badge.
    Screen::SetSize(1281, 720);
    // From the whole pixel 640 this point is 320.6 away, past the band's end at 320. With an
    // unrounded middle of 640.5 it would be 320.1 away and the band would end at 320.25, leaving
    // it inside and without a badge.
    const Vector3 at = Require(Camera::Main()).ScreenToWorldPoint({960.6f, 360, 100});
    Objective({{"danger", at}});
    Step(3);
    EXPECT_TRUE(Item(0).indicator);
}

TEST_F(IndicatorsTest, ABadgeStaysThroughTheDeadBandAndFadesOnlyNearTheMiddle) {
    const Camera& eye = Require(Camera::Main());
    // Screen x as a share of half the width, right of the middle.
    const auto at = [&](float share) { return eye.ScreenToWorldPoint({640 + 640 * share, 360, 100}); };
    Objective({{"danger", at(0.6f)}});
    Step(3);
    // The badge is held separately because the item lets go of it when the fade ends, and its
    // object is still examined after that.
    Ref<Indicator> badge = Item(0).indicator;
    ASSERT_TRUE(badge);

    Item(0).GetTransform().SetPosition(at(0.35f));
    StepSeconds(0.5f);
    EXPECT_EQ(Item(0).indicator, badge);
    EXPECT_TRUE(badge->FadingIn()) << "left as it was in the dead band";

    Item(0).GetTransform().SetPosition(at(0.2f));
    Step();
    EXPECT_FALSE(badge->FadingIn());
    // The fade has turned round after one step, but the item keeps its badge until the fade is
    // over, which takes about a second.
    EXPECT_TRUE(StepUntil([&] { return !Item(0).indicator; }, 1.1f));
    EXPECT_FALSE(badge->GetGameObject().ActiveSelf());
}

TEST_F(IndicatorsTest, OnlyTheTwoNearestOfAKindGetBadges) {
    // The distances are about 120.4, 80.6 and 100.5, so the item that goes without is the first in
    // the list: nearness decides, not order.
    Objective({{"gold", {120, 0, 10}}, {"gold", {80, 0, 10}}, {"gold", {100, 0, 10}}});
    Step(3);
    EXPECT_FALSE(Item(0).indicator);
    EXPECT_TRUE(Item(1).indicator);
    EXPECT_TRUE(Item(2).indicator);
}

TEST_F(IndicatorsTest, SomethingBehindThePlayerIsShownAtTheEdgeOnItsSidePointingOutwards) {
    Objective({{"danger", {40, 0, -30}}, {"ammo", {-40, 0, -30}}});
    StepSeconds(2);
    const Indicator& right = Require(Item(0).indicator.Get());
    const Indicator& left = Require(Item(1).indicator.Get());
    // A rotation of 0 points right and 180 points left.
    EXPECT_FLOAT_EQ(right.TargetRotation(), 0);
    EXPECT_FLOAT_EQ(left.TargetRotation(), 180);
    const Rect bounds = Require(layer->Bounds()).ScreenRect();
    // A tenth of the width is kept free at either side: with bounds 1280 wide the centres lie near
    // 1152 and 128.
    EXPECT_NEAR(Require(right.GetComponent<RectTransform>()).ScreenRect().Center().x, bounds.x + bounds.width * 0.9f,
                5);
    EXPECT_NEAR(Require(left.GetComponent<RectTransform>()).ScreenRect().Center().x, bounds.x + bounds.width * 0.1f, 5);
}

TEST_F(IndicatorsTest, ABadgeKeepsOffTheHudsGaugesAndStillPointsTheWay) {
    // Straight to the right, where the badge would sit on the gauge's middle, at the screen's edge.
    Objective({{"danger", {150, 0, 20}}});
    GameObject& gauge = Require(layer->GetTransform().Find("gauge")).GetGameObject();
    StepSeconds(2);
    const auto badgeRect = [&] { return Require(Item(0).indicator->GetComponent<RectTransform>()).ScreenRect(); };
    // While the gauge is inactive the badge must lie on it; otherwise the missing overlap further
    // down would prove nothing.
    ASSERT_TRUE(badgeRect().Overlaps(Require(gauge.GetComponent<RectTransform>()).ScreenRect()));

    gauge.SetActive(true);
    StepSeconds(3);
    EXPECT_FALSE(badgeRect().Overlaps(Require(gauge.GetComponent<RectTransform>()).ScreenRect()));
    EXPECT_FLOAT_EQ(Item(0).indicator->TargetRotation(), 0);
}

TEST_F(IndicatorsTest, AStoppedLayerTakesNoBadgeUntilItIsInitialisedAgain) {
    auto& objective = Objective({{"danger", {40, 0, -30}}});
    StepSeconds(1);
    ASSERT_TRUE(Item(0).indicator);
    layer->Stop();
    StepSeconds(1);
    EXPECT_FALSE(Item(0).indicator);

    layer->Initialise(objective);
    StepSeconds(1);
    EXPECT_TRUE(Item(0).indicator);
}

TEST_F(IndicatorsTest, AFadedBadgeGoesBackToThePoolAlsoWhenItsItemIsGone) {
    Objective({{"danger", {100, 0, 20}}, {"ammo", {100, 0, 20}}});
    Step(3);
    Ref<Indicator> first = Item(0).indicator;
    ASSERT_TRUE(first);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(first->Opacity(), 1);

    // Out of the list: the badge fades over a second and is put away.
    Item(0).SetActive(false);
    // The item leaves the list at once, without a step, while its badge stays active until the
    // fade has run out.
    EXPECT_FALSE(Contains(layer->Items(), &Item(0)));
    StepSeconds(0.5f);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    StepSeconds(0.6f);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Item(0).indicator);

    Ref<Indicator> second = Item(1).indicator;
    ASSERT_TRUE(second);
    // With the item destroyed there is no way to the badge through it, so `second` has to be taken
    // beforehand.
    DestroyNow(&Item(1).GetGameObject());
    StepSeconds(1.1f);
    EXPECT_FALSE(second->GetGameObject().ActiveSelf());
    // Both were reused rather than made anew.
    EXPECT_EQ(Badges(), Indicators::PoolSize);
    layer->Stop();
}

}  // namespace
