/*
 * Follows a target's health through hits, destruction and reset, and checks the events and states
 * raised on the way. Hit sends a projectile message, which is subject to invulnerability, the
 * damage calculator and the health left, whereas TestDestruct applies its damage regardless of the
 * health left. Target gives the object a health property and records its callbacks in the
 * fixture's fields, which are shared by the targets of a test.
 */
#include "game/combat/destructable.h"

#include <cmath>

#include "game/items/property_names.h"
#include "tests/support/world_test.h"

namespace {

class DestructableTest : public WorldTest {
protected:
    DestructableTest() { MountGameContent(); }

    /// A target of the given health, which records what it raises.
    Destructable& Target(float health, std::string_view fields = "") {
        auto& target = Spawn<Destructable>(
            Format("components: [PropertyValueManager, {{Destructable: {{{0}}}}}]\nposition: [0, 2, 0]", fields));
        // Health is read from the object's properties, not from a field of Destructable. The set
        // goes in before the step so that the target starts with it; a target without one has 5.
        auto set = std::make_shared<Kestrune::PropertyValueSet>();
        set->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::healthId(), health));
        Require(target.GetComponent<Kestrune::PropertyValueManager>()).SetPropertySet(set);
        target.OnDamaged.Add(this, [this](IDestructable&, float damage, Transform*) { damaged.push_back(damage); });
        target.OnDestroyed.Add(this, [this](IDestructable&, Transform*) { ++destroyed; });
        target.OnStateChanged.Add(this,
                                  [this](InteractionState* state) { states.push_back(state ? state->Name() : ""); });
        target.OnReset.Add(this, [this](IDestructable&) { ++resets; });
        Step();
        return target;
    }
    static void Hit(Destructable& target, float damage) {
        target.GetGameObject().SendMessage("OnHitByProjectile", HitByEvent(nullptr, nullptr, damage));
    }
    static std::string StateOf(const Destructable& target) { return target.CurrentState()->Name(); }

    // Amounts as applied, which can be less than the hit: 25 against a remaining 2 is recorded as
    // 2.
    std::vector<float> damaged;
    std::vector<std::string> states;
    int destroyed = 0;
    int resets = 0;
};

TEST_F(DestructableTest, ItsRoleIsFoundOnTheObjectAndTheCallbacksHandItOn) {
    Destructable& target = Target(10);
    IDestructable& role = Require(target.GetGameObject().GetComponent<IDestructable>());
    EXPECT_EQ(&role, static_cast<IDestructable*>(&target));
    std::vector<IDestructable*> sources;
    role.OnDamaged.Add(this, [&](IDestructable& source, float, Transform*) { sources.push_back(&source); });
    role.OnDestroyed.Add(this, [&](IDestructable& source, Transform*) { sources.push_back(&source); });
    Hit(target, 4);
    EXPECT_EQ(role.Damage(), 4);
    EXPECT_EQ(role.Health(), 6);
    EXPECT_FLOAT_EQ(role.NormalisedDamage(), 0.4f);
    EXPECT_EQ(role.Properties(), target.GetComponent<Kestrune::PropertyValueManager>());
    EXPECT_EQ(&role.transform(), &target.GetTransform());
    Hit(target, 6);
    EXPECT_EQ(sources, (std::vector<IDestructable*>{&role, &role, &role}));
}

TEST_F(DestructableTest, HitsDamageThenDestroyOncePerLife) {
    Destructable& target = Target(10);
    EXPECT_EQ(target.TotalHealth(), 10);
    EXPECT_EQ(StateOf(target), "active");
    Hit(target, 4);
    Hit(target, 4);
    EXPECT_EQ(target.Damage(), 8);
    EXPECT_EQ(StateOf(target), "damaged");
    // The second hit raises damaged again, although the state was already that.
    EXPECT_EQ(states, (std::vector<std::string>{"damaged", "damaged"}));
    Hit(target, 25);
    EXPECT_EQ(damaged, (std::vector<float>{4, 4, 2}));
    EXPECT_EQ(target.Health(), 0);
    EXPECT_EQ(StateOf(target), "destroyed");
    EXPECT_EQ(destroyed, 1);
    Hit(target, 5);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(damaged.size(), 3u);

    // A direct application goes beyond the health and reports the destruction again, in the same state.
    states.clear();
    // Adds 1000 to the 10 already taken. The amount is not cut to the health left, so the health
    // ends at 10 - 1010 = -1000.
    target.TestDestruct();
    EXPECT_EQ(target.Damage(), 1010);
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(states.empty());
    Hit(target, 5);
    EXPECT_EQ(target.Damage(), 1010) << "a hit past the health takes no damage back";
    EXPECT_EQ(target.Health(), -1000);

    target.Reset();
    EXPECT_EQ(target.Damage(), 0);
    EXPECT_EQ(StateOf(target), "active");
    EXPECT_EQ(states, std::vector<std::string>{"active"});
    EXPECT_EQ(resets, 1);
    Hit(target, 10);
    EXPECT_EQ(destroyed, 3);
}

