/*
 * Drives the quest system through a real world with authored quest content and compares what each
 * frame brought about with an expected string. Small test elements stand in for game data: one
 * requirement counts updates, one reward counts payouts, and a provider component announces new
 * data. The fixture loads the quests, registers the provider and logs activations and completions,
 * while the tests step frames or call the manager directly. Polled quests move only after the
 * manager's Initialise, so tests can first prepare states. The last test runs the content check
 * over faulty quests instead.
 */
#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/base_quest.h"
#include "framework/scripting/quests/basic_elements.h"
#include "framework/scripting/quests/button_reward.h"
#include "framework/scripting/quests/quest_manager.h"
#include "tests/support/allocations.h"
#include "tests/support/world_test.h"

using testing::HasSubstr;

namespace {

// Supplies no data of its own. Marking it as updated is what makes the manager pass an update to
// the requirements registered for it.
struct Lookout final : Component, IElementDataProvider {
    REFLECTED(Lookout);
};
REFLECT(Lookout, Component) {}

/// Done after two updates.
struct TwoSightings final : QuestRequirement {
    // Starting a quest over relies on this reset: without it, a forced activation would keep the
    // old count.
    void Initialise() override { seen = 0; }
    void UpdateElement(IElementDataProvider&) override { ++seen; }
    // Moves in halves, so one update gives 0.5 and the second gives 1, which meets the
    // requirement.
    float Progress() const override { return static_cast<float>(seen) / 2; }

    int seen = 0;
    REFLECTED(TwoSightings);
};
REFLECT(TwoSightings, QuestRequirement) {}

struct Tot final : QuestReward {
    // Counts instead of setting a flag, so that a reward paid twice shows as 2.
    void ApplyReward() override { ++poured; }

    int poured = 0;
    REFLECTED(Tot);
};
REFLECT(Tot, QuestReward) {}

class QuestTest : public WorldTest {
protected:
    /// Each line is an entry of one file of quests, "Q".
    void Author(std::string_view entries) {
        AddContent("Q", Format("{{asset: Quest, entries: {{{0}}}}}", entries));
        manager = &Spawn<QuestManager>("QuestManager: {m_questPaths: [Q]}");
        lookout = &GameObject::Create("lookout").AddComponent<Lookout>();
        // The type arguments name the requirement types this provider feeds; the tests' sightings
        // reach both of them through the one component.
        manager->RegisterElementDataProvider<TwoSightings, RequirementTriggerAwardsProcessed>(*lookout);
        manager->OnQuestActivated.Add(this, [this](Quest& quest) { m_events += '+' + quest.Name(); });
        manager->OnQuestCompleted.Add(this, [this](Quest& quest) { m_events += '=' + quest.Name(); });
    }
    // Gives the same quest object that the manager works on, so a test can set a state or read
    // progress on it directly.
    static Quest& Get(std::string_view name) { return Require(Resources::Load<Quest>(Format("Q/{0}", name))); }
    static int Poured(const Ref<QuestReward>& reward) { return Cast<Tot>(reward)->poured; }

    /// What happened in each of some frames: "+" for activated and "=" for completed, with "." after each frame.
    std::string Polls(int count, bool sighting = false) {
        for (int i = 0; i < count; ++i) {
            // Marked anew before every step, so each frame brings one fresh update rather than one
            // for the whole run.
            if (sighting) lookout->SetHasUpdated(true);
            Step();
            m_events += '.';
        }
        // Empties the log for the next call. Events raised by direct manager calls between two
        // polls therefore appear before the first dot of the next result.
        return std::exchange(m_events, {});
    }

