/*
 * Brings buildings down in a simulated scene and checks what stands, what is hidden and what flies
 * afterwards. A test spawns a small tower or the authored hut, destroys it through its
 * Destructable or directly through Building, and steps the physics before it reads velocities.
 * Resetting the Destructable makes the building whole again. The tower's parts are looked up by
 * name under the object called tower, so two towers must not stand at once.
 */
#include "game/combat/damage/building.h"

#include "engine/render/mesh_renderer.h"
#include "game/combat/destructable.h"
#include "tests/support/world_test.h"

namespace {

class BuildingTest : public WorldTest {
protected:
    BuildingTest() {
        MountGameContent();
        // Stone and Wreck use one shader, shadow_blob another. Of Ruin's two renderers, the wall
        // takes over the building's material in the destroyed-model test while the shade keeps its
        // own.
        AddContent("Test/Stone", "{asset: Material, shader: Shaders/Textured}");
        AddContent("Test/Wreck", "{asset: Material, shader: Shaders/Textured}");
        AddContent("Test/shadow_blob", "{asset: Material, shader: Shaders/Fading}");
        AddContent("Test/Ruin", R"(
            children:
              - {name: wall, components: [MeshRenderer: {material: Test/Wreck}]}
              - {name: shade, components: [MeshRenderer: {material: Test/shadow_blob}]}
        )");
    }

    /// A tower, whose rubble may already stand in the scene, and whose prepared pieces stand ten units to either side;
    /// it may also have a destroyed-model template, and further components.
    Building& Tower(std::string_view extra = "", bool rubbleStands = false, std::string_view components = "") {
        // Doubled braces come out of Format as single ones. The text for {0} lands inside
        // Building's field map, right after m_buildingPieces, so it must start with a comma; {2}
        // must be a whole list entry starting with a dash. Gravity is off on both pieces, so that
        // their movement comes from the collapse.
        auto& tower = Spawn<Building>(Format(R"(
            name: tower
            components:
              - Destructable
              - BoxCollider: {{size: [4, 10, 4]}}
              - Building: {{m_rubble: $rubble, m_building: $intact, m_buildingPieces: $pieces{0}}}
              {2}
            children:
              - {{name: intact, components: [MeshRenderer: {{material: Test/Stone}}]}}
              - {{name: rubble, active: {1}}}
              - name: pieces
                children:
                  - {{name: left, position: [-10, 0, 0], components: [Rigidbody: {{gravity: false}}, SphereCollider]}}
                  - {{name: right, position: [10, 0, 0], components: [Rigidbody: {{gravity: false}}, SphereCollider]}}
        )",
                                             extra, rubbleStands, components));
        Step();
        return tower;
    }
    /// Below the tower, active or not.
    static GameObject& Named(std::string_view name) {
        return Require(Find(Require(FindObjectNamed("tower")).GetTransform(), name));
    }
    // Depth first, the node itself before its children, so the first match wins if a name occurs
    // twice. Null means no match.
    static GameObject* Find(Transform& node, std::string_view name) {
        if (node.Name() == name) return &node.GetGameObject();
        for (Transform* child : node.Children()) {
            if (GameObject* found = Find(*child, name)) return found;
        }
        return nullptr;
    }
};

TEST_F(BuildingTest, ABuildingWearsItsSwappersGroupOnItsOwnCopiesAndKeepsItThroughAReset) {
    AddContent("Test/Washed", "{asset: Material, shader: Shaders/Textured, colors: {_Color: \"#808080\"}}");
    Building& tower = Tower("", false,
                            "- MaterialSwapper: {m_swapGroups: [{m_groupName: washed, m_materialSwaps: "
                            "[{m_defaultMaterial: Test/Stone, m_swapMaterial: Test/Washed}]}]}");
    const auto worn = [&] { return Require(Named("intact").GetComponent<MeshRenderer>()).SharedMaterial(); };
    const Material* washed = Resources::Load<Material>("Test/Washed");
    ASSERT_NE(worn(), washed) << "a copy of its own, which a flash may touch";
    EXPECT_EQ(worn()->GetColor("_Color"), washed->GetColor("_Color"));
    Require(tower.GetComponent<Destructable>()).Reset();
    EXPECT_EQ(worn()->GetColor("_Color"), washed->GetColor("_Color"));
}

TEST_F(BuildingTest, ABuildingCollapsesOncePushingItsPiecesFromBelowTheBlowAndStandsAgainAfterAReset) {
    Building& tower = Tower();
    GameObject& intact = Named("intact");
    auto& destructable = Require(tower.GetComponent<Destructable>());
    // The shot shares x = -10 with the left piece and is 20 units from the right one. A push from
    // below it therefore lifts the left piece with no sideways part and drives the right one
    // towards +x.
    GameObject& shot = Spawn("{name: shot, position: [-10, 0, 0]}");
    destructable.ApplyDamage(100, &shot.GetTransform());
    Rigidbody& left = Require(Named("left").GetComponent<Rigidbody>());
    Rigidbody& right = Require(Named("right").GetComponent<Rigidbody>());
    Step(1, Time::FixedDeltaTime);
    EXPECT_TRUE(tower.IsDestroyed());
    EXPECT_FALSE(intact.ActiveSelf());
    EXPECT_TRUE(Named("rubble").ActiveSelf());
    EXPECT_FALSE(Require(tower.GetComponent<BoxCollider>()).Enabled());
    EXPECT_GT(left.Velocity().y, 0);
    EXPECT_NEAR(left.Velocity().x, 0, 1e-3f) << "straight above the blow";
    EXPECT_GT(right.Velocity().x, 0);

    // With gravity off a coasting piece keeps its velocity, so the exact comparison would show
    // even a slight second push.
    const Vector3 before = right.Velocity();
    // Goes past the Destructable, so the building itself has to refuse the second collapse.
    tower.BlowUp(&shot.GetTransform());
    Step(1, Time::FixedDeltaTime);
    EXPECT_EQ(right.Velocity(), before) << "a second collapse pushes nothing";

    destructable.Reset();
    EXPECT_FALSE(tower.IsDestroyed());
    EXPECT_TRUE(intact.ActiveSelf());
    EXPECT_FALSE(Named("pieces").ActiveSelf());
}

