/*
 * Moves cameras through whole frames in a small world and compares where they end up with
 * worked-out positions. A view such as a fixed position, a sequence, a lookout or a spline track
 * computes its own place and rotation as an ICameraFrame, and the CameraController blends the real
 * camera towards the frame it was last given. Tests set up views, feed touches through InputFeed
 * and step with chosen frame times, so that a fraction of a blend can be told exactly. The lookout
 * and the track read a drag only when Move() is called after a step. The last test puts views and
 * path followers through frames of no length.
 */
#include "engine/render/camera.h"

#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_fitter.h"
#include "framework/motion/cameras/camera_orbit.h"
#include "framework/motion/cameras/camera_pos.h"
#include "framework/motion/cameras/camera_sequence.h"
#include "framework/motion/cameras/camera_spline_track.h"
#include "framework/motion/cameras/crows_nest_camera.h"
#include "framework/motion/cameras/elastic_camera.h"
#include "framework/motion/paths/weigh_point_group.h"
#include "framework/motion/steering/follow_handler.h"
#include "framework/ui/game_settings.h"
#include "tests/framework/motion/elastic_view.h"
#include "tests/support/world_test.h"

namespace {

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Looks a component up by the path of its object below root and fails the test if either is
// missing. T may also be a base such as ICameraFrame.
template <class T>
T& Part(const GameObject& root, const char* name) {
    return Require(Require(root.GetTransform().Find(name)).GetComponent<T>());
}

class CameraTest : public WorldTest {
protected:
    // The MainCamera tag is what lets a CameraOrbit find this camera without being given it.
    CameraController& controller =
        Spawn<CameraController>("{tag: MainCamera, components: [Camera: {fieldOfView: 45}, CameraController]}");