TEST_F(DestructableTest, AKillingHitLeavesNoSliverOfHealth) {
    // 10.7 less 2.4 rounds so that adding the rest back does not reach 10.7.
    Destructable& target = Target(10.7f);
    target.ApplyDamage(2.4f, nullptr);
    // Confirms the premise: in float arithmetic the sum misses 10.7. If it did not, the test would
    // pass without showing anything.
    ASSERT_NE(2.4f + (10.7f - 2.4f), 10.7f);
    Hit(target, 100);
    // Exact equality matters: a kill puts the damage at the total itself, not at a sum one
    // rounding step away.
    EXPECT_EQ(target.Damage(), target.TotalHealth());
    EXPECT_EQ(StateOf(target), "destroyed");
    EXPECT_EQ(destroyed, 1);
}

TEST_F(DestructableTest, SomeHitsChangeNothing) {
    // One row for each reason a hit is ignored: authored invulnerability, invulnerability set at
    // run time, standing at height 0 while safe under water, and a calculator that gives zero.
    struct Case {
        std::string fields;
        float objectHeight;
        bool invulnerable;
        bool calculatorGivesZero;
    };
    for (const Case& test : std::vector<Case>{{"m_invulnerable: true", 2, false, false},
                                              {"", 2, true, false},
                                              {"m_safeUnderWater: true", 0, false, false},
                                              {"", 2, false, true}}) {
        Destructable& target = Target(10, test.fields);
        target.GetTransform().SetPosition({0, test.objectHeight, 0});
        target.SetInvulnerable(test.invulnerable);
        if (test.calculatorGivesZero) target.SetDamageCalculator([](const HitByEvent&) { return 0.0f; });
        Hit(target, 50);
        EXPECT_EQ(target.Damage(), 0) << test.fields;
        // The records are not cleared between rows, so an event from one row would fail the later
        // ones too.
        EXPECT_TRUE(damaged.empty() && states.empty() && destroyed == 0) << test.fields;
    }
    // The authored flag and the one set at run time are separate: clearing the second does not
    // lift the first.
    Destructable& authored = Target(10, "m_invulnerable: true");
    authored.SetInvulnerable(false);
    EXPECT_TRUE(authored.Invulnerable());
}

TEST_F(DestructableTest, HealthComesFromTheStatsAndAHealthAwardRaisesIt) {
    auto& bare = Spawn<Destructable>("components: [Destructable]");
    Step();
    EXPECT_EQ(bare.TotalHealth(), 5);

    Destructable& target = Target(10);
    target.ApplyDamage(4, nullptr);
    // The award raises the total to 10 + 5 = 15 and leaves the damage at 4, so the damaged share
    // falls from 0.4 to 4/15.
    target.ApplyHealth(5);
    EXPECT_EQ(target.TotalHealth(), 15);
    EXPECT_FLOAT_EQ(target.NormalisedDamage(), 4.0f / 15);
    // The total after the reset is the property's 30, not 35: the award does not carry over into
    // the next life.
    Require(target.Properties())[PropertyNames::c_health]->Value = 30;
    target.Reset();
    EXPECT_EQ(target.TotalHealth(), 30);
}

TEST_F(DestructableTest, ACalculatorReplacesTheDamageAndTheStateListIsFixed) {
    Destructable& target = Target(10);
    // The calculator's result is taken in place of the hit's own damage: 6 / 2 = 3.
    target.SetDamageCalculator([](const HitByEvent& hit) { return hit.damage / 2; });
    Hit(target, 6);
    EXPECT_EQ(target.Damage(), 3);
    std::vector<std::string> names;
    for (const auto& state : target.AvailableStates()) names.push_back(state->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"inactive", "active", "damaged", "destroyed"}));
}

}  // namespace
