/*
 * Pins down when the hooks of a component run as objects are woken, switched off, copied,
 * destroyed or swept away with their world. Probes write each hook into a trace, and an action
 * attached to an entry interferes from inside that hook. The rules under test are that waking
 * happens inside the call that causes it, Start waits for a later step, and an ordinary Destroy
 * completes at the end of the frame. The last but one test runs many hooks against many
 * interferences and checks that wakes and destroys, enables and disables balance.
 */
#include "tests/engine/scene/probe.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using LifecycleTest = ProbeTest;

constexpr std::string_view Family = R"(
    name: a
    components: [Probe]
    children:
      - {name: b, components: [Probe]}
      - {name: c, components: [Probe]}
)";

TEST_F(LifecycleTest, WakesInsideTheCallAndStartsLaterButNeverWhileInactiveOrDisabled) {
    // Here b is active itself but lies below an inactive object, so it gets no hook at all. The
    // disabled component on c does get Awake, but neither Enable nor Start.
    Spawn(R"(
        name: a
        components: [Probe]
        children:
          - {name: off, active: false, children: [{name: b, components: [Probe]}]}
          - {name: c, components: [Probe: {enabled: false}]}
    )");
    EXPECT_EQ(TakeTrace(), "a.Awake a.Enable c.Awake");
    EXPECT_TRUE(Named("a/off/b").ActiveSelf());
    EXPECT_FALSE(Named("a/off/b").ActiveInHierarchy());
    Step(2);
    EXPECT_EQ(TakeTrace(), "a.Start");
    Named("a/off").AddComponent<Probe>();
    Named("a/c").AddComponent<Probe>();
    EXPECT_EQ(TakeTrace(), "c.Awake c.Enable");
    // This component never woke, so it goes without a Disable or Destroy entry. The one removed
    // from c below was awake and enabled, and gets both.
    DestroyNow(Named("a/off").GetComponent<Probe>());
    DestroyNow(Named("a/c").GetComponents<Probe>().at(1));
    EXPECT_EQ(TakeTrace(), "c.Disable c.Destroy");

    // Waking b is immediate, but it is inactive again by the next step and so does not start. When
    // it is activated a second time, Awake is not repeated.
    Named("a/off").SetActive(true);
    Named("a/off").SetActive(false);
    Step();
    EXPECT_EQ(TakeTrace(), "b.Awake b.Enable b.Disable");

    Named("a/off").SetActive(true);
    Named("a/c").GetComponent<Probe>()->SetEnabled(true);
    Step();
    EXPECT_EQ(TakeTrace(), "b.Enable c.Enable b.Start c.Start");
}

TEST_F(LifecycleTest, DeactivatingFromAWakeHookLeavesTheRestAsleep) {
    // b is already in its Awake when a goes inactive, so it gets no Enable and hence no Disable,
    // and c is not woken at all. Reactivating a picks up from there: b is just enabled, while c is
    // woken first.
    When("b.Awake", [] { Named("a").SetActive(false); });
    Spawn(Family);
    Step();
    EXPECT_EQ(TakeTrace(), "a.Awake a.Enable b.Awake a.Disable");

    Named("a").SetActive(true);
    EXPECT_EQ(TakeTrace(), "a.Enable b.Enable c.Awake c.Enable");
}

TEST_F(LifecycleTest, DestroyCompletesAtTheEndOfTheFrameAndThenEveryRefIsNone) {
    const Ref<GameObject> object = &Spawn(Family);
    const Ref<IMarked> role = Named("a/b").GetComponent<IMarked>();
    const Ref<Transform> transform = &Named("a/c").GetTransform();
    Step();
    TakeTrace();

    // The child is doomed before its parent, and the parent twice over. Each object must still go
    // once, b first because it was doomed first, with all the Disable hooks ahead of the Destroy
    // hooks.
    Destroy(&Named("a/b"));
    Destroy(object);
    Destroy(object);
    EXPECT_TRUE(role);
    // Even in the last Destroy hook, references to objects whose own hooks have already run still
    // hold. They become none together, once the round is over.
    When("c.Destroy", [&] { EXPECT_TRUE(role && object); });
    Step();
    EXPECT_EQ(TakeTrace(), "b.Disable a.Disable c.Disable b.Destroy a.Destroy c.Destroy");
    EXPECT_FALSE(object || role || transform);
    EXPECT_THROW(object->Name(), NoneError);
    EXPECT_EQ(CountSceneObjects(), 0);
}

