/*
 * Tests the moving shine at three levels: the second UV set written into a mesh, the scroll offset
 * that the settings write into a material over time, and the way a group hands its settings to its
 * children. The fixture loads one settings asset and its material, which the tests share by name
 * or through the pointer.
 */
#include "game/battle/hud/highlighter.h"

#include "engine/ui/layout/layout.h"
#include "tests/support/world_test.h"

namespace {

class HighlighterTest : public WorldTest {
protected:
    HighlighterTest() {
        MountGameContent();
        AddContent("Test/Shine", "asset: Material");
        settings = &Load<HighlighterSettings>("Test/Sweep", R"(
            asset: HighlighterSettings
            m_highlightMaterial: Test/Shine
            m_uvPosition: [[0, 0], [1, 1]]
            m_tintCurve: [[0, 0], [1, 1]]
            m_tintTo: [1, 0, 0, 1]
        )");
    }

    HighlighterSettings* settings;
};

TEST_F(HighlighterTest, TheBandRunsAcrossTheReferenceWhereverThePivotLies) {
    for (const char* pivot : {"[0, 0]", "[0.5, 0.5]", "[1, 0.25]"}) {
        SCOPED_TRACE(pivot);
        auto& shine = Spawn<Highlighter>(Format(R"(
            components: [Canvas]
            children:
              - components: [RectTransform: {{anchor: center, size: [200, 50], pivot: {0}}}, Image, Highlighter: {{m_settings: Test/Sweep}}]
        )",
                                                pivot));
        // The Step and the rebuild give the rectangle its final size before the quad is built from
        // it.
        Step();
        Layout::RebuildNow();
        UiMesh mesh;
        mesh.AddQuad(shine.GetRect().LocalRect(), {0, 0, 1, 1}, Color::White);
        shine.ModifyMesh(mesh);
        // The limits start outside the expected range, so the first vertex replaces them.
        float minX = 99, maxX = -99, minY = 99, maxY = -99;
        for (const Vertex& vertex : mesh.vertices) {
            minX = std::min(minX, vertex.uv1.x), maxX = std::max(maxX, vertex.uv1.x);
            minY = std::min(minY, vertex.uv1.y), maxY = std::max(maxY, vertex.uv1.y);
        }
        EXPECT_NEAR(minX, 0, 1e-4f);
        // The coordinates are measured in heights of the rectangle: 200 / 50 = 4 across and 1 up.
        // A pivot moves the local corners but must not shift this range.
        EXPECT_NEAR(maxX, 4, 1e-4f);
        EXPECT_NEAR(minY, 0, 1e-4f);
        EXPECT_NEAR(maxY, 1, 1e-4f);
    }
}

TEST_F(HighlighterTest, ASweepTakesTheWidthOverTheSpeedThenRestsAndAnOffsetRunsAhead) {
    // Each offset writes to its own copy, so the two results can be compared and the loaded
    // material stays as it was.
    Material& early = CopyAsset(*settings->HighlightMaterial());
    Material& late = CopyAsset(*settings->HighlightMaterial());
    // 200 wide at speed 100: a sweep of 2 s, then 2 s of rest.
    const auto offsets = [&] {
        settings->UpdateMaterial(4, 2, 1, &early);
        settings->UpdateMaterial(4, 2, 0, &late);
        return std::pair(early.GetFloat("_ScrollOffset"), late.GetFloat("_ScrollOffset"));
    };
    StepSeconds(1);
    const double start = Time::Realtime();
    const auto [ahead, behind] = offsets();
    // The offset runs from 1 to -4 in two seconds and then stays at -4. One second into the sweep
    // it is 1 - 5 * 1 / 2 = -1.5.
    const auto at = [](double t) { return t >= 2 ? -4.0f : static_cast<float>(1 - 5 * t / 2); };
    // A time offset of 1 reads the same four-second cycle one second further on.
    EXPECT_NEAR(ahead, at(std::fmod(start + 1, 4)), 0.05f);
    EXPECT_NEAR(behind, at(std::fmod(start, 4)), 0.05f);
    // Four seconds make one whole cycle, so this shows that the sweep starts again after its rest.
    StepSeconds(4);
    EXPECT_NEAR(offsets().second, at(std::fmod(Time::Realtime(), 4)), 0.05f);
}

TEST_F(HighlighterTest, NothingMovesBeforeTheFirstMeshAndAGroupSharesItsOwnRectangle) {
    auto& shine = Spawn<Highlighter>(R"(
        components: [Canvas]
        children: [{components: [RectTransform: {anchor: center, size: [0, 0]}, Image, Highlighter: {m_settings: Test/Sweep}]}]
    )");
    Step();
    // Seven lies outside the sweep's range of -4 to 1, so any write by UpdateUVs would show.
    Require(shine.AnimatedMaterial()).SetFloat("_ScrollOffset", 7);
    shine.UpdateUVs();
    EXPECT_EQ(Require(shine.AnimatedMaterial()).GetFloat("_ScrollOffset"), 7);

    GameObject& group = Spawn(R"(
        components: [Canvas, RectTransform: {anchor: center, size: [400, 100]}, HighlighterGroup: {m_settings: Test/Sweep, m_timeOffset: 3}]
        children:
          - {name: left, components: [RectTransform: {anchor: left, size: [100, 100]}, Image]}
          - {name: right, active: false, components: [RectTransform: {anchor: right, size: [100, 100]}, Image]}
    )");
    // The inactive child must get its highlighter too. Both measure against the group's rectangle
    // and not their own, so one band crosses them as a single surface.
    for (const char* name : {"left", "right"}) {
        const auto& made = Require(group.GetTransform().Find(name)->GetComponent<Highlighter>());
        EXPECT_EQ(made.ReferenceRect(), group.GetComponent<RectTransform>());
        EXPECT_EQ(made.TimeOffset(), 3);
        EXPECT_EQ(made.Settings(), settings);
    }
}

}  // namespace
