/*
 * Drives SceneRoot through small spawned scenes and checks what it collects, when its lists stop
 * following the scene, and which root is the registered one. Three kinds of small components
 * defined first give it something to find: one that notes resets, one swipe target and a crew
 * class with a derived gunner. The reset notes go to one static list, which the fixture clears, so
 * a test starts with none left from the test before. The later tests cover the level's lighting,
 * the layer mask and the content check that ties level quests to scenes.
 */
#include "game/battle/scene_root.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "engine/render/camera_effects.h"
#include "engine/render/environment.h"
#include "framework/scripting/quests/quest_tag.h"
#include "game/battle/objectives/tag_lookup.h"
#include "game/combat/destructable.h"
#include "game/combat/projectiles/swipe_target.h"
#include "tests/support/world_test.h"

namespace {

/// Notes each reset in one shared list, by its object's name.
class ResetNote final : public Component, public IResetable {
public:
    // Static, because the components are built from scene text and the test holds no pointer to
    // them. One shared list also records the order of calls across objects.
    static inline std::vector<std::string> resets;
    void Reset() override { resets.push_back(GetGameObject().Name()); }

private:
    REFLECTED(ResetNote);
};
REFLECT(ResetNote, Component) {}

class Target final : public Component, public ISwipeTarget {
public:
    // The target stands still at the origin: these tests look only at its flag and at whether it
    // is listed.
    Vector3 position() const override { return {}; }
    Vector3 velocity() const override { return {}; }
    Vector3 PredictPosition(float) const override { return {}; }
    bool Targeted() const override { return targeted; }
    void SetTargeted(bool value) override { targeted = value; }
    // Starts as true, so that a clear by AddTarget can be seen; from false the check would pass
    // without one.
    bool targeted = true;

private:
    REFLECTED(Target);
};
REFLECT(Target, Component) {}

// Left open for Gunner to derive from, so that a search for Crew has to find a derived component
// as well.
class Crew : public Component {
    REFLECTED(Crew);
};
REFLECT(Crew, Component) {}

// A Crew that is also IResetable, while a plain Crew is not. The narrowed search keeps this one
// and drops the other.
class Gunner final : public Crew, public IResetable {
public:
    void Reset() override {}

private:
    REFLECTED(Gunner);
};
REFLECT(Gunner, Crew) {}

class SceneRootTest : public WorldTest {
protected:
    SceneRootTest() {
        ResetNote::resets.clear();
        // No list in these tests carries the sails tag, which makes it the tag for a search that
        // finds nothing.
        AddContent("Data/Tags", "asset: QuestTag\nentries: {guns: {}, flags: {}, sails: {}}");
    }
};

TEST_F(SceneRootTest, TheListsAreLookedUpAfreshUntilInitialiseTakesThemForGood) {
    auto& root = Spawn<SceneRoot>("components: [SceneRoot]");
    Spawn("components: [Destructable]");
    EXPECT_EQ(root.Destructables().size(), 1u);
    Spawn("components: [Destructable]");
    // The second call sees the new object, so the first answer was not kept. After Initialise a
    // third one is spawned and the count stays at 2.
    EXPECT_EQ(root.Destructables().size(), 2u);
    root.Initialise();
    Spawn("components: [Destructable]");
    EXPECT_EQ(root.Destructables().size(), 2u);
    EXPECT_EQ(SceneRoot::Instance(), &root);
}

TEST_F(SceneRootTest, AListWithTwoOfTheTagsIsFoundOnce) {
    auto& root = Spawn<SceneRoot>("components: [SceneRoot]");
    auto& both = Spawn<QuestTagList>("components: [QuestTagList: {m_tagList: [Data/Tags/flags, Data/Tags/guns]}]");
    auto& guns = Spawn<QuestTagList>("components: [QuestTagList: {m_tagList: [Data/Tags/guns]}]");
    // An empty tag list matches neither tag and must stay out of both results.
    Spawn("components: [QuestTagList: {m_tagList: []}]");
    const std::vector<Ref<QuestTag>> tags{Resources::Load<QuestTag>("Data/Tags/guns"),
                                          Resources::Load<QuestTag>("Data/Tags/flags")};
    // The tags are asked for as guns then flags, while the first list holds them as flags then
    // guns. It matches twice and still appears once, ahead of the list spawned after it.
    EXPECT_EQ(root.FindTagLists(tags), (std::vector<Ref<QuestTagList>>{&both, &guns}));
    EXPECT_EQ(root.FindTagLists(tags[1].Get()), (std::vector<Ref<QuestTagList>>{&both}));
}

TEST_F(SceneRootTest, TaggedComponentsComeOnceEachFromListsThatHaveThemAndCanBeNarrowedToARole) {
    auto& root = Spawn<SceneRoot>("components: [SceneRoot]");
    auto& gunner = Spawn<Gunner>("components: [QuestTagList: {m_tagList: [Data/Tags/flags, Data/Tags/guns]}, Gunner]");
    auto& crew = Spawn<Crew>("components: [QuestTagList: {m_tagList: [Data/Tags/guns]}, Crew]");
    // This list matches both tags, but its object has no Crew. It must add nothing to the results,
    // not even a null entry.
    Spawn("components: [QuestTagList: {m_tagList: [Data/Tags/guns, Data/Tags/flags]}]");
    auto* guns = Resources::Load<QuestTag>("Data/Tags/guns");
    auto* flags = Resources::Load<QuestTag>("Data/Tags/flags");
    const std::vector<Ref<QuestTag>> both{guns, flags};

    EXPECT_EQ(FindWithTag<Crew>(root, both), (std::vector<Crew*>{&gunner, &crew}));
    EXPECT_EQ(FindWithTag<Crew>(root, flags), (std::vector<Crew*>{&gunner}));
    // The second type narrows the result and sets its pointer type: the plain Crew carries the
    // guns tag but is no IResetable, so just the gunner is left. The extra parentheses keep the
    // comma of the template arguments from splitting the macro's arguments.
    EXPECT_EQ((FindWithTag<Crew, IResetable>(root, both)), (std::vector<IResetable*>{&gunner}));
    EXPECT_TRUE(FindWithTag<Crew>(root, Resources::Load<QuestTag>("Data/Tags/sails")).empty());
}

TEST_F(SceneRootTest, AResetReachesInactiveObjectsInHierarchyOrderAndSkipsDestroyedOnes) {
    auto& root = Spawn<SceneRoot>(R"(
        components: [SceneRoot]
        children:
          - {name: a, components: [ResetNote]}
          - {name: b, active: false, components: [ResetNote], children: [{name: c, components: [ResetNote]}]}
          - {name: d, components: [ResetNote]})");
    // Initialise runs while d is still alive, and d is destroyed before the reset, so the root has
    // to cope with an object that went away after it was set up.
    root.Initialise();
    DestroyNow(FindObjectNamed("d"));
    root.ResetResetables();
    // b is inactive itself and c sits under an inactive parent, yet both are reset. The child
    // comes right after its parent, before any later sibling.
    EXPECT_EQ(ResetNote::resets, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(root.Resetables().size(), 3u);
}

TEST_F(SceneRootTest, ASwipeTargetIsListedOnceAndClearedOnlyWhenItJoins) {
    auto& root = Spawn<SceneRoot>("components: [SceneRoot]");
    auto& target = Spawn<Target>("components: [Target]");
    root.AddTarget(target);
    EXPECT_FALSE(target.targeted);
    // Set by hand between the two calls: if the second AddTarget cleared the flag again, the next
    // check would see false.
    target.targeted = true;
    root.AddTarget(target);
    EXPECT_TRUE(target.targeted);
    EXPECT_EQ(root.SwipeTargets().size(), 1u);
    root.RemoveTarget(target);
    EXPECT_TRUE(root.SwipeTargets().empty());
}

TEST_F(SceneRootTest, OnlyTheRegisteredRootUnregistersWhenDestroyed) {
    auto& first = Spawn<SceneRoot>("components: [SceneRoot]");
    auto& second = Spawn<SceneRoot>("components: [SceneRoot]");
    // A newly spawned root takes over the registration from the one before it.
    EXPECT_EQ(SceneRoot::Instance(), &second);
    DestroyNow(&first.GetGameObject());
    // The first root is no longer registered, so its destruction must leave the second in place.
    // Just the end of the second empties the registration, after which Instance gives null.
    EXPECT_EQ(SceneRoot::Instance(), &second);
    DestroyNow(&second.GetGameObject());
    EXPECT_FALSE(SceneRoot::Available());
    EXPECT_EQ(SceneRoot::Instance(), nullptr);
}

TEST_F(SceneRootTest, TheLevelsLightingGradesTheMainCameraAndSetsTheSky) {
    MountGameContent();
    auto& environment = Spawn<Environment>("components: [Environment]");
    // The tag makes this the main camera's object. It and the environment are there before the
    // root is spawned, and the results are read after one step.
    auto& grading = Spawn<ColorGrading>("tag: MainCamera\ncomponents: [Camera, ColorGrading]");
    AddContent("Data/TestLighting", "asset: LightingSetup\nCLUT: Art/Screens/backdrop\nSkybox: Materials/Skies/Day");
    Spawn("components: [SceneRoot: {m_lightingSetup: Data/TestLighting}]");
    Step();
    EXPECT_EQ(environment.Sky(), Resources::Load<Material>("Materials/Skies/Day"));
    EXPECT_EQ(grading.LookupTexture(), Resources::Load<Texture>("Art/Screens/backdrop"));
}

TEST(LayerHelperTest, AMaskTakesEachLayerByItsLowFiveBits) {
    const int layers[] = {0, 3, 35};
    // 35 is 100011 in binary and its low five bits are 3, so it falls on the same bit as layer 3.
    // Bits 0 and 3 give 1 + 8 = 9.
    EXPECT_EQ(LayerHelper::Mask(layers), 9);
}

TEST_F(SceneRootTest, TheCheckWantsEachLevelAndItsSceneToNameEachOtherOverAnIsland) {
    // Cove and the cove quest form the sound pair: the root names the quest, the quest names the
    // scene, and both a SceneProxy and an island are present. The other entries each break at
    // least one of these ties, apart from the isle island, whose scene exists.
    AddContent("Scenes/Cove",
               "objects: [{name: root, components: [SceneRoot: {m_levelQuest: Quests/cove}, SceneProxy]}]");
    AddContent("Scenes/Reef", "objects: [{name: root, components: [SceneRoot: {m_levelQuest: Quests/cove}]}]");
    AddContent("Scenes/Bare", "objects: [{name: root, components: [SceneRoot]}]");
    AddContent("Scenes/Isle", "objects: [{name: rocks}]");
    AddContent("Quests/isle", "asset: IslandData\nm_sceneName: Isle");
    AddContent("Quests/cove", "asset: LevelQuest\nSceneName: Cove\nIsland: Quests/isle");
    AddContent("Quests/shoal", "asset: LevelQuest\nSceneName: Shoal\nIsland: Quests/isle");
    AddContent("Quests/lagoon", "asset: LevelQuest\nSceneName: Isle");
    AddContent("Quests/drift", "asset: LevelQuest\nSceneName: Cove\nIsland: Quests/atoll");
    AddContent("Quests/atoll", "asset: IslandData\nm_sceneName: Atoll");
    const std::vector<std::string> problems = ContentCheck::Run();
    const auto count = [&](std::string_view text) {
        // Counts the problems that contain the text, so a problem that holds it twice still counts
        // as one.
        return std::ranges::count_if(problems,
                                     [&](const std::string& each) { return each.find(text) != std::string::npos; });
    };
    // Reef and Bare have roots without a SceneProxy. Isle has no root and is not counted here. On
    // failure the whole list of problems is printed.
    EXPECT_EQ(count("needs a SceneProxy"), 2) << Join(problems, "\n");
    // Reef's root names the cove quest, but that quest's scene is Cove.
    EXPECT_EQ(count("names the level quest"), 1);
    EXPECT_EQ(count("not this one"), 1);
    EXPECT_EQ(count("no level scene \"Shoal\""), 1);
    // These are lagoon, whose scene Isle holds just rocks, and drift, whose scene Cove has a root
    // that plays the cove quest instead.
    EXPECT_EQ(count("has no root that plays it"), 2);
    // Of the four level quests, lagoon is the one that leaves Island out.
    EXPECT_EQ(count("set Island"), 1);
    EXPECT_EQ(count("\"Atoll\" does not exist"), 1);
}

}  // namespace
