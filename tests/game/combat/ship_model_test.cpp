/*
 * Builds small ships out of inline scene text, drives them through the model, the ship or plain
 * messages, and compares what is shown and which explosion sets went off. `BuildModel` spawns the
 * ship, gives it its properties and runs the step in which it starts; the tests then read the
 * scene back by object name. The built ship is shared through `m_root`, so `BuildModel` has to
 * come before any lookup. The mast and sail tests spawn a lone object instead and leave that
 * pointer alone.
 */
#include "framework/core/game_object_groups.h"
#include "game/combat/damage/explosions.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ships/sails.h"
#include "game/combat/ships/ship_mast.h"
#include "game/combat/ships/ship_model_info.h"
#include "game/items/property_names.h"
#include "game/items/ship_properties.h"
#include "tests/support/world_test.h"

namespace {

/// The pieces a model switches, in the order `Shown` reports them.
constexpr const char* Pieces[] = {"main", "deck", "wreck", "sails", "masts", "dressing", "static", "open", "rolled"};

// The helpers look their objects up afresh on each call and keep no pointer except `m_root`. That
// one is raw: once a test destroys the ship, the lookups are good again only after the next
// `BuildModel`.
class ShipModelTest : public WorldTest {
protected:
    ShipModelTest() { MountGameContent(); }

    /// A ship whose model has every piece, armour in three stages and an explosion set for each of zones 0 to 5.
    /// Without `deckOnly` the model has no deck-only view.
    GameObject& BuildModel(bool deckOnly = true, bool selectArmour = false, int armourStage = 0) {
        // The scene text is formatted twice: the loop writes one list entry and one `$set`
        // reference for each zone, and the root template takes them in as {2} and {1}. Doubled
        // braces come out as single ones, so literal braces in these templates must stay doubled.
        // Each entry starts with its own newline and indentation, which must stay deeper than the
        // `children:` it follows.
        std::string sets, setRefs;
        for (int zone = 0; zone < Ship::ZoneCount; ++zone) {
            sets += Format(
                "\n                  - {{name: set{0}, components: [ExplosionTriggerSet: {{m_explodeOnEnable: "
                "false, m_manualExplode: true}}]}}",
                zone);
            // The separator goes before every reference but the first, giving "$set0, $set1" and
            // so on to `$set5`, in zone order.
            setRefs += Format("{0}$set{1}", zone ? ", " : "", zone);
        }
        GameObject& root = Spawn(Format(R"(
            name: ship
            components: [Ship: {{m_modelInfo: $model}}, PropertyValueManager, Destructable]
            children:
              - name: model
                components:
                  - ShipModelInfo: {{m_mainShip: $main, {0}m_destroyedShip: $wreck, m_armour: $armour, m_sails: $sails,
                                    m_sailsOpen: $open, m_sailsRolled: $rolled, m_masts: $masts, m_dressing: $dressing,
                                    m_dressingStatic: $static, m_explosionSets: [{1}]}}
                children:
                  - {{name: main}}
                  - {{name: deck}}
                  - {{name: wreck, active: false}}
                  - {{name: sails, children: [{{name: open}}, {{name: rolled}}]}}
                  - {{name: masts}}
                  - {{name: dressing}}
                  - {{name: static, active: false}}
                  - name: armour
                    components: [GameObjectGroups: {{m_groups: [{{Name: a0, Objects: [$plain]}}, {{Name: a1, Objects: [$iron]}},
                                                                {{Name: a2, Objects: [$steel]}}]}}]
                    children: [{{name: plain}}, {{name: iron}}, {{name: steel}}]
                  - name: blasts
                    children:{2}
        )",
                                        deckOnly ? "m_deckOnly: $deck, " : "", setRefs, sets));
        // Set before `Model()` is used below, since every lookup starts from this pointer.
        m_root = &root;
        // The choice is made before the step that starts the model, so a start that picked its own
        // stage would overwrite it and be noticed.
        if (selectArmour) Model().SelectArmour(armourStage);
        auto set = std::make_shared<Kestrune::PropertyValueSet>();
        // A health of 100 lets the tests read damage as a percentage. The properties are handed
        // over before the step, so they are there when the ship starts.
        set->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::healthId(), 100.0f));
        TheShip().SetProperties(std::make_shared<ShipProperties>(*set));
        Step();
        return root;
    }
    /// A piece of the ship, shown or not.
    GameObject& Piece(std::string_view name) {
        // A missing piece throws instead of giving null, so a mistyped name fails the test at the
        // lookup.
        if (GameObject* found = Find(Require(m_root).GetTransform(), name)) return *found;
        throw std::runtime_error(Format("no such piece: {0}", name));
    }
    // Searches depth first and tests the node before its children, so the first match in scene
    // order wins and names within a ship have to be unique. Inactive nodes must be found too, as
    // the wreck starts out switched off.
    static GameObject* Find(const Transform& node, std::string_view name) {
        if (node.GetGameObject().Name() == name) return &node.GetGameObject();
        for (Transform* child : node.Children()) {
            if (GameObject* found = Find(*child, name)) return found;
        }
        return nullptr;
    }
    ShipModelInfo& Model() { return Require(Piece("model").GetComponent<ShipModelInfo>()); }
    Ship& TheShip() { return Require(m_root->GetComponent<Ship>()); }
    ExplosionTriggerSet& Set(int zone) {
        return Require(Piece(Format("set{0}", zone)).GetComponent<ExplosionTriggerSet>());
    }
    // The zones come out in ascending order, whatever order they blew in, and a zone blown twice
    // is listed once.
    std::vector<int> Exploded() {
        std::vector<int> exploded;
        for (int zone = 0; zone < Ship::ZoneCount; ++zone) {
            if (Set(zone).Exploded()) exploded.push_back(zone);
        }
        return exploded;
    }
    /// The pieces that are shown, by name.
    std::string Shown() {
        std::string shown;
        for (const char* piece : Pieces) {
            // This reads a piece's own switch, not whether its parents are on. "open" and "rolled"
            // are therefore still reported when "sails" above them is hidden, as in the deck-only
            // and hidden views.
            if (Piece(piece).ActiveSelf()) shown += std::string(shown.empty() ? "" : " ") + piece;
        }
        return shown;
    }
    // The names are joined without a separator, so two stages shown at once give "plainiron" and
    // match no expected value.
    std::string ArmourShown() {
        std::string shown;
        for (const char* piece : {"plain", "iron", "steel"}) {
            if (Piece(piece).ActiveSelf()) shown += piece;
        }
        return shown;
    }

    GameObject* m_root = nullptr;
};

