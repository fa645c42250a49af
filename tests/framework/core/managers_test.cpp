/*
 * Tests the objects that others reach through a shared slot: singletons, settings, pools, the
 * object manager and the timers, and also resources that load on demand. Purser, Plank, PlankPool
 * and Almanac are the smallest classes that can fill those roles. Many tests replace an instance
 * or release a resource and then check who holds the slot or the copy. Replaced instances are
 * destroyed during a step, so the order of SetInstance, Instance and Step matters.
 */
#include "engine/assets/scene_loading.h"
#include "framework/core/assets/prefab_resource.h"
#include "framework/core/pools/object_manager.h"
#include "framework/core/pools/pool_manager.h"
#include "framework/core/settings.h"
#include "framework/core/time_manager.h"
#include "tests/support/world_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ManagersTest = WorldTest;

class Purser final : public MonoSingleton<Purser> {
public:
    int Coins = 0;
    int SetUps = 0;
    PrefabResource Cargo;

private:
    REFLECTED(Purser);
    // Counts the set-ups, so that a test can see that each instance is set up once.
    void AwakeSingleton() override { ++SetUps; }
};
REFLECT(Purser, MonoSingleton<Purser>) {
    FIELD(Coins);
    FIELD(Cargo);
}

class Plank final : public Component {
    REFLECTED(Plank);
};
REFLECT(Plank, Component) {}

class PlankPool final : public PoolManager<PlankPool, Plank> {
    REFLECTED(PlankPool);
};
REFLECT(PlankPool, PoolManager<PlankPool, Plank>) {}

class Almanac final : public Settings<Almanac> {
    REFLECTED(Almanac);
};
REFLECT(Almanac, Settings<Almanac>) {}

TEST_F(ManagersTest, ASingletonIsFoundElseCopiedElseMadeBare) {
    // An inactive instance does not count: the lookup goes past it and makes a bare object named
    // after the class, with Coins at 0.
    Spawn("active: false\ncomponents: [Purser: {Coins: 1}]");
    EXPECT_FALSE(Purser::Available());
    const Ref<Purser> bare = &Purser::Instance();
    EXPECT_EQ(bare->Name(), "Purser");
    EXPECT_EQ(bare->Coins, 0);

    Purser& second = Spawn<Purser>("components: [Purser]");
    EXPECT_EQ(second.SetUps, 1);
    // A second instance is set up as well but does not take the slot from the first.
    EXPECT_EQ(&Purser::Instance(), bare);
    // Clearing the slot also destroys its holder at the next step. The lookup then finds the
    // second, which is still in the scene.
    Purser::SetInstance(nullptr);
    Step();
    EXPECT_FALSE(bare);
    EXPECT_EQ(&Purser::Instance(), &second);

    // With no active instance left, the template under Prefabs is copied, which is where the 7
    // comes from.
    AddContent("Prefabs/Purser", "components: [Purser: {Coins: 7}]");
    DestroyNow(&second);
    EXPECT_EQ(Purser::Instance().Coins, 7);
    EXPECT_EQ(Purser::Instance().SetUps, 1);
}

TEST_F(ManagersTest, MissingSettingsAreLookedForAgain) {
    // A failed lookup must not be remembered, or the asset added next would not be found.
    EXPECT_FALSE(Almanac::Instance());
    AddContent("Almanac", "asset: Almanac");
    EXPECT_TRUE(Almanac::Instance());
}

TEST_F(ManagersTest, APoolReusesItsCopiesAndGrowsOnlyWhenEmpty) {
    Plank& source = Load<Plank>("Plank", "components: [Purser, Plank]");
    PlankPool& pool =
        Spawn<PlankPool>("components: [PlankPool: {m_sourcePrefabs: [{m_prefab: Plank, m_numInstances: 2}]}]");
    Step();
    EXPECT_EQ(&PlankPool::Instance(), &pool);
    // The pool starts with two copies, so the third call makes it grow to three.
    Plank* planks[] = {&pool.CreateInstance(), &pool.CreateInstance(source), &pool.CreateInstance(source)};
    EXPECT_EQ(pool.GetTransform().ChildCount(), 3);

    planks[2]->GetGameObject().SetActive(true);
    planks[2]->GetTransform().SetParent(nullptr);
    // Copies are handed out inactive, so this takes back the first two and leaves the third, which
    // was switched on. Returning the second again is then refused.
    pool.ReturnInactive();
    EXPECT_FALSE(pool.ReturnInstance(*planks[1]));
    EXPECT_TRUE(pool.ReturnInstance(*planks[2]));
    EXPECT_FALSE(planks[2]->GetGameObject().ActiveSelf());
    // The copies come back in the order in which they were returned, and the third is again a
    // child of the pool.
    for (Plank* plank : planks) EXPECT_EQ(&pool.CreateInstance(source), plank);
    EXPECT_EQ(pool.GetTransform().ChildCount(), 3);
}

TEST_F(ManagersTest, AReplacedPoolManagerLeavesItsSuccessorInTheSlot) {
    Plank& source = Load<Plank>("Plank", "components: [Plank]");
    const Ref<Plank> old = &PlankPool::Instance().CreateInstance(source);
    // A prefab that the pool was not told about gets copies on first use, three of them here.
    EXPECT_EQ(PlankPool::Instance().GetTransform().ChildCount(), 3);
    PlankPool::SetInstance(nullptr);
    // The successor is made before the step that destroys the old manager. If that destruction
    // emptied the slot, the last line would get a new manager that does not know this copy.
    Plank& handedOut = PlankPool::Instance().CreateInstance(source);
    Step();
    EXPECT_FALSE(old);
    EXPECT_TRUE(PlankPool::Instance().ReturnInstance(handedOut));
}

