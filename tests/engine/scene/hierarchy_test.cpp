/*
 * Checks how objects in a tree are found, messaged, wired by event lists, posed and ordered. Most
 * tests spawn a small tree whose objects have one-letter names, so that a search result can be
 * written as a word such as "aef". Messages and events end in Probe::Note, which writes them to
 * the trace, and actions attached to a trace entry change the tree in the middle of a call.
 */
#include "engine/reflection/reflect.h"
#include "engine/scene/event_list.h"
#include "tests/engine/scene/probe.h"

namespace {

// Has no behaviour: it gives the YAML text a reflected event list to fill in.
class Lever final : public Component {
public:
    EventList OnPulled;

private:
    REFLECTED(Lever);
};
REFLECT(Lever, Component) { FIELD(OnPulled); }

using HierarchyTest = ProbeTest;

// Goes through SceneElement because T may be a plain interface such as IMarked, which has no name
// of its own.
template <class T>
std::string Names(const std::vector<T*>& found) {
    std::string names;
    for (T* each : found) names += Cast<SceneElement>(each)->Name();
    return names;
}

// Here b is inactive with an active child c, x is inactive in its own right, and d has no
// component. The root holds a Ticker, which a search for Probe finds by its base class.
constexpr std::string_view Tree = R"(
    name: a
    components: [Ticker]
    children:
      - name: b
        active: false
        tag: flag
        components: [Probe]
        children: [{name: c, components: [Probe]}, {name: x, active: false, components: [Probe]}]
      - {name: d, tag: flag, children: [{name: e, components: [Probe]}]}
      - {name: f, components: [Probe]}
)";

TEST_F(HierarchyTest, LookUpsGoDepthFirstByClassExactClassAndRole) {
    const GameObject& a = Spawn(Tree);
    EXPECT_EQ(Names(a.GetComponentsInChildren<Probe>()), "aef");
    EXPECT_EQ(Names(a.GetComponentsInChildren<IMarked>(Inactive::Include)), "abcxef");
    EXPECT_EQ(Names(Named("a/b").GetComponentsInChildren<Probe>()), "");
    // SkipBelow accepts the inactive starting object itself and leaves out objects below it that
    // are switched off themselves, so c is found and x is not. The plain search above finds
    // nothing, as the whole branch is inactive.
    EXPECT_EQ(Names(Named("a/b").GetComponentsInChildren<Probe>(Inactive::SkipBelow)), "bc");
    EXPECT_EQ(Names(Named("a/b/c").GetComponentsInParent<Probe>()), "a");
    EXPECT_EQ(Names(Named("a/b/c").GetComponentsInParent<Probe>(Inactive::Include)), "cba");
    EXPECT_FALSE(a.GetExactComponent(TypeOf<Probe>()));
    EXPECT_TRUE(a.GetExactComponent(TypeOf<Ticker>()));

    EXPECT_EQ(Names(FindObjectsOfType<IMarked>()), "aef");
    EXPECT_EQ(Names(FindObjectsWithTag("flag")), "d");
    // Runs the search on a loaded asset instead of a spawned copy, with the same result.
    EXPECT_EQ(Names(Load<GameObject>("Tree", Tree).GetComponentsInChildren<Probe>()), "aef");
}

TEST_F(HierarchyTest, MessagesAreSynchronousNeedNoReceiverAndGoOnPastOneThatLeaves) {
    Spawn(Tree);
    TakeTrace();
    EXPECT_FALSE(Named("a").SendMessage("Nobody"));
    EXPECT_FALSE(Named("a/b").SendMessage("Note", "asleep"));

    // The receiver leaves its parent while it handles the message, yet the message still goes on
    // to a, its ancestor at the time of sending.
    When("e.hail", [] { Named("a/d/e").GetTransform().SetParent(nullptr); });
    EXPECT_TRUE(Named("a/d/e").SendMessageUpwards("Note", "hail"));
    EXPECT_EQ(TakeTrace(), "e.hail a.hail");

    // A number does not fit Note's string parameter, which is logged rather than thrown.
    Named("a").SendMessage("Note", 3);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("wrong kind of argument")));
}

