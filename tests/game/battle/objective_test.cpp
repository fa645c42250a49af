/*
 * Checks how an objective, its quest and the quest's requirements follow what happens to the
 * targets in a level. The fixture adds two tags and starts the quest manager; a test spawns a
 * level with tagged objects, loads a quest from text and then initialises a single requirement or
 * a whole `ObjectiveData`. A requirement finds its targets by tag, while an objective adds the
 * destructables among its own children. Names such as t0 and paths such as Quests/Fight tie these
 * pieces together, and a progress of 1 means that a requirement is met.
 */
#include "framework/motion/paths/follow_script.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/scripting/trees/behaviour_tree.h"
#include "game/battle/objectives/objective_data.h"
#include "game/battle/objectives/objective_markers.h"
#include "game/battle/objectives/objective_quest.h"
#include "game/battle/objectives/scene_objects.h"
#include "game/battle/scene_root.h"
#include "game/battle/statistics.h"
#include "game/battle/the_game.h"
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

    /// A level root with `count` tagged targets of 10 health each, named t0, t1...
    SceneRoot& Level(int count, std::string_view extra = "") {
        // The x coordinate is the index with a zero written after it, so t0 stands at 0, t1 at 10
        // and t2 at 20. `extra` is pasted in as further children and must be written as list
        // items.
        std::string targets;
        for (int i = 0; i < count; ++i) {
            targets += Format(
                "{{name: t{0}, position: [{0}0, 0, 0], components: [Destructable, QuestTagList: {{m_tagList: "
                "[Tags/Forts]}}]}}, ",
                i);
        }
        auto& root =
            Spawn<SceneRoot>(Format("{{name: level, components: [SceneRoot], children: [{0}{1}]}}", targets, extra));
        Step();
        root.Initialise();
        return root;
    }
    static Destructable& Target(int i) {
        return Require(Require(FindObjectNamed(Format("t{0}", i))).GetComponent<Destructable>());
    }
    // The default path is the one that objectives in these tests name in their text, so a test
    // calls this before it spawns such an objective.
    static ObjectiveQuest& Quest(std::string_view requirements, std::string_view path = "Quests/Fight") {
        return Load<ObjectiveQuest>(
            std::string(path), Format("{{asset: ObjectiveQuest, Duration: 120, Requirements: [{0}]}}", requirements));
    }
};