    CameraPos& Place(const Vector3& position, const Vector3& angles) {
        CameraPos& frame = Spawn<CameraPos>("components: [CameraPos]");
        frame.GetTransform().SetPosition(position);
        frame.GetTransform().SetRotation(Euler(angles));
        return frame;
    }
    // Where the camera really stands, with blend and shift applied, as opposed to the place of the
    // frame it follows.
    Vector3 Eye() const { return controller.GetTransform().Position(); }
};

TEST_F(CameraTest, ABlendWithATargetCirclesIt) {
    CameraFrame from, to, output;
    from.SetRotation(Euler(0, 0, 0));
    from.SetTarget(Vector3(0, 0, 10));
    from.SetFov(40);
    to.SetPosition({10, 0, 10});
    to.SetRotation(LookRotation({-1, 0, 0}));
    to.SetFov(60);

    CameraFrame::Lerp(from, to, 0.5f, output);
    // The point stays 10 ahead while the view turns through half of 90 degrees.
    EXPECT_THAT(output.Position(), IsWithin(0.01f, Vector3(7.07f, 0, 2.93f)));
    EXPECT_THAT(output.Rotation() * Axis::Forward, IsWithin(0.01f, Vector3(-0.707f, 0, 0.707f)));
    EXPECT_THAT(*output.Target(), IsWithin(1e-4f, Vector3(0, 0, 10)));
    // The field of view is blended evenly: half way between 40 and 60.
    EXPECT_FLOAT_EQ(output.Fov(), 50);

    // Without a target the eye moves along a straight line, so a quarter of the way to (10, 0, 10)
    // is (2.5, 0, 2.5).
    from.SetTarget(std::nullopt);
    // The result goes into one of the inputs, which must therefore be read before it is
    // overwritten.
    from.Lerp(from, to, 0.25f);
    EXPECT_THAT(from.Position(), IsWithin(1e-4f, Vector3(2.5f, 0, 2.5f)));
    EXPECT_FALSE(from.Target());
    from.Lerp(from, to, 1);
    EXPECT_EQ(from.Position(), to.Position());
}

TEST_F(CameraTest, APositionsTargetStartsOnItsAxisAtTheSubjectsDepthAndMovesWithIt) {
    CameraPos& view = Place({}, {});
    Transform& subject = Spawn("{position: [5, 0, 10]}").GetTransform();
    EXPECT_FALSE(view.Target());
    view.SetTargetTransform(&subject);
    // The subject is 10 deep and 5 to the side, so its point on the axis is (0, 0, 10) and the
    // offset from the subject is -5. The offset is then kept: with the subject at x = 8 the target
    // is at 3.
    EXPECT_THAT(view.PlaneTarget(), IsWithin(1e-4f, Vector3(0, 0, 10)));
    EXPECT_THAT(view.TargetOffset(), IsWithin(1e-4f, Vector3(-5, 0, 0)));
    subject.SetPosition({8, 0, 10});
    EXPECT_THAT(*view.Target(), IsWithin(1e-4f, Vector3(3, 0, 10)));

    // A subject behind the viewpoint has no point on the axis, and the origin stands in for it.
    subject.SetPosition({5, 0, -10});
    view.SetTargetTransform(&subject);
    EXPECT_THAT(*view.Target(), IsWithin(1e-4f, Vector3()));
}

TEST_F(CameraTest, AnAutomaticBlendTakesTheTimeOfTheMoveOrTheTurnWithinLimits) {
    // With nothing to blend from, the first camera is taken at once and counts as finished.
    controller.SetCamera(Place({}, {}));
    EXPECT_TRUE(controller.Finished());
    EXPECT_EQ(controller.InterpNormalisedTime(), 1);

    // 20 units at 5 a second is 4 s, cut to 3; 9 degrees at 90 a second is 0.1 s, raised to 0.5.
    const struct {
        Vector3 position, angles;
        float seconds;
    } cases[] = {{{0, 0, 20}, {0, 30, 0}, 3}, {{0, 0, 21}, {0, 39, 0}, 0.5f}};
    // The second case starts where the first ended, so its move is 1 unit and its turn 9 degrees.
    for (const auto& c : cases) {
        Step(1);
        controller.SetCamera(Place(c.position, c.angles));
        // Six steps of a twelfth are half the blend. Seven more make thirteen, one beyond the end,
        // so rounding cannot leave it unfinished.
        Step(6, c.seconds / 12);
        EXPECT_NEAR(controller.InterpNormalisedTime(), 0.5f, 1e-4f) << c.seconds;
        EXPECT_FALSE(controller.Finished());
        Step(7, c.seconds / 12);
        EXPECT_TRUE(controller.Finished());
        EXPECT_THAT(Eye(), IsWithin(1e-3f, c.position));
    }
}

TEST_F(CameraTest, ARedirectedCameraKeepsBlendingAndForgetsWhatIsDestroyed) {
    CameraPos& first = Place({}, {});
    CameraPos& second = Place({10, 0, 0}, {});
    CameraPos& third = Place({0, 10, 0}, {});
    int sets = 0;
    controller.OnCameraSet.Add(this, [&](ICameraFrame&) { ++sets; });
    controller.SetCamera(first, 0);
    // Setting the camera that is already set is no change: the callback is not called again.
    controller.SetCamera(first, 2);
    EXPECT_EQ(sets, 1);

    controller.SetCamera(second, 2, false);
    Step(2, 0.25f);
    // Half a second out of 2 is a quarter of the way to x = 10.
    EXPECT_THAT(Eye(), IsWithin(1e-4f, Vector3(2.5f, 0, 0)));
    controller.SetCamera(third, 1, false);
    Step(2, 0.25f);
    // The settled first frame still lies under both blends, so they start from it again: half of the way to the
    // second, and from there half of the way to the third.
    EXPECT_THAT(Eye(), IsWithin(1e-4f, Vector3(2.5f, 5, 0)));

    DestroyNow(&third.GetGameObject());
    // With its newest frame gone the controller reports itself finished, though the blend to the
    // second goes on below. That one had run for 1 s; two more steps make 1.5 s of 2, hence 7.5.
    EXPECT_TRUE(controller.Finished());
    Step(2, 0.25f);
    EXPECT_THAT(Eye(), IsWithin(1e-4f, Vector3(7.5f, 0, 0)));
}

TEST_F(CameraTest, AShiftMovesTheCameraOrOnlyItsPictureAndEasesOnGameTime) {
    // Looking along +x, the camera's right is -z.
    CameraPos& frame = Place({}, {0, 90, 0});
    auto& pictureOnly = Spawn<CameraController>(
        "{components: [Camera: {fieldOfView: 45}, CameraController: {m_transformShift: true}]}");
    // Both controllers get the same frame and shift. The first moves its transform, while the
    // second leaves it in place and shifts only what its camera shows.
    for (CameraController* each : {&controller, &pictureOnly}) {
        each->SetCamera(frame, 0);
        each->SetScreenShift({1, 2});
    }
    Step();
    const Camera& moved = Require(controller.GetComponent<Camera>());
    const Camera& shifted = Require(pictureOnly.GetComponent<Camera>());
    EXPECT_THAT(Eye(), IsWithin(1e-4f, Vector3(0, 2, -1)));
    EXPECT_EQ(moved.ViewShift(), Vector2());
    EXPECT_THAT(pictureOnly.GetTransform().Position(), IsWithin(1e-4f, Vector3()));
    EXPECT_THAT(shifted.Viewpoint(), IsWithin(1e-4f, Vector3(0, 2, -1)));

    controller.SetDesiredShift({4, 0}, 0.5f);
    // With game time stopped the shift must not ease, however many frames are drawn.
    Time::SetScale(0);
    Step(5);
    EXPECT_EQ(controller.ScreenShift(), Vector2(1, 2));
    Time::SetScale(1);
    StepSeconds(4);
    EXPECT_THAT(Vector3(controller.ScreenShift(), 0), IsWithin(1e-3f, Vector3(4, 0, 0)));
    EXPECT_THAT(Eye(), IsWithin(1e-3f, Vector3(0, 0, -4)));
}

TEST_F(CameraTest, AFrameThatKeepsTheCameraUprightTakesTheRollOutOfTheWholeBlend) {
    controller.SetCamera(Place({}, {0, 0, 30}), 0);
    CameraPos& upright = Place({0, 0, 10}, {-20, 60, 25});
    upright.SetConstrainUp(true);
    controller.SetCamera(upright, 1);
    for (int i = 0; i < 8; ++i) {
        Step(1, 0.125f);
        // The camera's right has no height while the horizon is level. That must hold from the
        // first step, although the blend starts at a frame rolled by 30 degrees.
        EXPECT_NEAR(controller.GetTransform().Right().y, 0, 1e-4f) << i;
    }
    // Only the roll of 25 degrees is gone; the direction of view is still that of the frame.
    EXPECT_THAT(controller.GetTransform().Forward(), IsWithin(1e-4f, upright.GetTransform().Forward()));
}

TEST_F(CameraTest, ASequenceEasesFromStopToStopAndBeginsOnItsFirst) {
    CameraSequence& sequence = Spawn<CameraSequence>(R"(
        components:
          - CameraSequence:
              m_cameras: [{m_cameraPos: $a, m_interpTime: 1}, {m_cameraPos: $b, m_interpTime: 2},
                          {m_cameraPos: $c, m_interpTime: 3}]
        children:
          - {name: a, components: [CameraPos]}
          - {name: b, position: [10, 0, 0], components: [CameraPos]}
          - {name: c, position: [30, 0, 0], components: [CameraPos]}
    )");
    EXPECT_EQ(sequence.Position(), Vector3());
    Step(1, 0);
    EXPECT_EQ(sequence.Position(), Vector3());
    // Frames of 1/8 s. The leg into b lasts b's 2 s, the one into c its 3 s and the one back to a its 1 s, each
    // beginning a frame after the last ended.
    const std::pair<int, float> timeline[] = {{1, 0}, {8, 5}, {8, 10}, {1, 10}, {12, 20}, {12, 30}, {1, 30}, {4, 15}};
    // Half of a leg's time covers half its length: 1 s of 2 into b gives 5, 1.5 s of 3 into c
    // gives 20, and half a second of the way back to a gives 15. The entries of one frame hold the
    // value of the stop just reached.
    for (const auto& [frames, x] : timeline) {
        Step(frames, 0.125f);
        EXPECT_NEAR(sequence.Position().x, x, 1e-3f) << Time::Now();
    }

    CameraSequence& empty = Spawn<CameraSequence>("{position: [1, 2, 3], components: [CameraSequence]}");
    Step(1);
    // With no stops the sequence stays at the place of its own object.
    EXPECT_EQ(empty.Position(), Vector3(1, 2, 3));

    // Stops of no time are cut to, one in each frame; the first frame begins the sequence and also takes a step.
    CameraSequence& cuts = Spawn<CameraSequence>(R"(
        components: [CameraSequence: {m_cameras: [{m_cameraPos: $a, m_interpTime: 0}, {m_cameraPos: $b, m_interpTime: 0}]}]
        children: [{name: a, components: [CameraPos]}, {name: b, position: [10, 0, 0], components: [CameraPos]}]
    )");
    for (const float x : {10, 0, 10, 0}) {
        Step(1, 0.125f);
        EXPECT_EQ(cuts.Position().x, x);
    }
}

TEST_F(CameraTest, TheFitterMeasuresAnInactiveModelAndCentresFlatBoxesByTheirMean) {
    Camera& camera = Require(controller.GetComponent<Camera>());
    // In the first model only the root's own box counts, and the inactive child's at 100 is left
    // out. In the second the box centres are at -4 and 8, whose mean is 2; the middle of the space
    // they span, from -5 to 10, would be 2.5.
    const struct {
        const char* model;
        Vector3 centre;
    } cases[] = {
        {R"({active: false, components: [CameraFitterBounds, BoxCollider: {center: [0, 4, 0], size: 2}],
             children: [{active: false, components: [BoxCollider: {center: [100, 0, 0], size: 2}]}]})",
         {0, 4, 0}},
        {R"({components: [CameraFitterBounds, BoxCollider: {center: [-4, 0, 0], size: [2, 0, 2]}],
             children: [{position: [8, 0, 0], components: [BoxCollider: {size: [4, 4, 0]}]}]})",
         {2, 0, 0}},
    };
    for (const auto& c : cases) {
        GameObject& model = Spawn(c.model);
        EXPECT_THAT(Kestrune::CameraFitter::calculateObjectCenter(model, true), IsWithin(1e-4f, c.centre));
        camera.GetTransform().SetPosition({0, 0, -50});
        Kestrune::CameraFitter::FitObject(camera, &model, true);
        // The depth is masked out here, as fitting also changes the distance; the next line checks
        // only that the camera came nearer.
        EXPECT_THAT(camera.GetTransform().Position() * Vector3(1, 1, 0), IsWithin(1e-4f, c.centre));
        EXPECT_GT(camera.GetTransform().Position().z, -50);
    }
    GameObject& nothing = Spawn("{position: [5, 5, 5]}");
    Kestrune::CameraFitter::FitObject(camera, &nothing, true);
    EXPECT_TRUE(IsFinite(camera.GetTransform().Position()));
    // An object with no colliders has nothing to fit, so the camera keeps the x of 2 from the last
    // model and does not go to the object at 5.
    EXPECT_NEAR(camera.GetTransform().Position().x, 2, 1e-4f);
}

