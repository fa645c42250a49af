/*
 * Damages and destroys members of a group and checks the order of what the group reports. State
 * names and destroyed counts go into one list, so a test compares the whole sequence at once.
 * Members are looked up by the names m0, m1 and so on, so a test should hold one group.
 */
#include "game/combat/damage/destructable_group.h"

#include "game/combat/destructable.h"
#include "tests/support/world_test.h"

namespace {

class DestructableGroupTest : public WorldTest {
protected:
    DestructableGroupTest() { MountGameContent(); }

    DestructableGroup& Group(int members, int minimum) {
        std::string children;
        for (int i = 0; i < members; ++i) children += Format("{{name: m{0}, components: [Destructable]}}, ", i);
        auto& group = Spawn<DestructableGroup>(Format(R"(
            components:
              - DestructableGroup:
                  m_currentState: States/inactive
                  m_inactiveState: States/inactive
                  m_damagedState: States/damaged
                  m_destroyedState: States/destroyed
                  m_completeState: States/complete
                  m_minCountForDestroyed: {0}
            children: [{1}]
        )",
                                                      minimum, children));
        // Members are gathered before any is hit. The listeners come after the step, so nothing
        // raised during set-up is heard.
        group.FindChildDestructables();
        Step();
        group.OnStateChanged.Add(this, [this](InteractionState* state) { heard.push_back(state->Name()); });
        group.OnNumDestroyedChanged.Add(this, [this](int count) { heard.push_back(Format("{0}", count)); });
        return group;
    }
    static Destructable& Member(int i) {
        return Require(Require(FindObjectNamed(Format("m{0}", i))).GetComponent<Destructable>());
    }

    std::vector<std::string> heard;
};

TEST_F(DestructableGroupTest, AGroupIsDamagedThenDestroyedThenCompleteAndStartsAgainAfterAReset) {
    DestructableGroup& group = Group(3, 2);
    Member(0).ApplyDamage(1, nullptr);
    Member(0).ApplyDamage(1, nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"damaged"});
    // Destroying the same member twice counts once. Member 1 brings the count to 2, the minimum
    // asked for, hence destroyed; member 2 makes it all 3, hence complete.
    Member(0).TestDestruct();
    Member(0).TestDestruct();
    Member(1).TestDestruct();
    Member(2).TestDestruct();
    EXPECT_EQ(heard, (std::vector<std::string>{"damaged", "1", "2", "destroyed", "3", "complete"}));

    heard.clear();
    group.Reset();
    for (int i = 0; i < 3; ++i) Member(i).Reset();
    EXPECT_EQ(group.CurrentState()->Name(), "inactive");
    EXPECT_EQ(group.NumDestroyed(), 0);
    EXPECT_TRUE(heard.empty());
    // An untouched member's destruction still reports damaged before the count.
    Member(2).TestDestruct();
    EXPECT_EQ(heard, (std::vector<std::string>{"damaged", "1"}));
}

TEST_F(DestructableGroupTest, ASingleMemberDestroysAndCompletesAtOnce) {
    // One is both the minimum and the whole group, so a single destruction passes through both
    // states in order.
    Group(1, 1);
    Member(0).TestDestruct();
    EXPECT_EQ(heard, (std::vector<std::string>{"damaged", "1", "destroyed", "complete"}));
}

}  // namespace