    Ref<QuestManager> manager;
    Ref<Lookout> lookout;

private:
    std::string m_events;
};

TEST_F(QuestTest, AChainAdvancesOneStepAPollAndOnlyWhereDataChanged) {
    Author(R"(a: {Triggers: [TriggerAlways: {}], Requirements: [TwoSightings: {}], Rewards: [null, Tot: {}]},
              b: {Dependancies: [Q/a], Requirements: [RequirementQuestDependancies: {}]},
              c: {Dependancies: [Q/b]},
              d: {Dependancies: [{Quest: Q/a, State: Active}],
                  Requirements: [RequirementQuestDependancies: {Dependacies: [Q/a, Q/b]}]},
              e: {Dependancies: [Q/b], Triggers: [TriggerOnQuestsActive: {Quests: [Q/e]}]})");
    // Even a, whose trigger always holds, stays inactive until the manager is initialised.
    EXPECT_EQ(Polls(2), "..");
    manager->Initialise();
    // d needs a to be active, so it follows one frame later; b needs a complete and keeps waiting.
    EXPECT_EQ(Polls(4), "+a.+d...");
    EXPECT_EQ(Polls(2, true), ".=a.");
    // One of d's two listed quests, a, is complete and b is not, which gives 1/2.
    EXPECT_EQ(Get("d").Progress(), 0.5f);
    // c has no requirements and polling does not complete it. e never starts, because its trigger
    // waits for e itself to be active.
    EXPECT_EQ(Polls(5), "+b.=b+c.=d...");
    EXPECT_EQ(Poured(Get("a").Rewards[1]), 1);
    EXPECT_EQ(CountAllocations([&] { manager->Poll(); }), 0u);
}

TEST_F(QuestTest, RestoredStatesAreFiledWithoutPayingAgain) {
    Author(
        R"(a: {Rewards: [Tot: {}]}, b: {Dependancies: [Q/a], TriggerRewards: [Tot: {}], Requirements: [TwoSightings: {}]},
              c: {Dependancies: [Q/b], Requirements: [TwoSightings: {}]}, d: {Dependancies: [Q/c]})");
    // The states are set from within the manager's initialisation, as a loaded save would do, so
    // the quests are already complete or active at the first poll.
    manager->OnManagerInitialisation.Add(this, [](QuestManager&) {
        Get("a").SetState(QuestState::Complete);
        Get("b").SetState(QuestState::Active);
    });
    manager->Initialise();
    // No "+a" or "+b" appears: restored quests are not activated again. b completes on its second
    // update, and c follows in the next frame.
    EXPECT_EQ(Polls(3, true), ".=b.+c.");
    EXPECT_EQ(Poured(Get("a").Rewards[0]) + Poured(Get("b").TriggerRewards[0]), 0);

    Get("c").SetState(QuestState::Complete);
    // Passes the state c had before the line above. d then opens in the next poll without a "=c",
    // as loading is not completing.
    manager->QuestLoaded(Get("c"), QuestState::Active);
    EXPECT_EQ(Polls(2, true), "+d..");
    // Progress comes from the requirement, not from the state: c is complete, yet its count never
    // moved.
    EXPECT_EQ(Get("c").Progress(), 0);
}

TEST_F(QuestTest, ActivatingAgainNeedsForceAndStartsTheProgressOver) {
    Author("a: {TriggerRewards: [Tot: {}], Requirements: [TwoSightings: {}]}");
    manager->Initialise();
    // The frame that activates a does not count its sighting, so after two frames one is counted
    // and progress is 0.5.
    EXPECT_EQ(Polls(2, true), "+a..");
    manager->ActivateQuest(Get("a"));
    EXPECT_EQ(Get("a").Progress(), 0.5f);
    manager->ActivateQuest(Get("a"), true);
    // The "+a" comes from the forced call itself. Had the count been kept at 1, this sighting
    // would have completed the quest.
    EXPECT_EQ(Polls(1, true), "+a.");
    EXPECT_EQ(Poured(Get("a").TriggerRewards[0]), 2);

    int saves = 0;
    manager->OnSaveRequest.Add(this, [&](Quest&) { ++saves; });
    manager->DeactivateQuest(Get("a"));
    // Without triggers or dependencies, a starts again at the next poll. Only one save request is
    // raised over both steps.
    EXPECT_EQ(Polls(1, true), "+a.");
    EXPECT_EQ(saves, 1);

    // With the provider gone, marking it as updated no longer reaches the requirement, so a stays
    // active.
    manager->UnRegisterElementDataProvider(*lookout);
    EXPECT_EQ(Polls(3, true), "...");
}

TEST_F(QuestTest, AnAwardQuestKeepsItsFlagsAndCountsAnEmptyRewardAsShown) {
    Author(
        "a: {asset: AwardQuest, TriggerRewards: [Tot: {}, null, Tot: {}], Requirements: "
        "[RequirementTriggerAwardsProcessed: {}]}");
    auto& award = Require(Cast<AwardQuest>(&Get("a")));
    manager->Initialise();
    award.TriggerRewards[2]->SetProcessed(true);
    // One bit per trigger reward: the empty entry at index 1 counts as processed and gives 2,
    // index 2 gives 4, together 6.
    EXPECT_EQ(award.Save(), R"({"processed":6})");
    EXPECT_EQ(Polls(2, true), "+a..");

    // The second text breaks off after a 5, which would mark rewards 0 and 2; neither flag may be
    // taken from it, and flags set earlier are cleared.
    for (const char* unreadable : {"[oops", R"({"processed":5,)"}) {
        award.Load(unreadable);
        EXPECT_EQ(TakeWarnings().size(), 1u) << unreadable;
        EXPECT_FALSE(award.TriggerRewards[0]->Processed() || award.TriggerRewards[2]->Processed()) << unreadable;
    }
    // In two's complement, -3 has every bit set except bit 1. That bit belongs to the empty entry,
    // which counts as shown anyway, so the quest completes.
    award.Load(R"({"processed":-3})");
    EXPECT_EQ(Polls(1, true), "=a.");
}

TEST_F(QuestTest, ElementsReadTheLiveStatesOfOtherQuests) {
    AddContent("Ids", "{asset: Identifier, entries: {tavern: }}");
    Author(R"(done: {Requirements: [TwoSightings: {}]}, idle: {},
              active: {TriggerRewards: [ButtonReward: {m_rewardType: Unlock, m_buttonIdentifiers: [Ids/tavern]}],
                       Rewards: [ButtonReward: {m_buttonIdentifiers: [Ids/tavern]}]},
              onActive: {Triggers: [TriggerOnQuestsActive: {Quests: [Q/done, Q/active]}]},
              onCompleted: {Triggers: [TriggerOnQuestsCompleted: {Quests: [Q/done, Q/idle]}]})");
    // Asks the triggers directly; this test never polls, so states change only through the manager
    // calls below.
    const auto holds = [](std::string_view name) { return Get(name).CanActivate(); };
    Identifier* tavern = Resources::Load<Identifier>("Ids/tavern");
    EXPECT_FALSE(holds("onActive"));
    EXPECT_FALSE(holds("onCompleted"));

    ButtonHandler::LockButtons({tavern});
    manager->ActivateQuest(Get("active"));
    EXPECT_EQ(ButtonHandler::EvaluateState(tavern), ButtonState::Normal);
    EXPECT_FALSE(holds("onActive"));
    manager->CompleteQuest(Get("done"));
    // A completed quest also satisfies a trigger that asks for active ones.
    EXPECT_TRUE(holds("onActive"));
    manager->CompleteQuest(Get("active"));
    // The completion reward names no type and locks the button that the trigger reward had
    // unlocked.
    EXPECT_EQ(ButtonHandler::EvaluateState(tavern), ButtonState::Locked);
    EXPECT_TRUE(holds("onActive"));

    // Progress counts, not the state: a quest that is back to inactive with its requirements met still holds.
    EXPECT_FALSE(holds("onCompleted"));
    manager->DeactivateQuest(Get("done"));
    Cast<TwoSightings>(Get("done").Requirements[0])->seen = 2;
    // idle has no requirements, so it counts as met although it was never activated.
    EXPECT_TRUE(holds("onCompleted"));

    const std::pair<const char*, QuestState> names[] = {{"COMPLETE", QuestState::Complete},
                                                        {"Inactive", QuestState::Inactive},
                                                        {"active", QuestState::Active},
                                                        {"done", QuestState::Complete}};
    for (const auto& [name, state] : names) EXPECT_EQ(QuestDependancy(&Get("idle"), name).State, state) << name;
    EXPECT_FALSE(QuestDependancy(&Get("idle"), QuestState::Active).Valid());
    // A dependency without a quest holds, so an empty entry blocks nothing.
    EXPECT_TRUE(QuestDependancy(nullptr, QuestState::Active).Valid());
}

TEST_F(QuestTest, TheCheckFindsBadIdsCyclesSharedElementsAndQuestsThatAreNotListed) {
    AddContent("Core", "QuestManager: {m_questPaths: [Q]}");
    AddContent("Stray", "asset: Quest");
    AddContent("Rum", "asset: Tot");
    AddContent("Q", R"(
        asset: BaseQuest
        entries:
          a: {m_uniqueId: 0000000A, Dependancies: [Q/b], Rewards: [Rum]}
          b: {m_uniqueId: 0000000A, Dependancies: [{Quest: Q/a, State: Active}], Rewards: [Rum]}
          c: {m_uniqueId: abc, Dependancies: [{Quest: Q/c, State: Inactive}]}
    )");
    // The match is exact, so c's dependency on its own inactive state must not be reported as a
    // cycle, whereas a and b form one although b asks only for an active a.
    EXPECT_THAT(ContentCheck::Run(), testing::UnorderedElementsAre(
                                         HasSubstr("already belongs to a"), HasSubstr("Q.yaml:5: a saved quest needs"),
                                         HasSubstr("a -> b -> a"), HasSubstr("Rum already serves a"),
                                         HasSubstr("no QuestManager lists Stray")));
}

}  // namespace