TEST_F(CameraTest, TheFitterHoldsEveryPointToTheVerticalHalfAngleOnAnyScreen) {
    Camera& camera = Require(controller.GetComponent<Camera>());
    camera.SetFieldOfView(60);
    camera.SetWidestAspectKept(1.5f);
    // A cube of side 2: its near corners decide, at 1 / tan(30 degrees) in front of its near face.
    GameObject& cube = Spawn("components: [CameraFitterBounds, BoxCollider: {size: 2}]");
    // The aspects are 1, 2 and 0.5, on both sides of the widest one kept, and the distance must
    // come out the same for each.
    for (const auto& [width, height] : {std::pair{1000, 1000}, {2000, 1000}, {600, 1200}}) {
        Screen::SetSize(width, height);
        camera.GetTransform().SetPosition({0, 0, -50});
        Kestrune::CameraFitter::ZoomToFitObject(camera, cube);
        EXPECT_NEAR(camera.GetTransform().Position().z, -1 - std::sqrt(3.0f), 1e-3f) << width << "x" << height;
    }
}

TEST_F(CameraTest, ADragSwingsTheElasticViewWithinItsRangeAndItSpringsBackAfterTheHold) {
    Screen::SetSize(1000, 800);
    // This range belongs to the class and not to one camera. In it a press of 2 is half way.
    ElasticCamera::SetPressureRange(1, 3);
    const GameObject& scene = Spawn(ElasticViewScene);
    const Transform& view = Require(scene.GetTransform().Find("view"));
    controller.SetCamera(Part<CameraPos>(scene, "view"), 0);
    Step();

    // 17.5 % of the screen's height swings it by 25 degrees, up to the default limit of 30; a press of 2 zooms half
    // way.
    const struct {
        float pixels;
        std::optional<float> pressure;
        float degrees, distance;
    } cases[] = {{140, std::nullopt, 25, 10}, {280, std::nullopt, 30, 10}, {140, 2, 25, 10 / Lerp(1, 1.33f, 0.5f)}};
    for (const auto& c : cases) {
        InputFeed::SetPressure(c.pressure);
        InputFeed::Press({500, 400});
        // The press is held still for two frames so that the camera knows where the drag starts
        // before the finger moves.
        Step(2);
        InputFeed::Move({500 + c.pixels, 400});
        StepSeconds(4);
        // The view circles the origin. The second drag is 35 % of the height and would give 50
        // degrees but stops at 30; the pressed one comes in to 10 / 1.165, about 8.58.
        const Vector3 swung = Euler(0, c.degrees, 0) * Vector3(0, 0, -c.distance);
        EXPECT_THAT(view.Position(), IsWithin(0.02f, swung)) << c.pixels;
        InputFeed::Release();
        // Still within the hold after the release, so the view has not begun to go back.
        StepSeconds(1.5f);
        EXPECT_THAT(view.Position(), IsWithin(0.02f, swung)) << c.pixels;
        StepSeconds(5);
        EXPECT_THAT(view.Position(), IsWithin(0.02f, Vector3(0, 0, -10))) << c.pixels;
        EXPECT_THAT(view.Forward(), IsWithin(1e-3f, Axis::Forward));
    }
}

