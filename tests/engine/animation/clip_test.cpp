/*
 * Checks what plays over time outside a controller: clips, eases, tweens and cutscenes, as well as
 * the content check that reports mistakes in clips and controllers. Most tests spawn objects from
 * text, step the world by fractions of a second and compare the members that were driven with
 * values worked out from the keys. A TestPuppet supplies fields to animate and records the events
 * it is sent. Several tests also look at what remains afterwards, when a player has finished, a
 * target is gone or a cutscene is stopped.
 */
#include "engine/animation/clip_player.h"
#include "engine/animation/cutscene.h"
#include "engine/animation/tween.h"
#include "engine/assets/content_check.h"
#include "tests/engine/animation/puppet.h"
#include "tests/support/world_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;
using ClipTest = WorldTest;

TEST_F(ClipTest, TracksDriveEveryKindOfMemberAndLetGoAtTheEnd) {
    auto& player = Spawn<ClipPlayer>(R"(
        position: [7, 0, 9]
        components:
          - TestPuppet
          - ClipPlayer:
              clip:
                tracks:
                  position.y: [[0, 0], [1, 4]]
                  TestPuppet.alpha: [[0, 0], [1, 1, In]]
                  TestPuppet.tint: [[0, "#000000"], [1, "#FF000000"]]
                  TestPuppet.offset: [3, 4]
                  arm/hand:scale: [[0.5, 2], [1, [1, 2, 3]]]
                  arm/hand:rotation: [[0, 0], [1, [0, 180, 0]]]
                  arm:active: [[0, false], [1, true, Step]]
                  nowhere:scale: 2
        children: [{name: arm, children: [{name: hand}]}]
    )");
    TestPuppet& puppet = *player.GetComponent<TestPuppet>();
    const Transform& hand = *player.GetTransform().Find("arm/hand");
    player.Advance(0.5f);
    // Only y has a track, so x and z keep the 7 and 9 they were spawned with.
    EXPECT_EQ(player.GetTransform().Position(), Vector3(7, 2, 9));
    // The ease In squares the time, so halfway gives 0.25.
    EXPECT_EQ(puppet.alpha, 0.25f);
    // A colour of six digits is opaque and the second key has alpha 0, so alpha falls while red
    // rises.
    EXPECT_EQ(puppet.tint, (Color{0.5f, 0, 0, 0.5f}));
    EXPECT_EQ(puppet.offset, Vector2(3, 4));
    EXPECT_EQ(hand.LocalScale(), Vector3(2));
    // Half of a 180 degree turn about y points forward to the right; the tolerance covers rounding
    // in the rotation.
    EXPECT_THAT(hand.Forward(), IsWithin(1e-4f, Axis::Right));
    // Step holds the first value until the next key is reached. The hand is inactive through its
    // parent arm.
    EXPECT_FALSE(hand.GetGameObject().ActiveInHierarchy());

    StepSeconds(0.6f);
    EXPECT_EQ(hand.LocalScale(), Vector3(1, 2, 3));
    EXPECT_TRUE(hand.GetGameObject().ActiveInHierarchy());
    puppet.alpha = 0.3f;
    Step();
    // The player finished in the step before, so a value set by hand now stays.
    EXPECT_EQ(puppet.alpha, 0.3f);
}

TEST_F(ClipTest, ALoopSendsEachEventOncePerLapAndAReceiverMayDestroyThePlayer) {
    auto& puppet = Spawn<TestPuppet>(R"(
        components:
          - TestPuppet
          - ClipPlayer:
              clip: {loop: true, events: [{time: 1, call: Cue, with: end}, {call: Cue, with: start}]}
    )");
    // The last event makes the lap one second long, and the event without a time comes at 0. In
    // 2.25 seconds that gives three starts and two ends, whatever their order in the list.
    Step(9, 0.25f);
    EXPECT_THAT(std::exchange(puppet.cues, {}), ElementsAre("start", "end", "start", "end", "start"));

    // Destroys the player at once, while it is sending. The start due at the same instant as this
    // end must then not arrive.
    puppet.onCue = [&] { DestroyNow(puppet.GetComponent<ClipPlayer>()); };
    Step(9, 0.25f);
    EXPECT_THAT(puppet.cues, ElementsAre("end"));
}

