/*
 * Checks three helpers around drawing: one swaps materials by named group, one adds up what the
 * meshes in a scene cost, and one draws an arrow out of lines. None of them needs a picture, as
 * the tests read the renderer's material, the analysis's list and the recorded line vertices.
 */
#include "framework/core/assets/material_swapper.h"
#include "framework/core/tools/gizmo_helpers.h"
#include "framework/core/tools/scene_analysis.h"
#include "tests/support/world_test.h"

namespace {

using DrawingHelpersTest = WorldTest;

TEST_F(DrawingHelpersTest, MaterialsSwapBetweenGroupsByWayOfTheirDefaults) {
    AddContent("Paint", "asset: Material\nentries: {wood: {}, burnt: {}, wet: {}}");
    auto& swapper = Spawn<MaterialSwapper>(R"(
        components:
          - MaterialSwapper:
              m_swapGroups:
                - {m_groupName: fire, m_materialSwaps: [{m_defaultMaterial: Paint/wood, m_swapMaterial: Paint/burnt}]}
                - {m_groupName: rain, m_materialSwaps: [{m_defaultMaterial: Paint/wood, m_swapMaterial: Paint/wet}]}
                - {m_groupName: plain}
        children: [{active: false, components: [MeshRenderer: {material: Paint/wood}]}]
    )");
    const auto shown = [&] {
        // The renderer's object is inactive, so it must be asked for expressly; the swapper has to
        // reach it as well.
        return swapper.GetComponentInChildren<MeshRenderer>(Inactive::Include)->SharedMaterial()->Name();
    };
    Step();
    swapper.SetCurrentGroup("FIRE");
    // Group names are matched by case, and an unknown one changes nothing.
    EXPECT_EQ(shown(), "wood");
    swapper.SetCurrentGroup("fire");
    EXPECT_EQ(shown(), "burnt");
    // The group is found by a material that it swaps in. Rain knows wood but not burnt, so the
    // fire swap has to be undone first: burnt to wood, then wood to wet.
    swapper.SetGroup(Resources::Load<Material>("Paint/wet"));
    EXPECT_EQ(shown(), "wet");
    EXPECT_EQ(swapper.CurrentGroup(), "rain");
    swapper.SetSelectedIndex(2);
    // A group without swaps leaves the defaults showing.
    EXPECT_EQ(shown(), "wood");
}

TEST_F(DrawingHelpersTest, AMeshCostsItsTrianglesForEachUse) {
    Mesh& quad = CreateAsset<Mesh>(Mesh::Shape::Quad);
    Mesh& box = CreateAsset<Mesh>(Mesh::Shape::Box);
    for (Mesh* mesh : {&quad, &box, &quad, &quad})
        GameObject::Create("").AddComponent<MeshRenderer>().SetSharedMesh(mesh);

    SceneAnalysis analysis;
    analysis.Analyse();
    // The second run must start its list anew, or meshes and costs would be counted twice.
    analysis.Analyse();
    ASSERT_EQ(CountOf(analysis.meshes), 2);
    // The dearest comes first: one box of 12 triangles, then three quads of 2, which make 6.
    EXPECT_EQ(analysis.meshes[0].cost, 12);
    EXPECT_EQ(analysis.meshes[1].cost, 6);
}

TEST_F(DrawingHelpersTest, AnArrowHasItsHeadJustPastTheMiddle) {
    Gizmos gizmos;
    GizmoHelpers::DrawDirecton(gizmos, {0, 0, 0}, {0, 0, 100});
    ASSERT_EQ(CountOf(gizmos.LineVertices()), 6);
    // The middle is at 50. The head's point lies 2.5 beyond it, and its side ends 5 further back
    // and 5 out, at 47.5.
    EXPECT_THAT(gizmos.LineVertices()[2].position, IsWithin(1e-3f, Vector3(0, 0, 52.5f)));
    EXPECT_THAT(gizmos.LineVertices()[3].position, IsWithin(1e-3f, Vector3(-5, 0, 47.5f)));
}

}  // namespace