TEST_F(CameraTest, ALookoutTurnsByDegreesPerInchAndTiltsFromLevelToSixtyDown) {
    GameSettings::SetDPI(100);
    const GameObject& scene = Spawn(R"(
        children:
          - {name: nest, components: [CrowsNestCamera: {m_cameraPosition: $eye}], children: [{name: eye}]}
    )");
    auto& nest = Part<CrowsNestCamera>(scene, "nest");
    const Transform& eye = Require(scene.GetTransform().Find("nest/eye"));
    // One whole drag: a frame with the finger at rest, a frame at its new place, then the release.
    // Move() follows each step because the lookout takes in the touch there.
    const auto drag = [&](const Vector2& pixels) {
        InputFeed::Press({500, 400});
        for (const Vector2& at : {Vector2(500, 400), Vector2(500, 400) + pixels}) {
            if (at != Vector2(500, 400)) InputFeed::Move(at);
            Step();
            nest.Move();
        }
        InputFeed::Release();
        Step();
        nest.Move();
    };
    Step();

    // At 100 pixels to the inch and 90 degrees to the inch: half an inch to the right turns it 45 degrees left.
    drag({50, 20});
    EXPECT_THAT(nest.GetTransform().Forward(), IsWithin(1e-4f, Euler(0, -45, 0) * Axis::Forward));
    // Travel counts the sideways part alone: 50 pixels are half an inch, and the 20 downwards are
    // left out. It begins anew with the next drag.
    EXPECT_FLOAT_EQ(nest.TotalTravel, 0.5f);
    // 20 pixels are a fifth of an inch, so 18 degrees. DeltaAngle turns the 0 to 360 reading into
    // a signed one, so that a tilt just above level would not pass for a large one.
    EXPECT_NEAR(DeltaAngle(0, eye.LocalEulerAngles().x), 18, 1e-3f);
    drag({0, 100});
    // 18 + 90 would be 108 degrees; the tilt stops at 60.
    EXPECT_NEAR(DeltaAngle(0, eye.LocalEulerAngles().x), 60, 1e-3f);
    EXPECT_EQ(nest.TotalTravel, 0);
    drag({0, -200});
    // 180 degrees back from 60 would pass level, where the tilt stops.
    EXPECT_NEAR(DeltaAngle(0, eye.LocalEulerAngles().x), 0, 1e-3f);
    EXPECT_THAT(nest.Rotation() * Axis::Forward, IsWithin(1e-4f, Euler(0, -45, 0) * Axis::Forward));

    // A drag whose press it did not see turns nothing.
    InputFeed::Press({500, 400});
    // Move() is left out on purpose, so the lookout does not learn of the press.
    Step();
    InputFeed::Move({900, 400});
    Step();
    nest.Move();
    EXPECT_FALSE(nest.Valid());
    EXPECT_THAT(nest.GetTransform().Forward(), IsWithin(1e-4f, Euler(0, -45, 0) * Axis::Forward));
    InputFeed::Release();
    Step();
}