TEST_F(ObjectiveTest, DestroyingTaggedTargetsCountsTowardsANumberOrAllAndTheExcessCounts) {
    struct Case {
        int quantity;
        std::vector<float> progress;
    };
    // A positive quantity is the divisor, and progress runs past 1 to 5/3 when all five targets
    // fall. With 0 the first destruction meets the requirement and later ones add nothing. With -1
    // all five are wanted, so each adds a fifth.
    const Case cases[] = {
        {3, {1.0f / 3, 2.0f / 3, 1, 4.0f / 3, 5.0f / 3}},
        {0, {1, 1}},
        {-1, {0.2f, 0.4f, 0.6f, 0.8f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        // The level of the case before has to go, or t0 to t4 would exist twice and the lookup by
        // name could return an old target.
        if (GameObject* old = FindObjectNamed("level")) DestroyNow(old);
        Level(5);
        // Adding one to the quantity gives the cases the paths Destroy4, Destroy1 and Destroy0, so
        // none gets the quest loaded for another.
        ObjectiveQuest& quest =
            Quest(Format("RequirementDestroyDestructables: {{TagsToDestroy: [Tags/Forts], QuantityToDestroy: {0}}}",
                         c.quantity),
                  Format("Quests/Destroy{0}", c.quantity + 1));
        auto& requirement = Require(Cast<RequirementDestroyDestructables>(quest.Requirements.front()));
        requirement.Initialise();
        // The description counts the tagged targets, not the quantity asked for, and so reads 5 in
        // all three cases.
        EXPECT_EQ(requirement.DebugDescription(), "Destroy 5 destructables");
        EXPECT_EQ(CountOf(quest.Destructables()), 5);
        for (int i = 0; i < CountOf(c.progress); ++i) {
            Target(i).TestDestruct();
            EXPECT_NEAR(requirement.Progress(), c.progress[i], 1e-5f) << i;
        }
    }
}

TEST_F(ObjectiveTest, TargetsAreListedByTheirRoleAndTheRequirementBringsThemBackWhole) {
    Level(3);
    Quest("RequirementDestroyDestructables: {TagsToDestroy: [Tags/Forts]}");
    auto& objective = Spawn<ObjectiveData>(R"(
        name: objective
        components: [ObjectiveData: {Objective: Quests/Fight}]
        children: [{name: own, components: [Destructable]}]
    )");
    Step();
    objective.Initialise();
    Destructable& own = Require(objective.GetTransform().Find("own")->GetComponent<Destructable>());
    // Turns the references into plain pointers, so that two lists are compared by which objects
    // they hold and in what order.
    const auto roles = [](const std::vector<Ref<IDestructable>>& listed) {
        std::vector<IDestructable*> found;
        for (const Ref<IDestructable>& each : listed) found.push_back(each);
        return found;
    };
    IDestructablesProvider& provider = objective;
    // The quest's targets come first and the objective's own child after them. The quest on its
    // own, asked further down, knows nothing of that child.
    EXPECT_EQ(roles(provider.Destructables()), (std::vector<IDestructable*>{&Target(0), &Target(1), &Target(2), &own}));
    IDestructablesProvider& quest = Require(objective.Objective.Get());
    EXPECT_EQ(roles(quest.Destructables()), (std::vector<IDestructable*>{&Target(0), &Target(1), &Target(2)}));

    auto& requirement = Require(Cast<RequirementDestroyDestructables>(objective.Objective->Requirements.front()));
    int resets = 0;
    for (int i = 0; i < 3; ++i) Target(i).OnReset.Add(this, [&](IDestructable&) { ++resets; });
    const auto whole = [&](int i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Target(i).Damage(), 0);
        EXPECT_EQ(Target(i).Health(), Target(i).TotalHealth());
        EXPECT_EQ(Target(i).CurrentState()->Name(), "active");
    };
    // Three conditions are set up for the reset: t0 destroyed, t1 damaged and t2 untouched. All
    // three are reset, and the untouched one raises `OnReset` too.
    Target(0).TestDestruct();
    Target(1).ApplyDamage(2, nullptr);
    own.ApplyDamage(1, nullptr);
    // No quantity is given in this quest, and one target of three counts as a third: the default
    // is to want all of them. Damage to t1 adds nothing.
    EXPECT_NEAR(requirement.Progress(), 1.0f / 3, 1e-5f);
    requirement.Reset();
    EXPECT_EQ(requirement.Progress(), 0);
    for (int i = 0; i < 3; ++i) whole(i);
    EXPECT_EQ(resets, 3);
    EXPECT_EQ(own.Damage(), 1) << "only the requirement's own targets are put back";
    // A target destroyed after the reset counts again from zero, so resetting does not end the
    // requirement's watch over its targets.
    Target(2).TestDestruct();
    EXPECT_NEAR(requirement.Progress(), 1.0f / 3, 1e-5f);

    // Playing the objective again restores its targets too, and counts each destruction once.
    objective.EndObjective();
    objective.Initialise();
    EXPECT_EQ(requirement.Progress(), 0);
    whole(2);
    // Initialising the objective a second time reset the three targets once more, which makes six.
    EXPECT_EQ(resets, 6);
    // Had the first round's subscription stayed beside the new one, this destruction would count
    // twice and progress would read 2/3.
    Target(0).TestDestruct();
    EXPECT_NEAR(requirement.Progress(), 1.0f / 3, 1e-5f);

    // A target that has gone is passed over.
    DestroyNow(&Target(1).GetGameObject());
    // The requirement was set up with t1 in its list. The reset has to get past the gap and still
    // restore t0, which was destroyed just before.
    requirement.Reset();
    whole(0);
    objective.EndObjective();
}

TEST_F(ObjectiveTest, AStateRequirementCountsTheShareOfItsProvidersInTheStateAndIsMetWithoutAny) {
    // No level has been spawned yet, so there are no gates with the tag. Progress is then 1 and
    // not the result of dividing nothing by nothing.
    auto& nothing = Require(Cast<RequirementInteractionState>(
        Quest("RequirementInteractionState: {InteractionTags: [Tags/Gates], DesiredState: States/open}")
            .Requirements.front()));
    nothing.Initialise();
    EXPECT_EQ(nothing.Progress(), 1);

    // The four gates start closed, so the share in the wanted state begins at 0.
    std::string gates;
    for (int i = 0; i < 4; ++i) {
        gates += Format(
            "{{name: g{0}, components: [SimpleBarrier: {{m_currentState: States/closed, m_openState: States/open, "
            "m_closeState: States/closed, m_gateRoot: .}}, QuestTagList: {{m_tagList: [Tags/Gates]}}]}}, ",
            i);
    }
    Level(0, gates);
    ObjectiveQuest& quest =
        Quest("RequirementInteractionState: {InteractionTags: [Tags/Gates], DesiredState: States/open}");
    auto& objective = Spawn<ObjectiveData>("{name: objective, components: [ObjectiveData: {Objective: Quests/Fight}]}");
    Step();
    objective.Initialise();
    auto& requirement = Require(Cast<RequirementInteractionState>(quest.Requirements.front()));
    EXPECT_EQ(requirement.Progress(), 0);
    for (int i = 0; i < 3; ++i) Require(FindObjectNamed(Format("g{0}", i))->GetComponent<SimpleBarrier>()).TestOpen();
    // The objective reports the change before a step has run; the share, three gates of four, is
    // read after one.
    EXPECT_TRUE(objective.HasUpdated());
    Step();
    EXPECT_FLOAT_EQ(requirement.Progress(), 0.75f);
    objective.EndObjective();
}

TEST_F(ObjectiveTest, ATreeCompletesOnlyTheQuestOfItsOwnObjective) {
    // Both quests ask for a finished tree, so which of them is met can depend only on the
    // objective that sits beside the tree.
    ObjectiveQuest& ours = Quest("RequirementBehaviourTreeFinished: {}");
    auto& other = Load<ObjectiveQuest>("Quests/Other",
                                       "{asset: ObjectiveQuest, Requirements: [RequirementBehaviourTreeFinished: {}]}");
    auto& requirement = Require(Cast<RequirementBehaviourTreeFinished>(ours.Requirements.front()));
    // Set by hand because the requirement is initialised without an objective, and it is this
    // quest that the tree's objective is compared with.
    requirement.quest = &ours;
    requirement.Initialise();
    auto& tree = Spawn<Kestrune::BT::BehaviourTree>(
        "{components: [ObjectiveData: {Objective: Quests/Other}, BehaviourTree], children: [{RootNode: }]}");
    Step();
    tree.Tick();
    requirement.UpdateElement(tree);
    EXPECT_EQ(requirement.Progress(), 0);
    // The tree is not ticked again. That the same tree now counts shows that the 0 before was due
    // to the objective's quest and not to an unfinished tree.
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
    // Counts state events over the whole test, starting before the first step, so the later totals
    // include whatever the setup raises.
    int changes = 0;
    objective.OnStateChanged.Add(this, [&](InteractionState*) { ++changes; });
    Step();
    const auto crate = [&] { return Require(objective.GetTransform().Find("crate")).GetGameObject().ActiveSelf(); };
    Destructable& keep = Require(Require(objective.GetTransform().Find("keep")).GetComponent<Destructable>());
    // After one step, and before the objective is initialised, the listed object is already hidden
    // and the key target cannot be harmed.
    EXPECT_FALSE(crate());
    EXPECT_TRUE(keep.Invulnerable());
    EXPECT_EQ(objective.CurrentState()->Name(), "inactive");

    objective.Initialise();
    EXPECT_TRUE(crate());
    EXPECT_FALSE(keep.Invulnerable());
    EXPECT_TRUE(Contains(objective.Destructables(), &keep));
    objective.PreBattle();
    objective.PreBattle();
    // One event in all up to this point: the second `PreBattle` finds the state already set and
    // raises nothing.
    EXPECT_EQ(changes, 1);
    objective.EndOfBattle();
    EXPECT_EQ(objective.CurrentState()->Name(), "postbattle");

    objective.EndObjective();
    objective.Reset();
    EXPECT_FALSE(crate());
    EXPECT_TRUE(keep.Invulnerable());
    EXPECT_EQ(objective.CurrentState()->Name(), "inactive");
    // The state has since gone to "postbattle" and back to "inactive", yet just one more event was
    // raised. Listeners therefore cannot count on an event for every change of `CurrentState`.
    EXPECT_EQ(changes, 2);
}

TEST_F(ObjectiveTest, FlagsGoToTheNearestGroupMemberOnTheSeaAndTiesToTheFirstFlag) {
    // Seen from above, high and level are both 5 from the near target, though high is 90 up and
    // would lose if height counted. For the far target spare is 50 away and level 105. Two targets
    // take two flags, so level stays up throughout.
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
    // The group has to know its members before the objective is initialised, since that is when
    // the flags are given out.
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
    // Gives the ship a health of 200, the figure that the limit on the award is worked out from.
    ship.SetProperties(std::make_shared<ShipProperties>(*stats));
    ShipManager::Instance().SetPlayerShip(&ship);

    auto& objective = Spawn<ObjectiveData>(R"(
        name: objective
        components: [ObjectiveData]
        children: [{name: chest, components: [PropertyValueManager, Destructable]}]
    )");
    auto& chest = Require(objective.GetTransform().Find("chest")->GetComponent<Destructable>());
    // One property is the chest's own health and two are awards. The plain health entry must not
    // turn up among the awards later on.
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
    objective.OnEnemyHit.Add(this, [&](IDestructable&, float damage) { hits.push_back(damage); });
    objective.OnAward.Add(
        this, [&](IDestructable&, const Kestrune::PropertyValue& award) { awards.push_back(award.ToString()); });
    // Taken before the chest is hit, because the award is measured as a rise in the ship's
    // `TotalHealth`.
    const float before = Require(ship.GetDestructable()).TotalHealth();
    chest.ApplyDamage(15, nullptr);
    EXPECT_FLOAT_EQ(objective.EnemyHealth(), 25);
    // The first hit left 25 of 40, so this one takes exactly the rest and destroys the chest. The
    // awards arrive in the order in which they were added to the set.
    chest.ApplyDamage(25, nullptr);
    EXPECT_EQ(hits, (std::vector<float>{15, 25}));
    EXPECT_EQ(awards, (std::vector<std::string>{"award_health", "award_ammo"}));
    // The award's figure is 80, yet the total rises by 100, half of the ship's 200: the result is
    // set by the limit and not by the award.
    EXPECT_FLOAT_EQ(Require(ship.GetDestructable()).TotalHealth() - before, 100);
    objective.EndObjective();
    // The objective has ended, so the hit on the restored chest is no longer passed on and the
    // list stays at two.
    chest.Reset();
    chest.ApplyDamage(5, nullptr);
    EXPECT_EQ(CountOf(hits), 2);
}

TEST_F(ObjectiveTest, BonusesArePercentagesAndTheTimeCountsDownFromTheDuration) {
    // Most pairs are read as first over second, in percent: 5 of 4 gives 125, and 3 over 0 gives 0
    // instead of a division by zero. The fractions are chosen for their halves: 12.5 becomes 12
    // and 37.5 becomes 38, so halves go to the even number. The two pillage pairs are not
    // percentages; their bonus is the first figure, 40 and 2.
    Statistics stats;
    stats.Shots = {5, 4};
    stats.Thrown = {3, 0};
    stats.Damage = {1, 8};
    stats.Destruction = {3, 8};
    stats.SecondaryPiliged = {40, 60};
    stats.PrimaryPiliged = {2, 2};
    struct Case {
        const char* quest;
        int time;
    };
    // No elapsed time is set in the statistics, so the whole duration is left. 120 is cut to 100,
    // 45 stays as it is, and a duration of 0 gives 90.
    for (const Case& c :
         {Case{"{asset: ObjectiveQuest, Duration: 120}", 100}, Case{"{asset: ObjectiveQuest, Duration: 0}", 90},
          Case{"{asset: ObjectiveQuest, Duration: 45}", 45}}) {
        SCOPED_TRACE(c.quest);
        auto& objective = Spawn<ObjectiveData>("components: [ObjectiveData]");
        // The expected time doubles as part of the path, which keeps the three quests apart as
        // Timed100, Timed90 and Timed45.
        objective.Objective = &Load<ObjectiveQuest>(Format("Quests/Timed{0}", c.time), c.quest);
        const BonusData bonus = objective.CalculateBonuses(stats);
        EXPECT_EQ(bonus.Shots, 125);
        EXPECT_EQ(bonus.Throws, 0);
        EXPECT_EQ(bonus.Damage, 12);
        EXPECT_EQ(bonus.Destruction, 38);
        EXPECT_EQ(bonus.PiligedSecondary, 40);
        EXPECT_EQ(bonus.PiligedPrimary, 2);
        EXPECT_EQ(bonus.Time, c.time);
    }
    auto& bare = Spawn<ObjectiveData>("components: [ObjectiveData]");
    // An objective without a quest has no duration to count down from and gets no time bonus.
    EXPECT_EQ(bare.CalculateBonuses(stats).Time, 0);
}

TEST_F(ObjectiveTest, ANewPlayerPathReplacesTheOldOneAndDeletingItForgetsIt) {
    auto& objective = Spawn<ObjectiveData>("{name: objective, components: [ObjectiveData]}");
    objective.CreatePlayerPath();
    // Kept as a bare pointer just to compare addresses; the object behind it is replaced in the
    // next line and must not be used through it.
    FollowScript* first = objective.PlayerPath;
    objective.CreatePlayerPath();
    // The old path's object is looked for only after a step, and by then the new one is the single
    // child left.
    Step();
    ASSERT_TRUE(objective.PlayerPath);
    EXPECT_NE(objective.PlayerPath.Get(), first);
    EXPECT_EQ(objective.PlayerPath->GetGameObject().Name(), "player_path");
    EXPECT_EQ(objective.PlayerPath->GetTransform().Parent(), &objective.GetTransform());
    EXPECT_TRUE(objective.PlayerPath->Path());
    EXPECT_EQ(objective.GetTransform().ChildCount(), 1);
    objective.DeletePlayerPath();
    Step();
    EXPECT_FALSE(objective.PlayerPath);
    EXPECT_EQ(objective.GetTransform().ChildCount(), 0);
}

TEST_F(ObjectiveTest, AShipSlotWithoutARouteIsToldOfAndBringsNoShip) {
    // The two ship slots use the same captain, so the only difference between them is that the
    // objective has one route to offer.
    AddContent("Data/TestCaptain", "asset: Captain\nship: Data/ItemData/Items/Ships/hawk_t1");
    Level(0);
    auto& objective = Spawn<ObjectiveData>(R"(
        name: objective
        components: [ObjectiveData: {EnemyPaths: [./route]}]
        children:
          - name: route
            components:
              - WeighPointFollow: {m_mode: Loop, m_locomotionSettings: {m_defaultSpeed: 5}}
              - WeighPointGroup: {m_type: ClosedPath, m_pathPoints: [[0, 0, 100], [200, 0, 100], [100, 0, 250]]}
    )");
    auto& game = Spawn<TheGame>("components: [TheGame]");
    // The requirement is given no objective directly; it has to come by the routes through the
    // game's current one, so the list and the index are set before it is initialised.
    game.SetObjectives({&objective});
    game.SetObjectiveIndex(0);
    Step();
    ObjectiveQuest& quest =
        Quest("RequirementDestroyShips: {m_enemyShipCaptains: [Data/TestCaptain, Data/TestCaptain]}");
    auto& ships = Require(Cast<RequirementDestroyShips>(quest.Requirements.front()));
    ships.Initialise();
    // The slot without a route stays in the list as an empty entry, so positions still match the
    // captains'. Code that walks `EnemyShips` must expect empty entries, whereas `Destructables`
    // leaves them out.
    ASSERT_EQ(CountOf(ships.EnemyShips()), 2);
    EXPECT_TRUE(ships.EnemyShips()[0]);
    EXPECT_FALSE(ships.EnemyShips()[1]) << "the second slot has no route";
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("ship 1 has no route")));
    EXPECT_EQ(CountOf(ships.Destructables()), 1);
    const auto enemies = ShipManager::Instance().EnemyShips();
    // The fleet's list may itself be absent, which is counted as no enemies.
    EXPECT_EQ(enemies ? CountOf(*enemies) : 0, 1) << "only the ship with a route joins the fleet's enemies";
}

}  // namespace