TEST_F(ShipModelTest, EachViewShowsItsOwnPieces) {
    struct Case {
        const char* what;
        bool deckOnly;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*show)(ShipModelInfo&);
        const char* shown;
        std::vector<int> exploded;
    };
    // Rows that leave out the last member expect an empty list: no set may blow. The deck-only and
    // hidden views leave the dressing as it was, so "static" stays. Without a deck-only view the
    // main hull stays as well, and "deck", which the model then has no reference to, keeps the
    // state it was spawned in.
    const Case cases[] = {
        {"full", true, [](ShipModelInfo& m) { m.ShowFullShip(); }, "main sails masts static open rolled"},
        {"deck only", true, [](ShipModelInfo& m) { m.ShowDeckOnly(); }, "deck static open rolled"},
        {"deck only without one", false, [](ShipModelInfo& m) { m.ShowDeckOnly(); }, "main deck static open rolled"},
        {"hidden", true, [](ShipModelInfo& m) { m.HideShip(); }, "static open rolled"},
        {"wreck", true, [](ShipModelInfo& m) { m.ShowDestroyedShip(); }, "wreck sails masts dressing open rolled"},
        {"open sails", true, [](ShipModelInfo& m) { m.ShowOpenSails(); }, "main sails masts static open"},
        {"rolled sails", true, [](ShipModelInfo& m) { m.ShowRolledSails(); }, "main sails masts static rolled"},
        {"zone 0",
         true,
         [](ShipModelInfo& m) {
             m.ShowFullShip();
             // Zone 9 lies beyond the last zone, 5, and must do nothing; the list {0} shows that
             // only the second call blew a set.
             m.BlowZone(9);
             m.BlowZone(0);
         },
         "wreck sails masts dressing open rolled",
         {0}},
    };
    for (const Case& c : cases) {
        GameObject& ship = BuildModel(c.deckOnly);
        // The ship's start showed it whole, and the model's the dressing of a whole deck.
        EXPECT_EQ(Shown(),
                  c.deckOnly ? "main sails masts static open rolled" : "main deck sails masts static open rolled")
            << c.what;
        // Each view is applied to a freshly built ship, so no row depends on what an earlier one
        // switched.
        c.show(Model());
        EXPECT_EQ(Shown(), c.shown) << c.what;
        EXPECT_EQ(Exploded(), c.exploded) << c.what;
        Destroy(&ship);
        Step();
    }
}