TEST_F(ClipTest, TheCheckFindsWhatWouldSilentlyDoNothing) {
    AddContent("Door", R"(
        components:
          - Animator:
              controller:
                states:
                  shut:
                    clip:
                      length: 1
                      tracks:
                        leaf:scale: 1
                        colour: 1
                        Phantom.alpha: 1
                        scale: [[1, 1], [0, 2]]
                      events: [{time: 2, call: Slam}]
                transitions: [{to: ajar, trigger: open}]
    )");
    // The matcher also fails on any extra message. The event accounts for two of the seven: its
    // time of 2 lies beyond the length of 1, and nothing has a method Slam.
    EXPECT_THAT(ContentCheck::Run(),
                UnorderedElementsAre(HasSubstr("\"leaf\""), HasSubstr("\"colour\""), HasSubstr("\"Phantom\""),
                                     HasSubstr("order of time"), HasSubstr("outside the clip"),
                                     HasSubstr("receives the event \"Slam\""), HasSubstr("\"ajar\"")));
}

TEST_F(ClipTest, EasesRunFromStartToEndWithoutAJump) {
    for (Ease ease : EnumValues<Ease>()) {
        // Neighbouring samples may differ by 0.006, a slope of about 6. Step is left out because
        // it jumps by design.
        for (int i = 0; i < 1000 && ease != Ease::Step; ++i) {
            ASSERT_NEAR(Eased(ease, i / 1000.0f), Eased(ease, (i + 1) / 1000.0f), 0.006f) << EnumName(ease) << i;
        }
    }
    // OutBack has to overshoot its end before settling.
    EXPECT_GT(Eased(Ease::OutBack, 0.6f), 1.05f);
}

TEST_F(ClipTest, ALaterTweenOverridesAnEarlierOneAndAPauseHoldsBoth) {
    Transform& gate = Spawn("name: gate").GetTransform();
    Transform& doomed = Spawn("name: doomed").GetTransform();
    TweenLocalPosition(doomed, {1, 0, 0}, 1);
    // The target goes while its tween is still running, and the steps below must cope with that.
    Destroy(&doomed.GetGameObject());
    TweenLocalPosition(gate, {0, 8, 0}, 1, Ease::Linear);
    Step(2, 0.25f);
    TweenLocalPosition(gate, {}, 1, Ease::Linear);
    Step(1, 0.25f);
    Time::SetScale(0);
    Step(4, 0.25f);
    // The first tween had reached 4, and a quarter of the way from there to 0 is 3. Four steps at
    // scale 0 change nothing.
    EXPECT_EQ(gate.LocalPosition().y, 3);
    Time::SetScale(1);
    Step(4, 0.25f);
    // The first tween's time is over as well by now, and it must not pull the gate to 8.
    EXPECT_EQ(gate.LocalPosition().y, 0);
}

TEST_F(ClipTest, ACopyOfACutscenePlaysItsOwnObjectsAndStoppingUndoesIt) {
    const auto& original = Load<Cutscene>("Fanfare", R"(
        components:
          - TestPuppet
          - Cutscene:
              events:
                - TransformTweenEvent: {target: ./star, start: 1, length: 1, from: 5, to: 9, part: Scale, ease: Linear}
                - TransformTweenEvent: {target: ./star, length: 0.5, from: 0, to: 5, part: Scale}
                - PlayClipEvent:
                    start: 0.1
                    clip: {tracks: {TestPuppet.alpha: [[0, 0], [0.7, 0.5]]}, events: [{time: 0.7, call: Cue, with: in}]}
        children: [{name: star, scale: 2}]
    )");
    // The paths to star have to lead to the copy's own child, which is the one checked below.
    Cutscene& cutscene = Instantiate(original);
    const TestPuppet& puppet = *cutscene.GetComponent<TestPuppet>();
    const Transform& star = *cutscene.GetTransform().Find("star");
    Step();
    EXPECT_EQ(star.LocalScale().x, 2);

    for (int run = 0; run < 2; ++run) {
        cutscene.Play();
        // Play writes the pose of time 0 without waiting for a step, on the second run too, when
        // the star starts out at 9.
        EXPECT_EQ(star.LocalScale().x, 0);
        Step(6, 0.25f);
        // At 1.5 seconds the later tween is half done: 5 + 4 * 0.5 = 7. It stands first in the
        // list, so the order there doesn't matter.
        EXPECT_EQ(star.LocalScale().x, 7);
        Step(3, 0.25f);
        EXPECT_FALSE(cutscene.IsPlaying());
        // The end at 2 seconds has passed, and the last values stay until Stop.
        EXPECT_EQ(star.LocalScale().x, 9);
        EXPECT_EQ(puppet.alpha, 0.5f);
    }
    cutscene.Stop();
    // Stop restores the values from before the first run, even though the cutscene has already
    // ended and was played twice.
    EXPECT_EQ(star.LocalScale().x, 2);
    EXPECT_EQ(puppet.alpha, 1);
    EXPECT_THAT(puppet.cues, ElementsAre("in", "in"));
}

}  // namespace