TEST_F(LifecycleTest, DestroyHooksMayRescueDoomAndDestroyOthers) {
    GameObject& doomed = Spawn(Family);
    const Ref<GameObject> dragged = &Spawn("{name: d, components: [Probe]}");
    const Ref<GameObject> shot = &Spawn("{name: e, components: [Probe]}");
    TakeTrace();

    // One hook interferes in four ways: b moves out and is enabled again, d is dragged in and dies
    // with the tree, e is doomed and still goes in this same frame, and destroying the dying
    // object again has no effect. That leaves b as the one object in the scene.
    When("a.Destroy", [&] {
        Named("a/b").GetTransform().SetParent(nullptr);
        dragged->GetTransform().SetParent(&doomed.GetTransform());
        Destroy(shot);
        DestroyNow(&doomed);
    });
    Destroy(&doomed);
    Step();
    EXPECT_THAT(TakeTrace(), testing::EndsWith("a.Destroy b.Enable d.Disable c.Destroy d.Destroy e.Disable e.Destroy"));
    EXPECT_FALSE(dragged || shot);
    EXPECT_EQ(CountSceneObjects(), 1);
}

TEST_F(LifecycleTest, AComponentThatDestroysItselfWhileWakingDoesNotCostTheNextItsTurn) {
    // The action is used up by the first Awake, so the second probe wakes undisturbed. The first
    // never got as far as Enable and therefore has no Disable entry.
    When("a.Awake", [] { DestroyNow(Named("a").GetComponent<Probe>()); });
    const GameObject& object = Spawn("{name: a, components: [Probe, Probe]}");
    EXPECT_EQ(TakeTrace(), "a.Awake a.Destroy a.Awake a.Enable");
    EXPECT_EQ(object.ComponentCount(), 1);
}

TEST_F(LifecycleTest, ADelayedDestroyCountsScaledTime) {
    const Ref<GameObject> object = &GameObject::Create("fuse");
    Time::SetScale(0.5f);
    // One scaled second at half speed takes two real ones, which 1.9 s and 0.2 s bracket.
    Destroy(object, 1);
    StepSeconds(1.9f);
    EXPECT_TRUE(object);
    StepSeconds(0.2f);
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, AFailingHookIsLoggedWithItsPathAndTheOthersGoOn) {
    Spawn(Family);
    TakeTrace();
    // Using an empty reference throws from inside the hook. The error is logged under the object's
    // path and class, and c still starts.
    When("b.Start", [] { Ref<Probe>()->Note("never"); });
    Step();
    EXPECT_EQ(TakeTrace(), "a.Start b.Start c.Start");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("a/b (Probe): used a reference (Probe*) that is none")));
}

TEST_F(LifecycleTest, TheEndOfTheWorldDestroysEverythingAndResetsWorldLocals) {
    // Static, so that the variable itself outlives the world while its value does not: 8 before
    // the restart, 7 again after it.
    static WorldLocal<int> counter{7};
    ++*counter;
    bool ending = false;
    // Being kept across scenes does not spare an object from the end of the world.
    KeepAcrossScenes(Spawn("{name: a, components: [Probe]}"));
    When("a.Destroy", [&] {
        ending = World::IsEnding();
        // An object created this late, by a hook of one that is being destroyed, must be destroyed
        // as well.
        GameObject::Create("latecomer").AddComponent<Probe>();
    });
    // Carried out in a plain local because the trace is world-local and would be reset by the
    // restart.
    bool latecomerWent = false;
    When("latecomer.Destroy", [&] { latecomerWent = true; });

    Restart();
    EXPECT_TRUE(ending && latecomerWent);
    EXPECT_EQ(*counter, 7);
    EXPECT_EQ(CountSceneObjects(), 0);
}

// Counts whole entries, so a name that is merely part of a longer entry does not count.
int Count(const std::string& trace, const std::string& entry) {
    int count = 0;
    for (const std::string& each : Split(trace, " ")) count += each == entry;
    return count;
}