TEST_F(ManagersTest, TheObjectManagerHandsOutAnOverflowCopyActiveAndDestroysAllWithItself) {
    const Plank& source = Load<Plank>("Plank", "components: [Plank]");
    ObjectManager& manager = ObjectManager::Instance();
    // The template has no Purser, so asking for a copy by that type gives none.
    EXPECT_FALSE(manager.GetPool(source.GetGameObject()).CreateInstance<Purser>());
    // The five copies use up the pool. The next one is an extra, which comes active and without a
    // parent.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(manager.CreateInstance(source.GetGameObject()).ActiveSelf());

    const Ref<Plank> overflow = manager.CreateInstance(source);
    EXPECT_TRUE(overflow->GetGameObject().ActiveSelf());
    EXPECT_FALSE(overflow->GetTransform().Parent());
    manager.ReturnInstance(overflow);
    // The second return must not put the copy in the pool twice, or the next two requests would
    // both get it.
    manager.ReturnInstance(overflow);
    EXPECT_EQ(overflow->Path(), "ObjectManager/Plank/Plank");
    EXPECT_EQ(manager.CreateInstance(source), overflow);
    const Ref<Plank> loose = manager.CreateInstance(source);
    EXPECT_NE(loose.Get(), overflow.Get());

    ObjectManager::SetInstance(nullptr);
    Step(2);
    EXPECT_FALSE(overflow);
    // Copies that are handed out go with the manager as well, though they are not below it.
    EXPECT_FALSE(loose);
}

TEST_F(ManagersTest, TimersRunOnClampedRealTimeAndOutliveTheirScene) {
    AddContent("Scenes/Level", "objects: []");
    AddContent("Scenes/Next", "objects: []");
    Scenes::LoadNow("Level");
    EXPECT_EQ(TimeManager::deltaTime(), 0);
    SimpleTimer half;
    half.SetTimeScale(0.5f);
    TimeManager::Instance().Add(half);
    Scenes::LoadNow("Next");
    // With the game's time stopped, what the timers still measure is real time.
    Time::SetScale(0);

    Step(2, 0.35f);
    // A frame of 0.35 seconds is cut to 0.1, but the age below is not: 0.35 + 0.35 + 0.02 = 0.72.
    // The timer's scale halves its delta, 0.02 to 0.01, and leaves its age alone.
    EXPECT_FLOAT_EQ(TimeManager::deltaTime(), 0.1f);
    Step(1, 0.02f);
    EXPECT_NEAR(TimeManager::deltaTime(), 0.02f, 1e-6);
    EXPECT_NEAR(half.deltaTime(), 0.01f, 1e-6);
    EXPECT_NEAR(half.TimeSinceBirth(), 0.72f, 1e-6);
}

TEST_F(ManagersTest, AResourceLoadsOnDemandAndCopiesOnlyTemplates) {
    AddContent("Plank", "components: [Plank]");
    AddContent("Almanac", "asset: Almanac");
    Purser& purser = Spawn<Purser>("components: [Purser: {Cargo: Plank}]");
    const PrefabResource& cargo = purser.Cargo;
    EXPECT_TRUE(cargo.IsSet());
    purser.StartRoutine(cargo.LoadASync());
    // Starting the routine does not finish the load; that takes a step.
    EXPECT_FALSE(cargo.LoadAsyncComplete());
    EXPECT_FALSE(cargo.Asset());
    Step();
    EXPECT_TRUE(cargo.LoadAsyncComplete());
    EXPECT_EQ(cargo.Asset(), Resources::LoadObject("Plank"));
    EXPECT_FALSE(cargo.Load<Purser>());
    cargo.UnLoad();
    EXPECT_FALSE(cargo.Asset());
    // Works after UnLoad, because the resource is loaded again when it is needed.
    EXPECT_FALSE(cargo.Instantiate<Plank>()->IsTemplate());
    EXPECT_NE(cargo.Instantiate(), cargo.Load());

    // Almanac is an asset and not a template, so it does not count as set, and Instantiate returns
    // the shared asset instead of a copy.
    EXPECT_FALSE(PrefabResource("Almanac").IsSet());
    EXPECT_EQ(PrefabResource("Almanac").Instantiate(), Almanac::Instance());
    EXPECT_FALSE(PrefabResource("Nothing").Instantiate());
    // The resource is a temporary that is gone after this statement, so the routine must not
    // depend on it in the steps that follow.
    purser.StartRoutine(PrefabResource("Almanac").LoadASync());
    Step(2);
}

TEST_F(ManagersTest, TheCheckFindsAResourceThatIsNotThere) {
    // Of the three, just the missing name is reported. A resource that is left unset is allowed.
    AddContent("Hold", "components: [Purser: {Cargo: Nothing}, Purser: {Cargo: Hold}, Purser]");
    EXPECT_THAT(ContentCheck::Run(), ElementsAre(HasSubstr("there is no resource \"Nothing\"")));
}

}  // namespace
