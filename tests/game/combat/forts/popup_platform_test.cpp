/*
 * Steps pop-up platforms and group controllers through time and checks their states, events and
 * animated height. A platform is tested with an animator whose clips move a child deck, and its
 * events go into one list so that their order and number can be compared. The group controller is
 * tested with stub members instead: their flags decide whether they are available and accept a
 * turn, and the test itself reports their completion. Many waits stop just short of a time limit
 * and then step just past it, so changing a duration means changing the steps around it.
 */
#include "game/combat/forts/popup_platform.h"

#include "engine/animation/animator.h"
#include "engine/reflection/reflect.h"
#include "game/combat/destructable.h"
#include "game/combat/forts/group_controller.h"
#include "tests/support/world_test.h"

namespace {

/// A member that takes turns as it is told, counting them.
class TurnTaker final : public Component, public IGroupItem {
public:
    // Returns the public handler itself, so a test can report completion for the member by calling
    // it.
    GroupItemCompleteEventHandler& OnComplete() override { return complete; }
    bool Available() const override { return available; }
    // Switches on even when it refuses; accepts changes only the answer. That lets a test see
    // whether the controller afterwards calls Deactivate on a member that said no.
    bool Activate() override {
        ++activations;
        on = true;
        return accepts;
    }
    bool Deactivate() override {
        on = false;
        return true;
    }

    GroupItemCompleteEventHandler complete;
    bool available = true;
    bool accepts = true;
    bool on = false;
    int activations = 0;

private:
    REFLECTED(TurnTaker);
};
REFLECT(TurnTaker, Component) {}

// The tracks name the child deck, so the platform's own transform stays where it is. The low clips
// stop at -2 instead of 0, and each rise or sink takes one second.
constexpr std::string_view Rise = R"(
    asset: AnimatorController
    states:
      down: {tag: reset, clip: {length: 0.2, tracks: {deck:position.y: -8}}}
      rise: {tag: open, clip: {length: 1, tracks: {deck:position.y: [[0, -8], [1, 0]]}}}
      rise_low: {tag: open, clip: {length: 1, tracks: {deck:position.y: [[0, -8], [1, -2]]}}}
      sink: {tag: closed, clip: {length: 1, tracks: {deck:position.y: [[0, 0], [1, -8]]}}}
      sink_low: {tag: closed, clip: {length: 1, tracks: {deck:position.y: [[0, -2], [1, -8]]}}}
    transitions:
      - {to: down, trigger: reset}
      - {to: rise, trigger: open}
      - {to: rise_low, trigger: open_low}
      - {to: sink, trigger: close}
      - {to: sink_low, trigger: close_low}
)";

class PopupPlatformTest : public WorldTest {
protected:
    PopupPlatformTest() {
        MountGameContent();
        AddContent("Test/Rise", Rise);
    }

    // The counter gives each platform its own name within a test. Extra fields land on a line of
    // their own in the component's mapping, so they are written as "key: value".
    PopupPlatform& Platform(std::string_view fields = "") {
        auto& platform = Spawn<PopupPlatform>(Format(R"(
            name: platform{0}
            components:
              - Animator: {{controller: Test/Rise}}
              - Destructable
              - PopupPlatform:
                  m_openState: States/open
                  m_closeState: States/closed
                  m_activeState: States/active
                  m_inactiveState: States/inactive
                  m_destroyedState: States/destroyed
                  m_destructable: .
                  {1}
            children: [{{name: deck}}]
        )",
                                                     ++platforms, fields));
        Step();
        // Attached after the first frame, so nothing raised during start-up is recorded. All
        // platforms of a test write to the same list.
        platform.OnOpen.Add(this, [this](PopupPlatform&) { heard.push_back("open"); });
        platform.OnClosed.Add(this, [this](PopupPlatform&) { heard.push_back("closed"); });
        platform.OnComplete().Add(this, [this](IGroupItem&) { heard.push_back("complete"); });
        return platform;
    }
    static std::string State(const PopupPlatform& platform) { return Require(platform.CurrentState()).Name(); }
    // Relies on the deck being the first child.
    static float Deck(const PopupPlatform& platform) { return platform.GetTransform().Child(0).LocalPosition().y; }
    static std::string_view Clip(const PopupPlatform& platform) {
        return Require(platform.GetComponent<Animator>()).CurrentState().name;
    }

    int platforms = 0;
    std::vector<std::string> heard;
};

