/*
 * Checks loading, unloading and switching of scenes against the trace of probe hooks. The fixture
 * registers two small scenes, port at index 0 and reef at index 1, and the tests load them at once
 * with LoadNow or through requests that complete during a step. Objects are kept, reparented or
 * created while their scene is ending, to show which scene owns them and when they go.
 */
#include "engine/assets/scene_loading.h"
#include "tests/engine/scene/probe.h"

namespace {

class ScenesTest : public ProbeTest {
protected:
    ScenesTest() {
        AddContent("Settings/Project", "{asset: ProjectSettings, Scenes: [port, reef]}");
        // The two probes refer to each other, one by a relative path and one by name, so neither
        // can be wired until both exist.
        AddContent("Scenes/port", R"(
            objects:
              - {name: a, components: [Probe: {other: ../b}]}
              - {name: b, components: [Probe: {other: $a}]}
        )");
        // Lies in a subfolder, yet the tests load it by the bare name "reef".
        AddContent("Scenes/Levels/reef", "objects: [{name: r, components: [Ticker]}]");
    }
};

TEST_F(ScenesTest, ASceneIsWiredThenWokenThenStartedBeforeItsLoadIsDone) {
    const auto request = Scenes::Load(0);
    // Already in the first Awake both objects exist and the ring of references is closed: from a
    // to b and back to a.
    When("a.Awake", [&] {
        const Probe* a = FindObjectOfType<Probe>();
        EXPECT_EQ(a->other->other, a);
        EXPECT_EQ(FindObjectsOfType<Probe>().size(), 2u);
    });
    When("b.Start", [&] { EXPECT_FALSE(request->IsDone()); });
    EXPECT_EQ(TakeTrace(), "");
    Step();
    EXPECT_EQ(TakeTrace(), "a.Awake a.Enable b.Awake b.Enable a.Start b.Start");
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->scene, &Scenes::Active());
}

TEST_F(ScenesTest, ASingleLoadEndsTheOldScenesFirstButSparesWhatIsKept) {
    Scenes::LoadNow("port");
    // Moved out of port, b survives while a goes. The old scene is gone before anything in the new
    // one wakes, and the kept object does not make a second loaded scene.
    const Ref<GameObject> kept = &Named("b");
    KeepAcrossScenes(*kept);
    Step();
    TakeTrace();

    Scenes::LoadNow("reef");
    EXPECT_EQ(TakeTrace(), "a.Disable a.Destroy r.Awake r.Enable");
    EXPECT_EQ(FindObjectNamed("b"), kept);
    EXPECT_EQ(Scenes::Loaded().size(), 1u);
}

TEST_F(ScenesTest, ObjectsBelongToTheActiveSceneOrTheirParentsAndGoWithIt) {
    Scene& port = *Scenes::LoadNow("port");
    const Ref<Scene> reef = Scenes::LoadNow("reef", LoadMode::Additive);
    EXPECT_EQ(&Scenes::Active(), &port);
    // An additive load leaves port active, so reef must be chosen for new objects to land in it.
    // Of the two created next, "saved" goes over to port with its new parent and outlives reef.
    Scenes::SetActive(*reef);
    const Ref<GameObject> lost = &GameObject::Create("lost");
    const Ref<GameObject> saved = &GameObject::Create("saved");
    saved->GetTransform().SetParent(&port.Find("a")->GetTransform());

    std::shared_ptr<AsyncOperation> unloading;
    // Asked for in the middle of an update, the unloading waits until the frame's updates are
    // over, so r.Late still comes. A second request for the same scene is completed too.
    When("r.Update", [&] {
        Scenes::Unload(*reef);
        unloading = Scenes::Unload(*reef);
    });
    // Created while reef is being destroyed, this object lands in port, which is the active scene
    // again by then.
    When("r.Destroy", [] { GameObject::Create("wreck"); });
    Step();
    EXPECT_THAT(TakeTrace(), testing::EndsWith("r.Update r.Late r.Disable r.Destroy"));
    EXPECT_TRUE(unloading->IsDone());
    EXPECT_FALSE(reef || lost);
    EXPECT_EQ(&saved->GetScene(), &port);
    EXPECT_EQ(&Scenes::Active(), &port);
    EXPECT_TRUE(port.Find("wreck"));
}

// Waits for the very operation that destroys its owner. It must be cut short at the wait, with its
// locals freed and "never" not traced.
Routine Leave(Scene& scene, bool byLoading) {
    const std::shared_ptr<void> farewell(nullptr, [](void*) { ProbeTest::Trace("freed"); });
    if (byLoading) {
        co_await Scenes::Load("port");
    } else {
        co_await Scenes::Unload(scene);
    }
    ProbeTest::Trace("never");
}

TEST_F(ScenesTest, ARoutineMayEndItsOwnScene) {
    for (const bool byLoading : {false, true}) {
        Scenes::LoadNow("port");
        // Unloading takes reef alone, while a single load replaces both scenes with a new port.
        // Either way port ends up as the one loaded scene.
        Scene& reef = *Scenes::LoadNow("reef", LoadMode::Additive);
        Step();
        TakeTrace();
        Require(reef.Find("r")).GetComponent<Probe>()->StartRoutine(Leave(reef, byLoading));
        Step(3);
        EXPECT_THAT(TakeTrace(), testing::AllOf(testing::HasSubstr("r.Destroy"), testing::HasSubstr("freed"),
                                                testing::Not(testing::HasSubstr("never"))));
        EXPECT_EQ(Scenes::Loaded().size(), 1u);
        EXPECT_EQ(Scenes::Active().Name(), "port");
    }
}

TEST_F(ScenesTest, LoadingASceneThatIsNotThereEndsAndChangesNothing) {
    Scenes::LoadNow("port");
    const auto byName = Scenes::Load("abyss");
    // The valid indices are 0 and 1, so 2 is just past the end. Both requests complete with one
    // error each, so a caller waiting for them is not stuck.
    const auto byIndex = Scenes::Load(2);
    Step();
    EXPECT_TRUE(byName->IsDone() && byIndex->IsDone());
    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_EQ(Scenes::Active().Name(), "port");
}

}  // namespace
