/*
 * Runs state graphs whose nodes load scenes by name, and checks the order of spy calls, the scenes
 * present and the messages logged. The fixture registers two scenes and one graph before a test
 * begins; a test then runs a graph, or queues requests at the shared SceneProxyLoader, and steps
 * frames until the load is in. Calls() hands over what was logged since it was last read, so the
 * place of a read within a test decides what the next one sees.
 */
#include "engine/assets/scene_loading.h"
#include "engine/base/files.h"
#include "engine/reflection/reflect.h"
#include "framework/core/scenes/scene_proxy_loader.h"
#include "framework/core/scenes/state_scene_proxy.h"
#include "tests/framework/core/graph_fixture.h"

namespace {

using testing::ElementsAre;

/// A picture as an importer reads one from a file of its own kind, which can be freed once nothing names it.
struct Pennant : Asset {
    REFLECTED(Pennant);
};
REFLECT(Pennant, Asset) {}
// The importer looks at neither path nor content, so an empty file with the right ending is enough
// to give an asset.
const Importer pennants(".pennant", [](const std::filesystem::path&, Problems&) -> std::unique_ptr<Asset> {
    return std::make_unique<Pennant>();
});

struct Flagstaff final : Component {
    Ref<Pennant> pennant;
    REFLECTED(Flagstaff);
};
REFLECT(Flagstaff, Component) { FIELD(pennant); }

class SceneProxyTest : public GraphTest {
protected:
    SceneProxyTest() {
        // Only the object with the SceneProxy component is handed to the node. The second one,
        // scenery, is there to show what becomes of the rest of the scene.
        AddContent("Scenes/Cove", R"(
            objects:
              - {name: kept, components: [SceneProxy], children: [{name: panel, components: [SpyBehaviour]}]}
              - {name: scenery}
        )");
        AddContent("Scenes/Reef", "objects: [{name: reef, components: [SceneProxy]}]");
        AddContent("Graphs/Cove", R"(
            asset: StateDef
            m_sceneName: Cove
            m_makeActiveScene: true
            states: {panel: SpyBehaviour}
            links: [in -> panel]
        )");
    }

    SceneProxyLoader::Request Queue(const std::string& scene) {
        auto request = std::make_shared<SceneProxyDescription>();
        request->m_sceneName = scene;
        // Names are appended as loads finish, so m_arrived shows both which requests were answered
        // and in what order.
        request->OnLoaded.Add(this, [this](SceneProxyDescription& done) { m_arrived.push_back(done.m_sceneName); });
        SceneProxyLoader::Instance().Load(request);
        return request;
    }