TEST_F(PopupPlatformTest, APlatformRisesStaysUpSinksAndOpensOnlyFromDown) {
    PopupPlatform& platform = Platform();
    EXPECT_EQ(State(platform), "inactive");
    EXPECT_TRUE(platform.Available());
    EXPECT_TRUE(platform.Activate());
    EXPECT_EQ(State(platform), "open");
    // Tries at 0, 0.5 and 1 second and ends at 1.5, when the one-second rise is over.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(platform.Open()) << "rising";
        StepSeconds(0.5f);
    }
    // No "complete" yet: reaching the top does not end the platform's turn, only coming down does.
    EXPECT_EQ(heard, std::vector<std::string>{"open"});
    EXPECT_EQ(State(platform), "active");
    EXPECT_NEAR(Deck(platform), 0, 1e-3f);
    StepSeconds(5);
    EXPECT_EQ(State(platform), "active") << "stays up without auto mode";
    EXPECT_FALSE(platform.Open());

    EXPECT_TRUE(platform.Deactivate());
    EXPECT_EQ(State(platform), "closed");
    EXPECT_FALSE(platform.Open()) << "sinking";
    EXPECT_TRUE(StepUntil([&] { return State(platform) == "inactive"; }, 2));
    EXPECT_EQ(heard, (std::vector<std::string>{"open", "closed", "complete"}));
    EXPECT_NEAR(Deck(platform), -8, 1e-3f);
    EXPECT_TRUE(platform.Open());
}

TEST_F(PopupPlatformTest, ClosingADownPlatformWaitsForItsResetPoseAndLowModeUsesTheLowTriggers) {
    PopupPlatform& platform = Platform();
    // Lets the down clip of 0.2 seconds finish first.
    StepSeconds(0.5f);
    EXPECT_TRUE(platform.Close());
    EXPECT_EQ(State(platform), "closed");
    EXPECT_EQ(Clip(platform), "down") << "nothing to sink";
    Step();
    // With no sink clip to play, closing takes a single frame, yet both events are still raised,
    // in the usual order.
    EXPECT_EQ(State(platform), "inactive");
    EXPECT_EQ(heard, (std::vector<std::string>{"closed", "complete"}));

    PopupPlatform& low = Platform("m_lowMode: true");
    low.Open();
    Step(2);
    EXPECT_EQ(Clip(low), "rise_low");
    // Past the one-second rise, so the platform is closed from its raised state.
    StepSeconds(1.2f);
    low.Close();
    Step(2);
    EXPECT_EQ(Clip(low), "sink_low");
}

TEST_F(PopupPlatformTest, InAutoModeItCyclesByItself) {
    PopupPlatform& platform = Platform("m_autoMode: true");
    StepSeconds(1.9f);
    EXPECT_EQ(State(platform), "inactive");
    StepSeconds(0.2f);
    EXPECT_EQ(State(platform), "open");
    // Waiting for the change itself, not for a fixed second, starts the next count at the moment
    // of arrival: 1.9 seconds later it still holds, at 2.1 it has moved on.
    ASSERT_TRUE(StepUntil([&] { return State(platform) == "active"; }, 1.2f));
    StepSeconds(1.9f);
    EXPECT_EQ(State(platform), "active");
    StepSeconds(0.2f);
    EXPECT_EQ(State(platform), "closed");
    ASSERT_TRUE(StepUntil([&] { return State(platform) == "inactive"; }, 1.2f));
    StepSeconds(1.9f);
    EXPECT_EQ(State(platform), "inactive");
    StepSeconds(0.2f);
    EXPECT_EQ(State(platform), "open");
}

TEST_F(PopupPlatformTest, ADestroyedPlatformSinksTellsItsGroupAndComesBackWithItsDestructible) {
    PopupPlatform& platform = Platform();
    auto& destructable = Require(platform.GetComponent<Destructable>());
    platform.Open();
    StepSeconds(1.2f);
    // Drops the "open" of the rise, so that the list holds only what the destruction causes.
    heard.clear();
    destructable.TestDestruct();
    EXPECT_EQ(State(platform), "destroyed");
    // Told at once, before the deck has moved, so a group need not wait for the wreck to sink.
    EXPECT_EQ(heard, std::vector<std::string>{"complete"});
    StepSeconds(1.2f);
    EXPECT_NEAR(Deck(platform), -8, 1e-3f) << "it has sunk";
    EXPECT_EQ(heard, std::vector<std::string>{"complete"}) << "no OnClosed until it is closed";
    // The deck is down by now, but a destroyed platform still refuses to open.
    EXPECT_FALSE(platform.Open());

    // Only the destructible is reset; the platform has to follow it by itself, without a frame in
    // between.
    destructable.Reset();
    EXPECT_EQ(State(platform), "inactive");
    EXPECT_EQ(heard, std::vector<std::string>{"complete"}) << "a reset tells nobody";
    EXPECT_TRUE(platform.Open());
}

class GroupControllerTest : public WorldTest {
protected:
    GroupControllerTest() { MountGameContent(); }