TEST_F(BuildingTest, WithoutASourceThePushComesFromBelowTheBuilding) {
    Building& tower = Tower();
    Rigidbody& left = Require(Named("left").GetComponent<Rigidbody>());
    Rigidbody& right = Require(Named("right").GetComponent<Rigidbody>());
    // The tower stands at the origin between pieces at x = -10 and x = 10, so a push from below
    // its middle throws them apart with equal lift.
    tower.TestBlowUp();
    Step(1, Time::FixedDeltaTime);
    EXPECT_LT(left.Velocity().x, 0);
    EXPECT_GT(right.Velocity().x, 0);
    EXPECT_GT(left.Velocity().y, 0);
    EXPECT_NEAR(left.Velocity().y, right.Velocity().y, 1e-3f);
}

TEST_F(BuildingTest, ADestroyedModelShowsInTheBuildingsMaterialAndMayHideTheRubble) {
    for (const bool hideRubble : {true, false}) {
        SCOPED_TRACE(hideRubble);
        // Named expects one object called tower, so the previous round's must be gone before the
        // next is spawned.
        DestroyNow(FindObjectNamed("tower"));
        // The rubble is active beforehand, so with the flag set the collapse itself has to switch
        // it off; rubble that began inactive would prove less.
        Building& tower = Tower(Format(", m_onDestroyPrefab: Test/Ruin, m_hideRubbleOnDestroy: {0}", hideRubble), true);
        tower.TestBlowUp();
        GameObject& ruin = Require(tower.DestroyedCopy());
        EXPECT_TRUE(ruin.ActiveSelf());
        EXPECT_EQ(Named("rubble").ActiveSelf(), !hideRubble);
        // Compared by address below: the wall must wear the very material object of the intact
        // part, not one that looks alike.
        const auto* stone = Require(Named("intact").GetComponent<MeshRenderer>()).SharedMaterial();
        const auto renderers = ruin.GetComponentsInChildren<MeshRenderer>();
        ASSERT_EQ(renderers.size(), 2u);
        EXPECT_EQ(renderers[0]->SharedMaterial(), stone);
        EXPECT_EQ(Require(renderers[1]->SharedMaterial()).Name(), "shadow_blob");
    }
}

TEST_F(BuildingTest, TheAuthoredHutFallsToRubbleFlingsItsPiecesAndAfterEachResetStandsWholeAgain) {
    // This template comes from the mounted game content, so the part names and the count of ten
    // bodies used below must be kept in step with it.
    GameObject& hut = Spawn("{template: Prefabs/Buildings/Hut, position: [0, 1, 0]}");
    Step();
    auto& building = Require(hut.GetComponent<Building>());
    auto& destructable = Require(hut.GetComponent<Destructable>());
    GameObject& intact = Require(Find(hut.GetTransform(), "intact"));
    GameObject& rubble = Require(Find(hut.GetTransform(), "rubble"));
    GameObject& roof = Require(Find(hut.GetTransform(), "fragment_5"));
    const Vector3 roofAt = roof.GetTransform().LocalPosition();
    EXPECT_EQ(
        CountOf(Require(Find(hut.GetTransform(), "fragments")).GetComponentsInChildren<Rigidbody>(Inactive::Include)),
        10);
    // The second life repeats the checks, so whatever the first reset failed to restore shows up
    // there.
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        EXPECT_TRUE(intact.ActiveSelf());
        EXPECT_FALSE(rubble.ActiveSelf());
        destructable.GetGameObject().SendMessage("OnHitByProjectile", HitByEvent(nullptr, nullptr, 1000));
        EXPECT_TRUE(building.IsDestroyed());
        EXPECT_FALSE(intact.ActiveSelf());
        EXPECT_TRUE(rubble.ActiveSelf());
        // Pushed from below the blow, then falling under gravity into the sea.
        StepSeconds(0.2f);
        EXPECT_GT(Length(Require(roof.GetComponent<Rigidbody>()).Velocity()), 0.5f) << "flying";
        StepSeconds(3);
        EXPECT_LT(roof.GetTransform().Position().y, 0) << "fallen into the sea";

        destructable.Reset();
        EXPECT_FALSE(building.IsDestroyed());
        EXPECT_EQ(destructable.Damage(), 0);
        EXPECT_THAT(roof.GetTransform().LocalPosition(), IsWithin(1e-3f, roofAt)) << "back in place";
        Step();
    }
}

}  // namespace