    std::vector<std::string> m_arrived;
};

TEST_F(SceneProxyTest, AProxyEntersOnceItsSceneIsInAndTakesTheSceneAwayWithIt) {
    const StateMachine& machine = Run(R"(
        states: {cove: Graphs/Cove}
        links: [in -> cove]
    )");
    // The node waits for its scene, so its child has not even been loaded yet.
    EXPECT_EQ(Calls(), "");
    ASSERT_TRUE(StepUntil([&] { return !NodeAt("cove").AwaitingLoad(); }));
    EXPECT_EQ(Calls(), "panel.Load panel.Enter");
    // The kept object has moved out of its scene to below the machine, so its path now begins with
    // the machine's.
    EXPECT_EQ(Require(FindObjectNamed("panel")).Path(), machine.Path() + "/kept/panel");
    EXPECT_FALSE(FindObjectNamed("scenery"));
    EXPECT_EQ(Scenes::Active().Name(), "Cove");

    NodeAt("cove").RequestExit("exit");
    // The exit calls come at once, but the scene is checked only after a frame has passed.
    Step();
    EXPECT_EQ(Calls(), "panel.Exit panel.UnLoad");
    EXPECT_FALSE(Scenes::Find("Cove"));
    EXPECT_EQ(machine.GetTransform().ChildCount(), 0);
}

TEST_F(SceneProxyTest, TwoNodesShareOneLoadWhichLastsUntilTheLastLeaves) {
    Run(R"(
        states: {a: Graphs/Cove, b: Graphs/Cove}
        links: [in -> a + b]
    )");
    ASSERT_TRUE(StepUntil([&] { return !NodeAt("b").AwaitingLoad(); }));
    // Both nodes bind to the same panel and log under its name, hence the repeated pair. The
    // single message below proves that one load served both.
    EXPECT_EQ(Calls(), "panel.Load panel.Enter panel.Load panel.Enter");
    EXPECT_THAT(TakeInfos(), ElementsAre("Loading scene proxy Cove"));
    NodeAt("a").RequestExit("exit");
    Step();
    // Node b still uses the scene, so the exit of a must not unload it.
    EXPECT_TRUE(Scenes::Find("Cove"));
    NodeAt("b").RequestExit("exit");
    Step();
    EXPECT_FALSE(Scenes::Find("Cove"));
}

TEST_F(SceneProxyTest, ASceneThatIsAlreadyThereIsEnteredAtOnceAndShown) {
    Scenes::LoadNow("Cove", LoadMode::Additive);
    Run(R"(
        states: {cove: Graphs/Cove}
        links: [in -> cove]
    )");
    // No frame is stepped here: with the scene present the node enters within Run, and no load is
    // logged.
    EXPECT_EQ(Calls(), "panel.Load panel.Enter");
    EXPECT_TRUE(FindObjectNamed("panel"));
    EXPECT_THAT(TakeInfos(), ElementsAre());
}

TEST_F(SceneProxyTest, AProxyThatIsEnteredAgainAtOnceGetsAFreshScene) {
    Run(R"(
        states: {cove: Graphs/Cove}
        links: [in -> cove -> cove]
    )");
    // The link from cove to itself enters it again on exit. The first round leaves while the scene
    // is still loading, the second once it is in.
    for (const char* when : {"while loading", "when loaded"}) {
        NodeAt("cove").RequestExit("exit");
        Calls();
        ASSERT_TRUE(StepUntil([&] { return !NodeAt("cove").AwaitingLoad(); })) << when;
        EXPECT_EQ(Calls(), "panel.Load panel.Enter") << when;
        // An unload left over from the earlier visit would strike in these frames and take away
        // the new panel.
        Step(3);
        EXPECT_TRUE(FindObjectNamed("panel")) << when;
    }
}

TEST_F(SceneProxyTest, RequestsAreServedInOrderAndCanBeCalledOff) {
    SceneProxyLoader& loader = SceneProxyLoader::Instance();
    const auto inFlight = Queue("Cove");
    const auto pending = Queue("Reef");
    // The waiting request is called off before its load begins and the other in the middle of its
    // load, so only Cove is logged and neither callback runs.
    loader.UnLoad(pending);
    loader.UnLoad(inFlight);
    Step(6);
    EXPECT_THAT(m_arrived, ElementsAre());
    EXPECT_THAT(TakeInfos(), ElementsAre("Loading scene proxy Cove"));
    EXPECT_FALSE(Scenes::Find("Cove"));

    loader.Load(inFlight);
    loader.Load(pending);
    // Calling a load off and asking again must neither lose its place nor answer twice: Cove still
    // arrives once and before Reef.
    loader.UnLoad(inFlight);
    loader.Load(inFlight);
    Step(8);
    EXPECT_THAT(m_arrived, ElementsAre("Cove", "Reef"));
    EXPECT_TRUE(FindObjectNamed("kept"));
}

TEST_F(SceneProxyTest, AProxyComponentBindsItsChildrenToTheScene) {
    Run(R"(
        states:
          proxy: {class: StateSceneProxy, states: {panel: SpyBehaviour}, links: [in -> panel]}
        links: [in -> proxy -> proxy]
    )",
        "children: [{components: [StateSceneProxy: {m_proxy: {m_sceneName: Cove, m_lightmapping: Update}}]}]");
    NodeAt("proxy").RequestExit("exit");
    ASSERT_TRUE(StepUntil([&] { return !NodeAt("proxy").AwaitingLoad(); }));
    EXPECT_EQ(Calls(), "panel.Load panel.Enter");
    // Here the path starts at the scene's own object, unlike with the graph definition above,
    // where it is moved below the machine.
    EXPECT_EQ(Cast<Component>(NodeAt("proxy/panel").state())->Path(), "kept/panel");
    EXPECT_EQ(Scenes::Active().Name(), "Cove");
}

TEST_F(SceneProxyTest, LoadingASceneByNameFreesWhatTheScenesBeforeItNamedAndNothingHoldsNow) {
    const TemporaryFolder folder;
    ASSERT_TRUE(WriteFile(folder.Path() / "Pennants/red.pennant", ""));
    Resources::Mount(folder.Path());
    AddContent("Scenes/Wharf", "objects: [{name: staff, components: [Flagstaff: {pennant: Pennants/red}]}]");
    Scene& wharf = Require(Scenes::LoadNow("Wharf"));
    // A Lifetime reports whether the asset still exists without keeping it, otherwise the last
    // check could not succeed.
    const Lifetime red = Require(Require(wharf.Find("staff")).GetComponent<Flagstaff>()->pennant.Get()).GetLifetime();
    Scenes::Unload(wharf);
    Step();
    ASSERT_TRUE(red.IsAlive()) << "nothing frees it by itself";

    Run(R"(
        states:
          load: {state: SceneProxyLoader+state_LoadSceneProxy, data: {scene_name: Reef}}
          stay: Spy
        links: [in -> load -> stay]
    )");
    ASSERT_TRUE(StepUntil([&] { return NodeAt("stay").IsEntered(); }));
    EXPECT_TRUE(StepUntil([&] { return !red.IsAlive(); }, 2));
}

TEST_F(SceneProxyTest, AGraphCanLoadAndUnloadASceneByName) {
    Run(R"(
        states:
          load: {state: SceneProxyLoader+state_LoadSceneProxy, data: {scene_name: Reef}}
          stay: Spy
          unload: {state: SceneProxyLoader+state_UnLoadSceneProxy, data: {scene_name: Reef}}
          done: Spy
        links: [in -> load -> stay -> unload -> done]
    )");
    ASSERT_TRUE(StepUntil([&] { return NodeAt("stay").IsEntered(); }));
    EXPECT_EQ(Require(FindObjectNamed("reef")).Path(), "SceneProxyLoader/reef");
    NodeAt("stay").RequestExit("exit");
    // The unloading state passes straight on to done, while the scene itself is gone only after
    // the next frame.
    EXPECT_TRUE(NodeAt("done").IsEntered());
    Step();
    EXPECT_FALSE(FindObjectNamed("reef"));
    EXPECT_FALSE(Scenes::Find("Reef"));
}

}  // namespace