TEST_F(CameraTest, ALookoutGoesWithItsObjectUnlessManualAndTurnsLevelTowardsWhatItLooksAt) {
    const GameObject& scene = Spawn(R"(
        children:
          - {name: nest, components: [CrowsNestCamera: {m_cameraPosition: $eye}], children: [{name: eye}]}
          - {name: ship, position: [100, 30, 0]}
    )");
    auto& nest = Part<CrowsNestCamera>(scene, "nest");
    Transform& mast = nest.GetTransform();
    Step();
    mast.SetRotation(Euler(0, 40, 0));
    Step();
    nest.Move();
    // The object was turned from outside, and the lookout takes over the new heading.
    EXPECT_THAT(mast.Forward(), IsWithin(1e-4f, Euler(0, 40, 0) * Axis::Forward));

    nest.ManualMode = true;
    mast.SetRotation(Euler(0, -70, 0));
    Step();
    // In manual mode the lookout holds its own heading, so the turn to -70 is undone and 40 is
    // back.
    EXPECT_THAT(mast.Forward(), IsWithin(1e-4f, Euler(0, 40, 0) * Axis::Forward));

    nest.ManualMode = false;
    nest.LookTowards(scene.GetTransform().Find("ship"));
    StepSeconds(20);
    // The ship lies along +x and 30 up. The mast turns towards it but stays level.
    EXPECT_THAT(mast.Forward(), IsWithin(1e-3f, Axis::Right));
    // With nothing to look at, the lookout follows the turns of its object again.
    nest.LookTowards(nullptr);
    mast.SetRotation(Euler(0, 10, 0));
    Step();
    EXPECT_THAT(mast.Forward(), IsWithin(1e-4f, Euler(0, 10, 0) * Axis::Forward));
}