TEST_F(LifecycleTest, AnyHookMayEndItsOwnObjectOrItsNeighbours) {
    // Each acts on the object at that path, if it is still there.
    const auto on = [](const char* path, std::function<void(GameObject&)> act) {
        return [path, act] {
            // The action may run after its object has gone or moved to another path; it then does
            // nothing.
            if (GameObject* object = Scenes::Active().Find(path)) act(*object);
        };
    };
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"destroy itself now", on("a/b", [](GameObject& b) { DestroyNow(&b); })},
        {"destroy itself later", on("a/b", [](GameObject& b) { Destroy(&b); })},
        {"destroy its component", on("a/b", [](GameObject& b) { DestroyNow(b.GetComponent<Ticker>()); })},
        {"destroy its parent now", on("a", [](GameObject& a) { DestroyNow(&a); })},
        {"destroy its sibling now", on("a/c", [](GameObject& c) { DestroyNow(&c); })},
        {"deactivate itself", on("a/b", [](GameObject& b) { b.SetActive(false); })},
        {"deactivate its parent", on("a", [](GameObject& a) { a.SetActive(false); })},
        {"deactivate and reactivate its parent", on("a",
                                                    [](GameObject& a) {
                                                        a.SetActive(false);
                                                        a.SetActive(true);
                                                    })},
        {"disable itself", on("a/b", [](GameObject& b) { b.GetComponent<Ticker>()->SetEnabled(false); })},
        {"leave its parent", on("a/b", [](GameObject& b) { b.GetTransform().SetParent(nullptr); })},
    };
    // Eight hooks times ten actions give 80 runs, all in the same world, so each run must leave
    // the scene empty for the next.
    for (const char* hook : {"Awake", "Enable", "Start", "Fixed", "Update", "Late", "Disable", "Destroy"}) {
        for (const auto& [what, action] : actions) {
            SCOPED_TRACE(Format("{0} from {1}", what, hook));
            When(Format("b.{0}", hook), action);
            Spawn(R"(
                name: a
                components: [Ticker]
                children: [{name: b, components: [Ticker]}, {name: c, components: [Ticker]}]
            )");
            // Long enough for Fixed to come up as well, so that an action attached to it fires.
            Step(2, 0.03f);
            // An object that leaves its doomed parent is spared, and goes in the next round.
            for (int round = 0; round < 2; ++round) {
                for (GameObject* root : Scenes::Active().Roots()) Destroy(root);
                Step();
            }
            // Puts an empty action in place of one that may not have fired, so it cannot go off in
            // a later run.
            When(Format("b.{0}", hook), [] {});
            const std::string trace = TakeTrace();
            EXPECT_EQ(CountSceneObjects(), 0) << trace;
            for (const std::string name : {"a", "b", "c"}) {
                // Each combination gives a different trace, so the test checks what they have in
                // common. Whatever woke is destroyed equally often, and whatever was enabled is
                // disabled equally often. Start may be missing when the object went before its
                // turn.
                EXPECT_EQ(Count(trace, name + ".Awake"), Count(trace, name + ".Destroy")) << trace;
                EXPECT_EQ(Count(trace, name + ".Enable"), Count(trace, name + ".Disable")) << trace;
                EXPECT_LE(Count(trace, name + ".Start"), 1) << trace;
            }
        }
    }
}

TEST_F(LifecycleTest, ACopyRemapsItsOwnReferencesSharesAssetsAndIsPlacedBeforeItWakes) {
    AddContent("Flag", "asset: Asset");
    Probe& original = Spawn<Probe>(R"(
        name: a
        components: [Probe: {other: ./b, asset: Flag}]
        children: [{name: b, components: [Probe]}]
    )");
    Probe& outsider = Spawn<Probe>("components: [Probe]");
    // Points out of the tree that is about to be copied. The copy must keep this reference as it
    // is, whereas the one from a to b must lead to the copy's own b.
    original.other->other = &outsider;

    Vector3 wokeAt;
    // The original woke before this was attached, so the action fires for the copy. Finding it
    // under "a/a" shows that the parent, like the position, is set before Awake runs.
    When("a.Awake", [&] { wokeAt = Named("a/a").GetTransform().Position(); });
    const Probe& copy = Instantiate(original, {.parent = &original.GetTransform(), .position = Vector3(1, 2, 3)});

    EXPECT_EQ(wokeAt, Vector3(1, 2, 3));
    EXPECT_EQ(copy.other->Path(), "a/a/b");
    EXPECT_EQ(copy.other->other, &outsider);
    EXPECT_EQ(copy.asset, Resources::Load<Asset>("Flag"));
    // The copy is placed below the very object it was made from and must not contain itself, so b
    // is its one child.
    EXPECT_EQ(copy.GetTransform().ChildCount(), 1);
}

}  // namespace
