/*
 * Feeds lists of points to a ribbon renderer in a test world and checks the mesh it builds from
 * them: corners, winding, texture coordinates and alpha, and an empty mesh when there is no
 * segment to draw. Each test spawns its ribbon through one fixture helper, sets the points and
 * reads the mesh back.
 */
#include "game/combat/turrets/ribbon_renderer.h"
#include "tests/support/world_test.h"

namespace {

class RibbonTest : public WorldTest {
protected:
    RibbonRenderer& Ribbon(std::string_view fields = "") {
        // Format turns doubled braces into single ones, so the caller's fields land inside the
        // component's own braces.
        auto& ribbon = Spawn<RibbonRenderer>(
            Format("{{position: [0, 0, 5], components: [MeshRenderer, RibbonRenderer: {{{0}}}]}}", fields));
        Step();
        return ribbon;
    }
};

TEST_F(RibbonTest, TwoPointsMakeAFlatQuadSeenFromBothSides) {
    RibbonRenderer& ribbon = Ribbon();
    ribbon.SetVertices(std::vector<Vector3>{{0, 0, 5}, {10, 0, 5}});
    const Mesh& mesh = Require(ribbon.GetMesh());
    EXPECT_EQ(Require(ribbon.GetComponent<MeshRenderer>()).SharedMesh(), &mesh);
    ASSERT_EQ(mesh.Vertices().size(), 4u);
    EXPECT_EQ(mesh.Indices().size(), 12u);
    // The last six indices are the first two triangles with their first two corners swapped (0 1 2
    // becomes 1 0 2), so four vertices serve both windings.
    EXPECT_EQ(mesh.Indices(), (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3, 1, 0, 2, 1, 2, 3}));
    // Local to the ribbon, which stands 5 along z: the strip runs along x, half a unit to either side.
    const std::vector<Vector3> corners = {{0, 0, -0.5f}, {0, 0, 0.5f}, {10, 0, -0.5f}, {10, 0, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_THAT(mesh.Vertices()[i].position, IsWithin(1e-5f, corners[i])) << i;
        EXPECT_EQ(mesh.Vertices()[i].normal, Axis::Up);
    }
    EXPECT_EQ(mesh.Vertices()[0].uv, Vector2(0, 0));
    EXPECT_EQ(mesh.Vertices()[3].uv, Vector2(1, 1));
}

TEST_F(RibbonTest, AlphaFadesAlongTheStripWhenTheCurveHasTwoKeys) {
    struct Case {
        std::string curve;
        float lastAlpha;
    };
    for (const Case& test : std::vector<Case>{{"[[0, 1], [1, 0]]", 0}, {"[[0, 0.3]]", 1}}) {
        SCOPED_TRACE(test.curve);
        RibbonRenderer& ribbon = Ribbon("m_alphaCurve: " + test.curve);
        // Three points give six vertices and two segments of 12 indices; vertex 5 belongs to the
        // last point. The single key of 0.3 leaves alpha at 1.
        ribbon.SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, 0, 4}, {0, 0, 8}});
        const Mesh& mesh = Require(ribbon.GetMesh());
        EXPECT_EQ(mesh.Indices().size(), 24u);
        EXPECT_FLOAT_EQ(mesh.Vertices()[5].color.a, test.lastAlpha);
        EXPECT_FLOAT_EQ(mesh.Vertices()[0].color.a, 1);
    }
}

TEST_F(RibbonTest, FewerThanTwoPointsClearTheStrip) {
    RibbonRenderer& ribbon = Ribbon();
    // Filled first, so that the empty mesh below comes from clearing.
    ribbon.SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, 0, 4}});
    for (const auto& points : {std::vector<Vector3>{{1, 0, 0}}, std::vector<Vector3>{}}) {
        ribbon.SetVertices(points);
        EXPECT_TRUE(Require(ribbon.GetMesh()).Vertices().empty());
        EXPECT_TRUE(Require(ribbon.GetMesh()).Indices().empty());
    }
}

}  // namespace
