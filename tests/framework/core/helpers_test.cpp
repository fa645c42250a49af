/*
 * Tests the small helpers of the framework: the state machine and stack for plain values, curves,
 * averages and rotation, ids, messages, hierarchy tools and object groups. Plain values are tested
 * directly, while those that need objects use the world of HelpersTest and spawn a few from text.
 * Lookout serves there as a receiver that keeps what it hears, and as a holder of an id. Where an
 * effect comes with the next frame, the test calls Step before it looks.
 */
#include "engine/reflection/reflect.h"
#include "framework/core/animation_event.h"
#include "framework/core/dispatcher.h"
#include "framework/core/extension_methods.h"
#include "framework/core/game_object_groups.h"
#include "framework/core/maths/face_towards.h"
#include "framework/core/maths/integration.h"
#include "framework/core/maths/math_utils.h"
#include "framework/core/maths/tween_utils.h"
#include "framework/core/simple_fsm.h"
#include "framework/core/simple_stack.h"
#include "framework/core/tools/editor_utils.h"
#include "framework/core/tools/replay_recording.h"
#include "framework/core/unique_id.h"
#include "tests/support/world_test.h"

namespace {

using testing::ElementsAre;
using HelpersTest = WorldTest;

enum class Watch { Morning, Noon };
REFLECT_ENUM(Watch, Morning, Noon);

class Lookout final : public Component, public Kestrune::IUniqueIdProvider {
public:
    std::vector<std::string> Heard;

    const std::string& UniqueId() const override { return m_id; }
    void SetUniqueId(std::string id) override { m_id = std::move(id); }

private:
    REFLECTED(Lookout);
    void AnimationEvent(const std::string& id) { Heard.push_back(id); }
    // Keeps the number of the message as text, so that both kinds of call can be compared in one
    // list.
    void ProcessMessage(const Message& message) { Heard.push_back(ToText(message.Msg().Number())); }

    std::string m_id;
};
// The senders find these private methods by name, so a method that is not listed here would not be
// reached.
REFLECT(Lookout, Component) {
    METHOD(AnimationEvent);
    METHOD(ProcessMessage);
}

GameObject& Below(const SceneElement& top, std::string_view path) {
    return Require(top.GetTransform().Find(path)).GetGameObject();
}

TEST(SimpleFsm, ExitsBeforeItEntersAndCanChangeFromInsideItsHandler) {
    std::string calls;
    SimpleFSM<Watch> fsm;
    // Without a handler the change is not made, and the state stays at its first value.
    fsm.ChangeState(Watch::Noon);
    EXPECT_EQ(fsm.state(), Watch::Morning);

    fsm.Handler = [&](Watch watch) {
        calls += Format("{0}{1} ", fsm.enter() ? "+" : fsm.exit() ? "-" : "", watch);
        // Changes state while Poll is still inside the handler, so the handler is entered again
        // for the exit and the enter.
        if (fsm.execute()) fsm.ChangeState(Watch::Morning);
    };
    fsm.ChangeState(Watch::Noon);
    fsm.ChangeState(Watch::Noon);
    fsm.Poll();
    // The first change has no exit before it, since no state had been entered yet. Changing to the
    // current state leaves and enters it again. Poll then adds "Noon", and the change from inside
    // adds "-Noon +Morning".
    EXPECT_EQ(calls, "+Noon -Noon +Noon Noon -Noon +Morning ");
    // The phase of the nested change is still in place after Poll has returned.
    EXPECT_TRUE(fsm.enter());
}

TEST(SimpleStackTest, KeepsItsTopThroughAResetAndPopsToTheDefault) {
    SimpleStack<int> stack;
    stack.Set(1);
    stack.Push(2);
    stack.Push(3);
    // Pop returns the value that is on top afterwards, not the 3 it removes.
    EXPECT_EQ(stack.Pop(), 2);
    stack.Reset();
    // Reset drops the values below but keeps the current one, so the next Pop finds nothing and
    // gives the default, 0.
    EXPECT_EQ(stack.Current, 2);
    EXPECT_EQ(stack.Pop(), 0);
}

TEST(Curves, TweensHaveTheirShapes) {
    using enum TweenMode;
    using enum InterpType;
    // The result belongs to the value before the step is added. A start of 2.5 over a length of 2
    // is 1.25, which gives 0.75 on the way back in PingPong and 0.25 in Loop, while 3 over 2 is
    // held at 1 in Once. For Smooth, 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    const std::tuple<TweenMode, InterpType, float, float> cases[] = {
        {Once, Linear, 1, 0.5f},    {Once, Linear, 3, 1},        {PingPong, Linear, 2.5f, 0.75f},
        {PingPong, Linear, 4, 0},   {Loop, Linear, 2.5f, 0.25f}, {Once, EaseOut, 1, 0.25f},
        {Once, EaseIn, 0.5f, 0.5f}, {Once, Bounce, 1, 0.70711f}, {Once, Smooth, 0.5f, 0.15625f}};
    for (const auto& [mode, interp, start, expected] : cases) {
        float value = start;
        EXPECT_NEAR(TweenUtils::Tween(value, 0.5f, 2, mode, interp), expected, 1e-5) << EnumName(mode) << start;
        // The value is advanced in place and is not wrapped or clamped, even past the end of the
        // tween.
        EXPECT_EQ(value, start + 0.5f);
    }
    // Inputs outside 0 to 1 give the values of the ends, 0 and 1.
    for (const auto& [t, expected] : {std::pair(-1.0f, 0.0f), {0.2f, 0.9498f}, {0.4f, 0.4421f}, {2.0f, 1.0f}}) {
        EXPECT_NEAR(MathUtils::Bounce(t), expected, 1e-4);
    }
}

