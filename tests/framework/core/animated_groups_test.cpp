/*
 * Checks that a group with an animated member shows and hides it through its animator and not by
 * switching the object off. The test itself never sets the controller's show parameter: selecting
 * or deselecting the group has to do so, and the state tags tell how far it has come.
 */
#include "engine/animation/animator.h"
#include "framework/core/extension_methods.h"
#include "framework/core/game_object_groups.h"
#include "tests/support/world_test.h"

namespace {

using AnimatedGroupsTest = WorldTest;

TEST_F(AnimatedGroupsTest, AnAnimatedMemberStaysOnAndAnimatesOut) {
    using namespace ExtensionMethods;
    AddContent("Banner", R"(
        asset: AnimatorController
        states:
          hidden: {tag: out, clip: {tracks: {position.y: [[0, 1], [0.25, 0]]}}}
          shown: {tag: in, clip: {tracks: {position.y: [[0, 0], [0.25, 1]]}}}
        transitions: [{from: hidden, to: shown, if: show}, {from: shown, to: hidden, unless: show, fade: 0.5}]
    )");
    auto& groups = Spawn<GameObjectGroups>(R"(
        components: [GameObjectGroups: {m_groups: [{Name: banner, Objects: [./banner]}]}]
        children: [{name: banner, components: [Animator: {controller: Banner}]}]
    )");
    const Animator& banner = Require(groups.GetComponentInChildren<Animator>());
    // The group is selected from the start, so the banner is already on its way in.
    EXPECT_TRUE(IsCurrentAnimation(banner, "in"));
    EXPECT_FALSE(AnimationComplete(banner, "in"));
    StepSeconds(0.3f);
    // The clip lasts 0.25 seconds, so it is over after 0.3.
    EXPECT_TRUE(AnimationComplete(banner, "in"));

    groups.SetSelectedIndex(-1);
    StepSeconds(0.4f);
    EXPECT_TRUE(banner.GetGameObject().ActiveSelf());
    EXPECT_TRUE(IsCurrentAnimation(banner, "out"));
    // The clip of 0.25 seconds has run out after 0.4, but the fade of 0.5 has not, and the
    // animation is not complete before both are over. At 0.6 they are.
    EXPECT_FALSE(AnimationComplete(banner, "out"));
    StepSeconds(0.2f);
    EXPECT_TRUE(AnimationComplete(banner, "out"));
}

}  // namespace