TEST_F(CameraTest, ATrackWrapsRoundAndAPinchMovesItAlongItsViewWithinLimits) {
    auto& track = Spawn<CameraSplineTrack>(R"(
        children:
          - {name: rail, components: [Spline: {m_splineType: CatmullRom, m_controlPoints: [[0, 0, 0], [100, 0, 0]]}]}
          - {name: aim, position: [0, 0, 10], components: [Spline: {m_splineType: CatmullRom, m_controlPoints: [[0, 0, 0], [100, 0, 0]]}]}
          - {name: rider, components: [CameraSplineTrack: {m_spline: $rail, m_lookAt: $aim, m_position: 0.25}]}
    )");
    Step();
    // The track is 100 long, so a position of 0.25 lies at 25.
    EXPECT_THAT(track.Position(), IsWithin(1e-3f, Vector3(25, 0, 0)));
    track.SetDistance(-10);
    // Distances wrap at the length of 100: -10 becomes 90, and 230 becomes 30.
    EXPECT_NEAR(track.Distance(), 90, 1e-3f);
    track.SetDistance(230);
    EXPECT_NEAR(track.Distance(), 30, 1e-3f);

    // The radius runs along the view, which looks across to the second spline.
    for (const auto& [pinch, radius] : {std::pair(50.0f, 0.3f), {-50, -0.2f}}) {
        InputFeed::Press({500, 400});
        // 120 frames of pinching run the radius into its limit, 0.3 one way and -0.2 the other.
        for (int i = 0; i < 120; ++i) {
            InputFeed::Pinch(pinch);
            Step();
            track.Move();
        }
        // Positive for both directions of the pinch: it adds up amounts and not signs.
        EXPECT_GT(track.TotalDelta, 0);
        InputFeed::Release();
        Step();
        // This Move sees the release; the total must then be back at 0 while the radius stays.
        track.Move();
        Step();
        EXPECT_EQ(track.TotalDelta, 0);
        EXPECT_THAT(track.Position(), IsWithin(1e-3f, Vector3(30, 0, radius))) << pinch;
    }
}