TEST(Averages, CountOnlyTheSamplesSoFar) {
    AverageValue average(3);
    EXPECT_EQ(average.Average(), 0);
    // The window holds three samples: 9 / 2 = 4.5 while it fills, then 18 / 3 = 6, and with the 3
    // pushed out 27 / 3 = 9. Braces evaluate from left to right, so the samples go in as written.
    EXPECT_THAT((std::array{average.Add(3), average.Add(6), average.Add(9), average.Add(12)}),
                ElementsAre(3, 4.5f, 6, 9));
}

TEST(IntegrationTest, TurnsAboutTheBodysOwnAxis) {
    Integration::RotState state{Euler(0, 0, 90), {0, 90, 0}};
    Integration::RK4(state, 1);
    // The turn stands on the right of the product, which makes it a turn about the body's own
    // axis. On the left it would be about the world's.
    EXPECT_LT(Angle(state.x, Euler(0, 0, 90) * Euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(state.v, Vector3(0, 90, 0));
    EXPECT_EQ(Integration::Rotate(state.x, {}, 1), state.x);
}

TEST_F(HelpersTest, FacingStaysUprightUnlessToldOtherwise) {
    const GameObject& scene = Spawn(R"(
        children:
          - {name: target, position: [5, 5, 0]}
          - {name: upright, components: [FaceTowards: {m_target: ../target}]}
          - {name: free, components: [FaceTowards: {m_target: ../target, m_constrainY: false}]}
    )");
    Step();
    // The target is at (5, 5, 0). With the height ignored the direction is straight right; without
    // that limit it is the diagonal.
    EXPECT_THAT(Below(scene, "upright").GetTransform().Forward(), IsWithin(1e-4f, Axis::Right));
    EXPECT_THAT(Below(scene, "free").GetTransform().Forward(), IsWithin(1e-4f, Normalized(Vector3(1, 1, 0))));
}

TEST_F(HelpersTest, AnIdIsKeptByItsFirstHolderOnly) {
    Lookout first, second;
    first.SetUniqueId("00C0FFEE");
    second.SetUniqueId("00C0FFEE");
    // The first holder comes round a second time to show that meeting its own id again does not
    // cost it that id.
    for (Lookout* holder : {&first, &second, &first}) Kestrune::UniqueId::CreateId(holder);
    EXPECT_EQ(first.UniqueId(), "00C0FFEE");
    EXPECT_NE(second.UniqueId(), "00C0FFEE");
    EXPECT_THAT(second.UniqueId(), testing::MatchesRegex("[0-9A-F]{8}"));
}

TEST_F(HelpersTest, MessagesReachTheirReceivers) {
    Lookout& lookout = Spawn<Lookout>("components: [Lookout]\nchildren: [{components: [AnimationEvent]}]");
    auto& below = Require(lookout.GetComponentInChildren<AnimationEvent>());
    below.SendMessage("SendAnimationEvent", "splash");
    Dispatcher::SendMessage(&below, lookout, Hash::MakeHash("ab"));
    // The child's event reached Lookout on its parent, and the hash arrived as its number.
    EXPECT_THAT(lookout.Heard, ElementsAre("splash", "2146"));
    // Compares addresses: equal names share one hash object, and a hash passed along for another
    // name does not change which one is returned.
    EXPECT_EQ(&Hash::MakeHash("ab", &Hash::MakeHash("other")), &Hash::MakeHash("ab"));

    Dispatcher::SendMessage(&lookout, below, Hash::MakeHash("ab"));
    // AnimationEvent has no receiver for this message, which is logged as one error and does not
    // throw.
    EXPECT_EQ(CountOf(TakeErrors()), 1);
}

TEST_F(HelpersTest, HierarchyHelpers) {
    using namespace ExtensionMethods;
    GameObject& top = Spawn(R"(
        children:
          - {name: a, children: [{name: deep, position: [3, 7, 4], components: [Lookout]}]}
          - {name: b, components: [Lookout]}
    )");
    GameObject& deep = Below(top, "a/deep");
    EXPECT_EQ(ChildDepth(top, deep), 2);
    EXPECT_EQ(ChildDepth(deep, top), -1);
    // Height is left out: 3 * 3 + 4 * 4 = 25, whatever the 7 is.
    EXPECT_EQ(distance2DSqr(top.GetTransform(), deep.GetTransform()), 25);
    EXPECT_TRUE(RelatedTo(deep.GetTransform(), Below(top, "b").GetTransform()));
    EXPECT_FALSE(RelatedTo(top.GetTransform(), deep.GetTransform()));
    EXPECT_FALSE(RelatedTo(deep.GetTransform(), Spawn("name: stranger").GetTransform()));
    // The search goes level by level. Going down branch by branch would have found the one on
    // "deep" first.
    EXPECT_EQ(GetFirstComponentInChildren<Lookout>(top)->Name(), "b");

    deep.SetLayer(3);
    // The list limits the change to objects that are on layer 3, so top stays on 0.
    SetLayer(&top, 5, std::array{3});
    EXPECT_EQ(top.Layer(), 0);
    EXPECT_EQ(deep.Layer(), 5);
    SetLayersExplicit(&top, 6);
    EXPECT_EQ(top.Layer() + deep.Layer(), 12);

    const Ref<GameObject> doomed = &deep;
    DestroyChildren(top.GetTransform());
    // The children are detached at once, but the objects themselves are gone only after the step,
    // when the Ref reads as empty.
    EXPECT_EQ(top.GetTransform().ChildCount(), 0);
    Step();
    EXPECT_FALSE(doomed);
}

TEST_F(HelpersTest, ShufflingKeepsEveryValue) {
    const std::vector<int> values{1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<int> shuffled = ExtensionMethods::Ranzomize(values);
    EXPECT_THAT(shuffled, testing::UnorderedElementsAreArray(values));
    EXPECT_NE(shuffled, values);
}

TEST_F(HelpersTest, GroupsShowOneAtATime) {
    // The null entry must be passed over, and c is in both groups, so it has to stay on when
    // either is shown.
    auto& groups = Spawn<GameObjectGroups>(R"(
        components:
          - GameObjectGroups:
              m_groups: [{Name: morning, Objects: [./a, ./c]}, {Name: noon, Objects: [./b, null, ./c]}]
        children: [{name: a}, {name: b}, {name: c}]
    )");
    const auto shown = [&] {
        std::string names;
        for (Transform* child : groups.GetTransform().Children()) {
            if (child->GetGameObject().ActiveSelf()) names += child->Name();
        }
        return names;
    };
    EXPECT_EQ(shown(), "ac");
    // A group can be chosen by bool, number, enum value or name, and the case of a name does not
    // matter. The number 2.5 lies past the last index and shows the last group. An unknown name
    // hides them all.
    const std::pair<Value, const char*> cases[] = {{true, "bc"},   {2.5f, "bc"}, {Watch::Morning, "ac"},
                                                   {"NOON", "bc"}, {0, "ac"},    {"dusk", ""}};
    for (const auto& [value, expected] : cases) {
        groups.BindValue(value);
        EXPECT_EQ(shown(), expected) << value.ToString();
    }
    // After "dusk" no group is current. Asking for the name falls back to the first group and also
    // shows it, as the next line proves.
    EXPECT_EQ(groups.CurrentGroupName(), "morning");
    EXPECT_EQ(shown(), "ac");
}

TEST_F(HelpersTest, CentringLeavesTheChildrenWhereTheyAre) {
    GameObject& top = Spawn("children: [{name: a, position: [2, 0, 0]}, {position: [4, 2, 0]}]");
    EditorUtils::CenterToChildren(top);
    // The middle of (2, 0, 0) and (4, 2, 0). The parent moves there, and the children keep their
    // places in the world.
    EXPECT_EQ(top.GetTransform().Position(), Vector3(3, 1, 0));
    EXPECT_EQ(Below(top, "a").GetTransform().Position(), Vector3(2, 0, 0));
}

TEST_F(HelpersTest, AFailingRecordingHandlerDoesNotReachTheCaller) {
    ReplayRecording::OnStartRecording().Add(this, [] { throw std::runtime_error("no film"); });
    // Stopping does not call the handler for the start, so there is no error yet.
    ReplayRecording::StopRecording();
    EXPECT_EQ(ReplayRecording::LastError(), "");
    ReplayRecording::StartRecording();
    EXPECT_EQ(ReplayRecording::LastError(), "no film");
    EXPECT_THAT(TakeErrors(), ElementsAre("no film"));
}

}  // namespace