TEST_F(ShipModelTest, ArmourChosenBeforeTheModelStartsIsKept) {
    struct Case {
        bool select;
        int stage;
        const char* shown;
    };
    // The first row chooses nothing and gets the plain stage. Steel shows that a choice survives
    // the start, and the last row that choosing stage 0 outright is kept as well.
    for (const Case& c : {Case{false, 0, "plain"}, Case{true, 2, "steel"}, Case{true, 0, "plain"}}) {
        GameObject& ship = BuildModel(true, c.select, c.stage);
        EXPECT_EQ(ArmourShown(), c.shown) << c.stage;
        Destroy(&ship);
        Step();
    }
}

TEST_F(ShipModelTest, ZonesBlowEachSetOnceAndTheWholeShipBlowsEverySet) {
    BuildModel();
    // Zone 3 is given twice and zone 7 does not exist: the repeat and the stray number must both
    // pass without effect.
    Model().BlowZones({3, 1, 3, 7});
    EXPECT_EQ(Exploded(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Shown(), "main sails masts static open rolled") << "only zone 0 switches to the wreck";
    Model().Explode();
    EXPECT_EQ(Exploded(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Shown(), "wreck sails masts dressing open rolled");

    // From here on only `Shown` can be used, because `Exploded` looks up all six sets and would
    // throw on the missing one.
    Destroy(&Set(0).GetGameObject());
    Step();
    // `Explode` left the wreck on show, so the ship is made whole again first; otherwise the
    // switch made by `BlowZone` could not be seen.
    Model().ShowFullShip();
    Model().ShowStaticDressing();
    Model().BlowZone(0);
    EXPECT_EQ(Shown(), "wreck sails masts dressing open rolled") << "the wreck, without a set for zone 0";
}

TEST_F(ShipModelTest, AComputerShipBlowsItsZonesAsItsHealthFallsSinksToTheWreckAndAResetMakesItWhole) {
    BuildModel();
    Ship& ship = TheShip();
    ASSERT_EQ(Require(ship.GetDestructable()).TotalHealth(), 100);
    ship.SetCurrentZoneGroup(0);
    // A copy, because the ship's active zones change once the damage passes a threshold, and the
    // sort below must not touch the ship's own list.
    std::vector<int> first = Require(ship.ActiveZones());
    // The event carries no collider, so with a zone group active the hit counts as one outside it
    // and does half: 10 gives 5, and the later 40 gives 20, for 25 of 100 in all.
    auto hit = [&](float damage) {
        ship.GetGameObject().SendMessage("OnHitByProjectile", HitByEvent(nullptr, nullptr, damage));
    };
    hit(10);
    EXPECT_EQ(Exploded(), std::vector<int>{});
    hit(40);  // untagged: half, past the first fifth
    std::ranges::sort(first);
    EXPECT_EQ(Exploded(), first);

    ship.SinkShip();
    EXPECT_EQ(Exploded(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Shown(), "wreck sails masts dressing open rolled");

    // The deck-only view leaves the loose dressing that the sinking put out. Only the reset below
    // brings back the static one.
    ship.ShowShip(false);
    EXPECT_EQ(Shown(), "deck dressing open rolled");
    ship.Reset();
    EXPECT_FALSE(ship.Destroyed());
    EXPECT_EQ(Exploded(), std::vector<int>{});
    EXPECT_EQ(Shown(), "main sails masts static open rolled");
    // Rolling the sails first makes the switch to open sails visible in the next check.
    ship.RolledSails();
    ship.ShowShip(true);
    EXPECT_EQ(Shown(), "main sails masts static open") << "shown whole with open sails";
    ship.BlowZone2();
    ship.BlowUpZones();
    // Zone 0 is missing because neither call blows it, and it is the zone that turns the ship into
    // its wreck.
    EXPECT_EQ(Exploded(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(ShipModelTest, AnExplosionLoosensAMastOnceWhichBreaksFreeOnlyBeyondSixtyDegrees) {
    struct Case {
        float lean;
        bool breaks;
    };
    for (const Case c : {Case{59.9f, false}, Case{60.2f, true}}) {
        GameObject& object = Spawn(R"(
            name: mast
            components: [Rigidbody: {kinematic: true}, HingeJoint, ShipMast]
        )");
        Step();
        auto& mast = Require(object.GetComponent<ShipMast>());
        // The reference is read again after the mast may have broken free, when the joint itself
        // can be gone; the check at the end accepts a null one.
        const Ref<HingeJoint> hinge = object.GetComponent<HingeJoint>();
        // Standing upright, its forward axis points up.
        object.GetTransform().SetRotation(LookRotation(Axis::Up, Axis::Back));
        Step();
        EXPECT_FALSE(mast.Detached());
        object.SendMessage("OnExplosion");
        ASSERT_TRUE(mast.Detached());
        // The axis is compared in world space, since the joint holds it relative to the mast.
        const Vector3 axis = object.GetTransform().TransformDirection(hinge->GetAxis());
        EXPECT_NEAR(axis.y, 0, 1e-4f) << "turned about the up axis";
        // The new axis may lie up to 30 degrees to either side of right; the extra hundredth
        // covers rounding.
        EXPECT_LE(Angle(axis, Axis::Right), 30.01f);
        Step(3);
        EXPECT_GT(mast.Timer(), 0);
        object.SendMessage("OnExplosion");
        EXPECT_EQ(object.GetTransform().TransformDirection(hinge->GetAxis()), axis) << "only the first explosion";
        EXPECT_GT(mast.Timer(), 0);
        EXPECT_EQ(hinge->BreakForce(), Infinity) << "upright";

        const float lean = c.lean * 3.14159265f / 180;
        // The forward axis is tipped from up towards z by the lean, so its angle from upright is
        // exactly that many degrees: 59.9 must hold and 60.2 must break.
        object.GetTransform().SetRotation(LookRotation({0, std::cos(lean), std::sin(lean)}, Axis::Back));
        Step();
        EXPECT_EQ(!hinge || hinge->BreakForce() == 0, c.breaks) << c.lean;
        Destroy(&object);
        Step();
    }
}

TEST_F(ShipModelTest, SailsSwellInHeightBetweenNinetyAndAHundredAndTenPercentEvenWhilePaused) {
    // Three different scales tell the axes apart: only y, 3 at rest, may move, between 2.7 and
    // 3.3.
    Transform& sail = Spawn("{name: sail, scale: [2, 3, 4], components: [SailsWind]}").GetTransform();
    Step();
    Time::SetScale(0);
    // Both start outside the possible range, so the first frame replaces them.
    float low = 10, high = 0;
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        const Vector3 scale = sail.LocalScale();
        EXPECT_EQ(scale.x, 2);
        EXPECT_EQ(scale.z, 4);
        low = std::min(low, scale.y / 3);
        high = std::max(high, scale.y / 3);
    }
    // The time scale is set globally, so it is put back before the checks.
    Time::SetScale(1);
    EXPECT_GE(low, 0.9f - 1e-5f);
    // The lower bounds on the swing matter as much as the limits: over 300 frames the sail must
    // come within 0.002 of both ends, so one that stands still fails.
    EXPECT_LT(low, 0.902f);
    EXPECT_LE(high, 1.1f + 1e-5f);
    EXPECT_GT(high, 1.098f);
}

}  // namespace