// A speed got by dividing by the frame time would be infinite or not a number at zero, and would
// stay in the position from then on.
TEST_F(CameraTest, NoCameraOrAgentGoesAstrayAtAFrameTimeOfZero) {
    // Some parts have no extent as well: the path of spot has two equal points, so its length is
    // 0, and the spline called still is given no points. They bring a second way to divide by
    // zero.
    const GameObject& scene = Spawn(R"(
        children:
          - {name: route, components: [WeighPointFollow: {m_locomotionSettings: {}},
             WeighPointGroup: {m_pathPoints: [[0, 0, 0], [0, 0, 100]]}]}
          - {name: boat, components: [FollowHandler: {m_auto: true, m_follow: $route}]}
          - {name: spot, components: [WeighPointFollow: {m_locomotionSettings: {}},
             WeighPointGroup: {m_pathPoints: [[0, 0, 5], [0, 0, 5]]}]}
          - {name: moored, components: [FollowHandler: {m_auto: true, m_follow: $spot}]}
          - {name: island, position: [0, 0, 50]}
          - {name: view, position: [0, 10, -50], components: [CameraPos: {m_target: $island}, ElasticCamera]}
          - {name: track, components: [Spline: {m_splineType: CatmullRom, m_controlPoints: [[0, 0, 0], [9, 0, 0]]}]}
          - {name: rider, components: [CameraSplineTrack: {m_spline: $track, m_lookAt: $track, m_lookAtOffet: 0.5}]}
          - {name: still, components: [Spline]}
          - {name: stalled, components: [CameraSplineTrack: {m_spline: $still, m_lookAt: $still}]}
          - {name: nest, position: [0, 5, 0], components: [CrowsNestCamera: {m_cameraPosition: $lookout}],
             children: [{name: lookout}]}
          - {name: pivot, children: [{name: arm, position: [0, 0, -5]}]}
          - {name: orbit, components: [CameraOrbit: {m_cameraLookAt: $pivot, m_cameraPos: $arm}]}
    )");
    // The order matters: the third entry is the stalled camera, which is read by its index at the
    // end.
    std::vector<ICameraFrame*> frames;
    for (const char* name : {"view", "rider", "stalled", "nest", "orbit"})
        frames.push_back(&Part<ICameraFrame>(scene, name));
    auto& rider = Part<CameraSplineTrack>(scene, "rider");
    auto& nest = Part<CrowsNestCamera>(scene, "nest");
    const Transform& boat = Require(scene.GetTransform().Find("boat"));
    const Transform& moored = Require(scene.GetTransform().Find("moored"));
    // Checks the views themselves, the camera that shows them and both path followers; the text
    // tells which stage failed.
    const auto expectFinite = [&](const char* when) {
        for (ICameraFrame* frame : frames) {
            EXPECT_TRUE(IsFinite(frame->Position()) && IsFinite(frame->Rotation())) << frame->name() << when;
        }
        EXPECT_TRUE(IsFinite(Eye()) && IsFinite(controller.GetTransform().Rotation())) << when;
        EXPECT_TRUE(IsFinite(boat.Position()) && IsFinite(moored.Position())) << when;
    };
    Step(3, 0);
    expectFinite(" before it is shown");
    // The orbit finds the main camera and its controller on its own.
    Part<CameraOrbit>(scene, "orbit").Enter();
    for (ICameraFrame* frame : frames) {
        // A blend of 1 s does not advance in frames of no length, so the controller is tested
        // while it is still blending.
        controller.SetCamera(*frame, 1);
        for (int i = 0; i < 3; ++i) {
            rider.Move();
            nest.Move();
            Step(1, 0);
        }
        expectFinite(" while shown");
    }
    // A spline without length gives distance 0 and leaves the camera at the origin.
    EXPECT_EQ(Part<CameraSplineTrack>(scene, "stalled").Distance(), 0);
    EXPECT_EQ(frames[2]->Position(), Vector3());
    // Dividing by this path's length would be 0 / 0; the answer has to be 0.
    EXPECT_EQ(Part<WeighPointGroup>(scene, "spot").GetNormalizedDistance(moored.Position(), nullptr), 0);
}

}  // namespace
