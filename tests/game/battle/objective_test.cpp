#include "framework/scripting/quests/quest_manager.h"
#include "framework/scripting/trees/behaviour_tree.h"
#include "game/battle/objectives/objective_data.h"
#include "game/battle/objectives/objective_markers.h"
#include "game/battle/objectives/objective_quest.h"
#include "game/battle/objectives/scene_objects.h"
#include "game/combat/damage/destructable_group.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/items/property_names.h"
#include "game/items/ship_properties.h"
#include "tests/support/world_test.h"

namespace {

class ObjectiveTest : public WorldTest {
protected:
    ObjectiveTest() {
        MountGameContent();
        AddContent("Tags/Forts", "asset: QuestTag");
        AddContent("Tags/Gates", "asset: QuestTag");
        Spawn<QuestManager>("QuestManager").Initialise();
    }

    static Destructable& Target(int i) {
        return Require(Require(FindObjectNamed(Format("t{0}", i))).GetComponent<Destructable>());
    }
    static ObjectiveQuest& Quest(std::string_view requirements, std::string_view path = "Quests/Fight") {
        return Load<ObjectiveQuest>(
            std::string(path), Format("{{asset: ObjectiveQuest, Duration: 120, Requirements: [{0}]}}", requirements));
    }
};

TEST_F(ObjectiveTest, ATreeCompletesOnlyTheQuestOfItsOwnObjective) {
    ObjectiveQuest& ours = Quest("RequirementBehaviourTreeFinished: {}");
    auto& other = Load<ObjectiveQuest>("Quests/Other",
                                       "{asset: ObjectiveQuest, Requirements: [RequirementBehaviourTreeFinished: {}]}");
    auto& requirement = Require(Cast<RequirementBehaviourTreeFinished>(ours.Requirements.front()));
    requirement.quest = &ours;
    requirement.Initialise();
    auto& tree = Spawn<Kestrune::BT::BehaviourTree>(
        "{components: [ObjectiveData: {Objective: Quests/Other}, BehaviourTree], children: [{RootNode: }]}");
    Step();
    tree.Tick();
    requirement.UpdateElement(tree);
    EXPECT_EQ(requirement.Progress(), 0);
    Require(tree.GetComponent<ObjectiveData>()).Objective = &ours;
    requirement.UpdateElement(tree);
    EXPECT_EQ(requirement.Progress(), 1);
    (void)other;
}

TEST_F(ObjectiveTest, KeyTargetsAndObjectsWaitForTheObjectiveAndAResetPutsThemBack) {
    auto& objective = Spawn<ObjectiveData>(R"(
        name: objective
        components: [ObjectiveData: {Objects: [./crate], KeyDestructables: [./keep]}]
        children: [{name: crate}, {name: keep, components: [Destructable]}]
    )");
    int changes = 0;
    objective.OnStateChanged.Add(this, [&](InteractionState*) { ++changes; });
    Step();
    const auto crate = [&] { return Require(objective.GetTransform().Find("crate")).GetGameObject().ActiveSelf(); };
    Destructable& keep = Require(Require(objective.GetTransform().Find("keep")).GetComponent<Destructable>());
    EXPECT_FALSE(crate());
    EXPECT_TRUE(keep.Invulnerable());
    EXPECT_EQ(objective.CurrentState()->Name(), "inactive");

    objective.Initialise();
    EXPECT_TRUE(crate());
    EXPECT_FALSE(keep.Invulnerable());
    EXPECT_TRUE(Contains(objective.Destructables(), &keep));
    objective.PreBattle();
    objective.PreBattle();
    EXPECT_EQ(changes, 1);
    objective.EndOfBattle();
    EXPECT_EQ(objective.CurrentState()->Name(), "postbattle");

    objective.EndObjective();
    objective.Reset();
    EXPECT_FALSE(crate());
    EXPECT_TRUE(keep.Invulnerable());
    EXPECT_EQ(objective.CurrentState()->Name(), "inactive");
    EXPECT_EQ(changes, 2);
}

TEST_F(ObjectiveTest, FlagsGoToTheNearestGroupMemberOnTheSeaAndTiesToTheFirstFlag) {
    auto& objective = Spawn<ObjectiveData>(R"(
        name: objective
        components: [ObjectiveData]
        children:
          - name: group
            components: [DestructableGroup: {m_currentState: States/inactive, m_inactiveState: States/inactive, m_damagedState: States/damaged, m_destroyedState: States/destroyed, m_completeState: States/complete}]
            children:
              - {name: near, position: [0, 0, 0], components: [Destructable]}
              - {name: far, position: [100, 0, 0], components: [Destructable]}
          - {name: high, position: [5, 90, 0], components: [ObjectiveFlag: {m_flagRoot: .}]}
          - {name: level, position: [-5, 0, 0], components: [ObjectiveFlag: {m_flagRoot: .}]}
          - {name: spare, position: [150, 0, 0], components: [ObjectiveFlag: {m_flagRoot: .}]}
    )");
    Require(objective.GetComponentInChildren<DestructableGroup>()).FindChildDestructables();
    Step();
    objective.Initialise();
    const auto drops = [&](std::string_view name) {
        return Require(objective.GetTransform().Find(name)->GetComponent<ObjectiveFlag>()).Dropping();
    };
    Require(objective.GetTransform().Find("group/near")->GetComponent<Destructable>()).TestDestruct();
    // High and level are equally near once height is left out; the first found wins.
    EXPECT_TRUE(drops("high"));
    EXPECT_FALSE(drops("level"));
    Require(objective.GetTransform().Find("group/far")->GetComponent<Destructable>()).TestDestruct();
    EXPECT_TRUE(drops("spare"));
    EXPECT_FALSE(drops("level"));
    objective.EndObjective();
}

TEST_F(ObjectiveTest, HitsArePassedOnAndAHealthAwardRestoresAtMostHalfThePlayersHealth) {
    auto& ship = Spawn<Ship>("{name: player, components: [Ship, Destructable]}");
    auto stats = std::make_shared<Kestrune::PropertyValueSet>();
    stats->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id("health"), 200.0f));
    ship.SetProperties(std::make_shared<ShipProperties>(*stats));
    ShipManager::Instance().SetPlayerShip(&ship);

    auto& objective = Spawn<ObjectiveData>(R"(
        name: objective
        components: [ObjectiveData]
        children: [{name: chest, components: [PropertyValueManager, Destructable]}]
    )");
    auto& chest = Require(objective.GetTransform().Find("chest")->GetComponent<Destructable>());
    auto set = std::make_shared<Kestrune::PropertyValueSet>();
    set->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id("health"), 40.0f));
    set->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id("award_health"), 80.0f));
    set->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id("award_ammo"), 6.0f));
    Require(chest.Properties()).SetPropertySet(set);
    Step();
    objective.Initialise();
    EXPECT_FLOAT_EQ(objective.TotalEnemyHealth(), 40);

    std::vector<float> hits;
    std::vector<std::string> awards;
    objective.OnEnemyHit.Add(this, [&](Destructable&, float damage) { hits.push_back(damage); });
    objective.OnAward.Add(
        this, [&](Destructable&, const Kestrune::PropertyValue& award) { awards.push_back(award.ToString()); });
    const float before = Require(ship.GetDestructable()).TotalHealth();
    chest.ApplyDamage(15, nullptr);
    EXPECT_FLOAT_EQ(objective.EnemyHealth(), 25);
    chest.ApplyDamage(25, nullptr);
    EXPECT_EQ(hits, (std::vector<float>{15, 25}));
    EXPECT_EQ(awards, (std::vector<std::string>{"award_health", "award_ammo"}));
    EXPECT_FLOAT_EQ(Require(ship.GetDestructable()).TotalHealth() - before, 100);
    objective.EndObjective();
    chest.Reset();
    chest.ApplyDamage(5, nullptr);
    EXPECT_EQ(CountOf(hits), 2);
}

}  // namespace