TEST_F(HierarchyTest, AnEventListCallsItsOwnCopysTargetsInOrder) {
    const Lever& lever = Spawn<Lever>(R"(
        components:
          - Lever:
              OnPulled:
                - {target: ./gate, call: SetActive, with: true}
                - {target: ./gone, call: Note, with: never}
                - {target: $gate, call: Note, with: opened}
                - {target: $gate, call: Note}
        children:
          - {name: gate, active: false, components: [Probe]}
          - {name: gone, components: [Probe]}
    )");
    DestroyNow(lever.GetTransform().Find("gone"));
    TakeTrace();
    // The first entry activates the gate, so its Awake and Enable come before the notes. The entry
    // whose target was destroyed is passed over, and the one without a fixed argument receives the
    // argument of Invoke.
    lever.OnPulled.Invoke("passed");
    EXPECT_EQ(TakeTrace(), "gate.Awake gate.Enable gate.opened gate.passed");

    // Destroys the lever's whole object in the middle of the call. The remaining entry, which
    // would note "gate.again", must not run.
    When("gate.opened", [&] { DestroyNow(&lever.GetGameObject()); });
    lever.OnPulled.Invoke("again");
    EXPECT_EQ(TakeTrace(), "gate.opened gate.Disable gate.Destroy");
}

TEST_F(HierarchyTest, PosesComposeAndReparentingKeepsTheOneAskedFor) {
    Transform& parent = Spawn("{position: [10, 0, 0], rotation: [0, 90, 0], scale: 2}").GetTransform();
    Transform& child = Spawn("position: [0, 0, 1]").GetTransform();

    // The child keeps its local (0, 0, 1), which the parent doubles and turns onto X: 10 + 2 = 12.
    // For the world point (14, 2, 0) the offset from the child is (2, 2, 0), which turned back and
    // halved gives (0, 1, 1).
    child.SetParent(&parent, Keep::LocalPose);
    EXPECT_THAT(child.Position(), IsWithin(1e-4f, Vector3(12, 0, 0)));
    EXPECT_THAT(child.Forward(), IsWithin(1e-4f, Axis::Right));
    EXPECT_THAT(child.InverseTransformPoint({14, 2, 0}), IsWithin(1e-4f, Vector3(0, 1, 1)));
    EXPECT_THAT(MultiplyPoint(child.WorldToLocal(), {14, 2, 0}), IsWithin(1e-4f, Vector3(0, 1, 1)));

    const auto version = child.PoseVersion();
    parent.SetLocalPosition({20, 0, 0});
    EXPECT_NE(child.PoseVersion(), version);
    // Without Keep::LocalPose the world pose is kept, so the inherited offset and scale move into
    // the child's local values: 20 + 2 = 22, and a scale of 2.
    child.SetParent(nullptr);
    EXPECT_THAT(child.LocalPosition(), IsWithin(1e-4f, Vector3(22, 0, 0)));
    EXPECT_THAT(child.LocalScale(), IsWithin(1e-4f, Vector3(2)));
    EXPECT_THAT(child.Forward(), IsWithin(1e-4f, Axis::Right));

    // A parent scaled to zero cannot be inverted, so the world pose cannot be kept. The child must
    // land on the parent's position with finite values.
    parent.SetLocalScale({});
    child.SetParent(&parent);
    EXPECT_THAT(child.Position(), IsWithin(1e-4f, Vector3(20, 0, 0)));
    // The child already hangs below the parent, so this would close a loop.
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
}

TEST_F(HierarchyTest, ChildrenKeepTheOrderTheyAreGiven) {
    const Transform& a = Spawn(Tree).GetTransform();
    a.Find("f")->SetSiblingIndex(0);
    // An index past the end means the last place. From b, d, f the order becomes f, b, d and then
    // f, d, b.
    a.Find("b")->SetSiblingIndex(99);
    EXPECT_EQ(Names(a.Children()), "fdb");
    EXPECT_EQ(a.Find("d")->SiblingIndex(), 1);
}

}  // namespace
