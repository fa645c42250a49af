/*
 * Tests four things that change how a scene looks: models with levels of detail, a cap on shader
 * detail, a horizon and circling gulls. Each test spawns its objects from text and reads the
 * result from active flags, shader limits or transforms. SetLOD takes effect within the call,
 * while the other three do their work as the world is stepped.
 */
#include "game/battle/scene_detail.h"

#include "engine/render/camera.h"
#include "engine/render/shader.h"
#include "tests/support/world_test.h"

namespace {

class SceneDetailTest : public WorldTest {};

TEST_F(SceneDetailTest, OneLevelOfDetailShowsAndAnIndexOutsideHidesAll) {
    auto& lods = Spawn<LODManager>(R"(
        components: [LODManager: {Lods: [{Models: [./a0, ./a1]}, {Models: [./b]}, {Models: [./c]}]}]
        children: [{name: a0}, {name: a1}, {name: b}, {name: c}]
    )");
    // Gives the flags in the order a0, a1, b, c; the first two belong together to level 0.
    const auto shown = [&] {
        std::vector<bool> result;
        for (const char* name : {"a0", "a1", "b", "c"})
            result.push_back(lods.GetTransform().Find(name)->GetGameObject().ActiveSelf());
        return result;
    };
    lods.SetLOD(1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));
    lods.SetLOD(0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
    // There are three levels, so 5 matches none, and it is not clamped to the last one.
    lods.SetLOD(5);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(SceneDetailTest, ShaderDetailIsCappedWhenTheSettingsStart) {
    MountGameContent();
    Shader& painted = *Shader::Find("Painted");
    Shader& textured = *Shader::Find("Textured");
    const int before = textured.MaximumLod();
    // The second entry is empty and names no shader; it has to be passed over without touching any
    // other shader's limit.
    Spawn(R"(
        components: [ShaderLODSettings: {m_instances: [{shader: Shaders/Painted, desiredLOD: MobileDiffuse}, {}]}]
    )");
    EXPECT_NE(painted.MaximumLod(), 150);
    Step();
    EXPECT_EQ(painted.MaximumLod(), 150);
    EXPECT_EQ(textured.MaximumLod(), before);
}

TEST_F(SceneDetailTest, TheHorizonTurnsWithTheCameraButStaysLevel) {
    auto& camera = Spawn<Camera>(R"(
        components: [Camera]
        children: [{name: horizon, components: [Horizon: {m_camera: ..}]}]
    )");
    auto& loose = Spawn("components: [Horizon]");  // without a camera it does nothing
    // The camera looks down at a slant. With the height taken out, (1, -1, 1) leaves (1, 0, 1),
    // which is about (0.707, 0, 0.707) at length one.
    camera.GetTransform().SetRotation(LookRotation(Normalized(Vector3(1, -1, 1))));
    Step();
    Transform& horizon = *camera.GetTransform().Find("horizon");
    EXPECT_THAT(horizon.Forward(), IsWithin(1e-4f, Normalized(Vector3(1, 0, 1))));
    EXPECT_THAT(horizon.Up(), IsWithin(1e-4f, Vector3(0, 1, 0)));
    EXPECT_THAT(loose.GetTransform().Forward(), IsWithin(1e-4f, Vector3(0, 0, 1)));
}

TEST_F(SceneDetailTest, GullsCircleTheirAnchorOutOfStepAndStopWhileTimeStands) {
    const auto spawnGull = [&] {
        return &Spawn<Seagull>(R"(
            components: [Seagull: {m_birdRoot: ./bird}]
            children: [{name: bird, position: [0, 3, 0]}]
        )");
    };
    Seagull* first = spawnGull();
    Seagull* second = spawnGull();
    Step();
    Transform& bird = *first->GetTransform().Find("bird");
    float lowest = 1e9f, highest = -1e9f, farthest = 0;
    for (int i = 0; i < 600; ++i) {
        Step();
        const Vector3 p = bird.LocalPosition();
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        farthest = std::max(farthest, Length(Vector2(p.x, p.z)));
    }
    // The bird is placed at height 3, and the height bounds lie 5 to either side of it, -2 and 8;
    // the extra 0.001 allows for rounding.
    EXPECT_LE(farthest, 19.001f);
    EXPECT_GE(farthest, 11);
    EXPECT_GE(lowest, -2.001f);
    EXPECT_LE(highest, 8.001f);
    EXPECT_GT(highest - lowest, 5);
    // Both gulls are spawned alike and stepped together, so without a difference in their flights
    // the two local positions would be the same.
    EXPECT_GT(Distance(bird.LocalPosition(), second->GetTransform().Find("bird")->LocalPosition()), 0.1f);

    const Vector3 still = bird.LocalPosition();
    const float time = first->FlightTime();
    // Ten steps of zero length, after which position and time must be exactly equal, not merely
    // close.
    Step(10, 0);
    EXPECT_EQ(bird.LocalPosition(), still);
    EXPECT_EQ(first->FlightTime(), time);
}

}  // namespace