    // Adds a collider-only object as the last group item, which is no group member and must never
    // take a turn. New members are appended to the list, so a test that builds a second group
    // clears it first. The group number keeps names apart: the first member of the second group is
    // g2m0.
    GroupController& Group(int members, std::string_view fields) {
        std::string children, items;
        ++groups;
        for (int i = 0; i < members; ++i) {
            children += Format("{{name: g{1}m{0}, components: [TurnTaker]}}, ", i, groups);
            items += Format("{0}$g{2}m{1}", i ? ", " : "", i, groups);
        }
        auto& group = Spawn<GroupController>(Format(R"(
            children: [{0}{{name: plain{3}, components: [BoxCollider]}}]
            components: [GroupController: {{m_groupItems: [{1}, $plain{3}], {2}}}]
        )",
                                                    children, items, fields, groups));
        for (int i = 0; i < members; ++i) {
            // The parameter hides the field of the same name, hence the explicit this.
            this->members.push_back(
                &Require(Require(FindObjectNamed(Format("g{1}m{0}", i, groups))).GetComponent<TurnTaker>()));
        }
        return group;
    }
    // Returns the first member that is on, or -1; it would not reveal a second one.
    int On() const {
        for (int i = 0; i < CountOf(members); ++i) {
            if (members[i]->on) return i;
        }
        return -1;
    }

    std::vector<TurnTaker*> members;
    int groups = 0;
};

TEST_F(GroupControllerTest, TurnsTimeOutPauseAndGoToAnAvailableMember) {
    GroupController& group = Group(3, "m_delay: 1, m_activeDuration: 4");
    // Set before the first step, because the controller makes its choice as soon as frames run.
    members[2]->available = false;
    Step(2);
    const int first = On();
    // Either available member may be chosen, so the test follows whichever it was.
    ASSERT_TRUE(first == 0 || first == 1);
    StepSeconds(3.9f);
    EXPECT_EQ(On(), first);
    // 3.9 + 0.2 seconds passes the active duration of 4; the same pattern then brackets the pause
    // of 1.
    StepSeconds(0.2f);
    EXPECT_EQ(On(), -1) << "timed out";
    EXPECT_EQ(group.ActiveItem(), nullptr);
    StepSeconds(0.9f);
    EXPECT_EQ(On(), -1) << "pausing";
    StepSeconds(0.2f);
    EXPECT_NE(On(), -1);
    EXPECT_NE(On(), 2);
}

TEST_F(GroupControllerTest, AMemberThatCompletesIsNotChosenNextUnlessRepeatsAreAllowedOrItIsAlone) {
    for (bool repeats : {false, true}) {
        SCOPED_TRACE(repeats);
        // Forgets only the pointers. The group of the first round stays in the world, and its
        // members no longer count in On().
        members.clear();
        Group(2, Format("m_delay: 0, m_allowRepeats: {0}", repeats));
        Step(2);
        int repeated = 0;
        for (int turn = 0; turn < 40; ++turn) {
            const int on = On();
            ASSERT_NE(on, -1);
            // Switched off by hand, since On() would otherwise keep finding this member after the
            // turn has moved on.
            members[on]->on = false;
            members[on]->complete(*members[on]);
            members[on]->complete(*members[on]);  // a second report is not of the member on turn
            Step();
            ASSERT_NE(On(), -1) << "with no pause, chosen on the next frame";
            if (On() == on) ++repeated;
        }
        if (repeats) {
            // If both members are equally likely, about 20 of the 40 turns repeat, so more than 5
            // leaves ample room for chance.
            EXPECT_GT(repeated, 5);
        } else {
            EXPECT_EQ(repeated, 0);
        }
    }
    // Alone and available, the last one goes again.
    members.clear();
    Group(1, "m_delay: 0");
    Step(2);
    members[0]->complete(*members[0]);
    members[0]->on = false;
    Step(2);
    EXPECT_EQ(On(), 0);
    // Repeats are not allowed here, but with nobody else to choose the member gets its second
    // turn.
    EXPECT_EQ(members[0]->activations, 2);
}

TEST_F(GroupControllerTest, AMemberThatRefusesItsTurnIsDeactivatedOnTheNextFrame) {
    GroupController& group = Group(1, "m_delay: 0");
    members[0]->accepts = false;
    Step();
    EXPECT_EQ(members[0]->activations, 1);
    // The refusal is not acted on at once: the member remains the active item until the next
    // frame.
    EXPECT_NE(group.ActiveItem(), nullptr);
    Step();
    EXPECT_FALSE(members[0]->on);
    EXPECT_EQ(group.ActiveItem(), nullptr);
}

}  // namespace
