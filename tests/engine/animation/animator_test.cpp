/*
 * Drives a small controller in quarter-second steps and checks which state it is in and which pose
 * it writes. The fixture's clips move the object along straight lines, so a position tells exactly
 * how far a clip has run. Triggers, bools and floats set between steps choose the transitions, and
 * a TestPuppet on the same object receives the clip's event. The tests cover stored triggers,
 * fades, looping at a set speed, resets and paused time.
 */
#include "engine/animation/animator.h"

#include "tests/engine/animation/puppet.h"
#include "tests/support/world_test.h"

namespace {

class AnimatorTest : public WorldTest {
protected:
    AnimatorTest() {
        // A transition without from can be taken from any state, even the one it leads to. The one
        // from sink to down has no condition and is taken once the clip of sink has run out.
        AddContent("Lift", R"(
            asset: AnimatorController
            states:
              down: {tag: reset, clip: {tracks: {position.y: -1}}}
              rise:
                tag: open
                clip: {tracks: {position.y: [[0, 0], [1, 8]]}, events: [{time: 1, call: Cue, with: up}]}
              sink: {tag: closed, clip: {tracks: {position.y: [[0, 4], [1, 0]]}}}
              spin: {speedBy: speed, clip: {loop: true, tracks: {position.x: [[0, 0], [1, 1]]}}}
            transitions:
              - {to: rise, trigger: open}
              - {from: rise, to: sink, trigger: close, fade: 0.5}
              - {from: sink, to: down}
              - {to: spin, if: spinning}
              - {from: spin, to: down, unless: spinning}
        )");
        m_lift = &Spawn<Animator>("components: [TestPuppet, Animator: {controller: Lift}]");
    }

    // A quarter is exact in binary, which lets the tests compare floats with EXPECT_EQ.
    void Quarters(int count) { Step(count, 0.25f); }
    Vector3 Position() const { return m_lift->GetTransform().Position(); }
    std::string_view State() const { return m_lift->CurrentState().name; }

    Ref<Animator> m_lift;
};

TEST_F(AnimatorTest, ATriggerWaitsForItsTransitionAndIsUsedUp) {
    // Nothing leaves down on close, so the trigger stays set. It fires one step after open has led
    // to rise, and is then spent.
    m_lift->SetTrigger("close");
    Quarters(4);
    EXPECT_EQ(m_lift->CurrentState().tag, "reset");
    EXPECT_GE(m_lift->CurrentState().normalizedTime, 1);
    m_lift->SetTrigger("open");
    Quarters(1);
    EXPECT_EQ(State(), "rise");
    Quarters(1);
    EXPECT_EQ(State(), "sink");
    Quarters(4);
    EXPECT_EQ(State(), "down");

    m_lift->SetTrigger("open");
    // Two seconds in a clip of one second: rise stays, because close was used up, and its event
    // has come once, not twice.
    Quarters(8);
    EXPECT_EQ(m_lift->CurrentState().tag, "open");
    EXPECT_EQ(m_lift->CurrentState().normalizedTime, 2);
    EXPECT_EQ(m_lift->GetComponent<TestPuppet>()->cues.size(), 1u);
    m_lift->SetTrigger("open");
    Quarters(1);
    // The second open restarted rise, so a quarter of the way to 8 gives 2.
    EXPECT_EQ(Position().y, 2);
}

TEST_F(AnimatorTest, AFadeLeadsFromThePoseThatShowsIntoTheNewClip) {
    m_lift->SetTrigger("open");
    Quarters(4);
    m_lift->SetTrigger("close");
    Quarters(1);
    EXPECT_TRUE(m_lift->InTransition());
    // After a quarter second sink stands at 3 and the fade of 0.5 is half done, so the pose lies
    // midway between 3 and the 8 that showed before.
    EXPECT_EQ(Position().y, (8 + 3) / 2.0f);
    Quarters(1);
    EXPECT_FALSE(m_lift->InTransition());
    EXPECT_EQ(Position().y, 2);
}

TEST_F(AnimatorTest, ABoolHoldsAStateWithoutRestartingItAndAFloatSetsItsSpeed) {
    m_lift->SetBool("spinning", true);
    m_lift->SetFloat("speed", 0.5f);
    Quarters(10);
    // 2.5 seconds at half speed make 1.25 laps, which leaves x at 0.25. Restarting on each step
    // would hold it at 0.125. The y of -1 remains from down, as spin has no track for it.
    EXPECT_EQ(Position(), Vector3(0.25f, -1, 0));
    m_lift->SetBool("spinning", false);
    Quarters(1);
    EXPECT_EQ(State(), "down");
}

TEST_F(AnimatorTest, DisablingPausesItAndDeactivatingResetsIt) {
    m_lift->SetEnabled(false);
    m_lift->Play("rise", 0.5f);
    // Advancing by zero writes the pose of Play at once, even while disabled; the four steps after
    // it must not move it.
    m_lift->Advance(0);
    Quarters(4);
    EXPECT_EQ(Position().y, 4);
    m_lift->SetEnabled(true);
    Quarters(1);
    EXPECT_EQ(Position().y, 6);

    m_lift->SetTrigger("open");
    m_lift->GetComponent<TestPuppet>()->onCue = [&] { m_lift->GetGameObject().SetActive(false); };
    // Stops at 0.75, short of the event at 1, so onCue has not run yet.
    Quarters(3);
    m_lift->SetTrigger("close");
    m_lift->SetBool("spinning", true);
    m_lift->GetGameObject().SetActive(false);
    m_lift->GetGameObject().SetActive(true);
    // The trigger, the bool and the state must all be forgotten. A bool that survived would lead
    // to spin here.
    Quarters(1);
    EXPECT_EQ(State(), "down");

    m_lift->SetTrigger("open");
    // The event comes on the fourth step and switches the object off in the middle of the
    // animator's own update.
    Quarters(5);
    EXPECT_FALSE(m_lift->GetGameObject().ActiveSelf()) << "by its own event";
    EXPECT_EQ(State(), "down");
}

TEST_F(AnimatorTest, OnlyRealTimeRunsWhileTheGameIsPaused) {
    Time::SetScale(0);
    m_lift->SetTrigger("open");
    Quarters(2);
    // The trigger works even at scale 0: y is 0, where rise starts, and no longer the -1 of down.
    EXPECT_EQ(Position().y, 0);
    m_lift->SetRealTime(true);
    Quarters(2);
    EXPECT_EQ(Position().y, 4);
}

}  // namespace
