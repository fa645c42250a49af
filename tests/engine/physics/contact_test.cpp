/*
 * Sends bodies at walls, triggers and each other, and checks which contacts are reported, in what
 * order and how often. ContactEar writes a line into a shared list for each call it gets, and on
 * entry runs a function that the test may replace. Heard() returns the lines and empties the list,
 * so a comparison covers what came since the one before. At 200 units a second a ball covers 4
 * units a step, so looking only at where steps end would miss walls that are 0.05 thick.
 */
#include "engine/reflection/reflect.h"
#include "tests/engine/physics/physics_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

WorldLocal<std::vector<std::string>> heard;

class ContactEar final : public Component, public ContactListener {
public:
    // Does nothing unless a test replaces it, so it can be called without asking whether it is
    // empty.
    std::function<void(Collider&)> onEnter = [](Collider&) {};

private:
    REFLECTED(ContactEar);
    void OnCollisionEnter(const Collision& collision) override {
        heard->push_back(Name() + " hit " + collision.otherObject.Name());
        onEnter(collision.other);
    }
    void OnTriggerEnter(Collider& other) override {
        // Written down before onEnter runs, since that may throw or destroy this very object.
        heard->push_back(Name() + " met " + other.Name());
        onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { heard->push_back(Name() + " left " + other.Name()); }
};
REFLECT(ContactEar, Component) {}

class ContactTest : public PhysicsTest {
protected:
    static std::vector<std::string> Heard() { return std::exchange(*heard, {}); }

    GameObject& SpawnWall(std::string_view name, float z, bool trigger) {
        return Spawn(
            Format("{{name: {0}, position: [0, 0, {1}], components: [ContactEar, "
                   "BoxCollider: {{size: [10, 10, 0.05], trigger: {2}}}]}}",
                   name, z, trigger ? "true" : "false"));
    }
};

TEST_F(ContactTest, AFastBallIsStoppedByAThinWallAndReportedWithTheVelocityItCameWith) {
    // The starts spread over the 4 units of one step, so the wall is met at 31 different moments
    // within a step.
    for (float start = 0; start < 4; start += 0.13f) {
        SCOPED_TRACE(start);
        Restart();
        SpawnWall("wall", 20, false);
        Rigidbody& ball = SpawnBall({0, 0, start}, {0, 0, 200});
        ball.GetGameObject().AddComponent<ContactEar>().onEnter = [&](Collider&) {
            EXPECT_THAT(ball.Velocity(), IsWithin(0.01f, Vector3(0, 0, 200)));
            // The wall's near face is at 20 - 0.025 = 19.975, and the ball's centre stays its
            // radius of 0.3 before that.
            EXPECT_NEAR(ball.Position().z, 19.675f, 0.05f);
        };
        FixedSteps(20);
        EXPECT_THAT(Heard(), ElementsAre("wall hit ball", "ball hit wall"));
        EXPECT_LT(ball.Position().z, 20);
    }
}

TEST_F(ContactTest, NoShapeAtAnySlantGetsThroughAGreatThinSheetFarFromTheOrigin) {
    Transform& sheet = Spawn(R"(
        name: sheet
        position: [700, 0, -900]
        rotation: [20, 35, 0]
        components: [ContactEar, BoxCollider: {size: [2000, 2000, 0.05]}]
    )")
                           .GetTransform();
    for (int i = 0; i < 600; ++i) {
        const char* shape = std::array{"Sphere", "Box", "Capsule"}[i % 3];
        auto& shot = Spawn<Rigidbody>(Format("{{name: shot, components: [Rigidbody, {0}Collider]}}", shape));
        const Vector3 start(Random().InsideUnitCircle() * 800.0f, Random().Range(-6.0f, -2.0f));
        shot.GetTransform().SetPosition(sheet.TransformPoint(start));
        shot.GetTransform().SetRotation(Random().Rotation());
        // The slant goes up to 4 sideways for 1 forward. Fifteen steps cover 60 units, of which
        // about 14 or more lead towards the sheet, while the shot starts at most 6 from it.
        shot.SetVelocity(sheet.TransformDirection(Normalized(Vector3(Random().InsideUnitCircle() * 4.0f, 1))) * 200.0f);
        FixedSteps(15);
        ASSERT_THAT(Heard(), testing::Contains("sheet hit shot")) << shape << i;
        ASSERT_LT(sheet.InverseTransformPoint(shot.Position()).z, 0) << shape << i;
        // Gone at once, so that the next shot can't strike this one.
        DestroyNow(&shot.GetGameObject());
    }
}

TEST_F(ContactTest, AFastBallMeetsThinTriggersInOrderAndNothingBehindAWall) {
    // Spawned from back to front, so the order that is heard can't be that of creation. The ball
    // gets from 8 to the wall within a single step and passes both triggers on the way.
    SpawnWall("behind", 11.5f, true);
    SpawnWall("wall", 11, false);
    SpawnWall("second", 10, true);
    SpawnWall("first", 9, true);
    SpawnBall({}, {0, 0, 200});
    FixedSteps(10);
    EXPECT_THAT(Heard(), ElementsAre("first met ball", "second met ball", "wall hit ball", "second left ball",
                                     "first left ball"));
}

TEST_F(ContactTest, OneBallHitsOnceThoughBothSidesHearOfIt) {
    SpawnWall("second", 10, true);
    // Switching the ball off in the middle of the step spares it the second trigger, but its own
    // side of the first meeting is still told.
    SpawnWall("first", 9, true).GetComponent<ContactEar>()->onEnter = [](Collider& ball) { ball.SetEnabled(false); };
    SpawnBall({}, {0, 0, 200}).GetGameObject().AddComponent<ContactEar>();
    FixedSteps(10);
    EXPECT_THAT(Heard(), ElementsAre("first met ball", "ball met first"));
}

TEST_F(ContactTest, TwoFastBallsMeetInTheAir) {
    // Both balls would reach the origin after 0.105 s, between the fifth and the sixth step, so no
    // step ends with them touching. One of them has an ear, hence one line.
    SpawnBall({0, 0, -21}, {0, 0, 200}).GetGameObject().AddComponent<ContactEar>();
    SpawnBall({-10.5f, 0, 0}, {100, 0, 0});
    FixedSteps(10);
    EXPECT_THAT(Heard(), ElementsAre("ball hit ball"));
}

TEST_F(ContactTest, AShipMovedByItsTransformMeetsAStaticVolumeOnTheColliderAndOnTheBody) {
    Spawn("{name: gate, position: [0, 0, 10], components: [ContactEar, BoxCollider: {trigger: true, size: 4}]}");
    Transform& ship = Spawn(R"(
        name: ship
        components: [ContactEar, Rigidbody: {kinematic: true}]
        children:
          - {name: bow, components: [ContactEar, SphereCollider: {trigger: true}]}
    )")
                          .GetTransform();
    FixedSteps(2);
    ship.SetPosition({0, 0, 9});
    FixedSteps(5);
    // The gate hears of the collider alone, while on the ship's side both the collider's object
    // and the body's object are told.
    EXPECT_THAT(Heard(), ElementsAre("gate met bow", "bow met gate", "ship met gate"));
    ship.SetPosition({0, 0, 30});
    FixedSteps(1);
    EXPECT_THAT(Heard(), ElementsAre("gate left bow", "bow left gate", "ship left gate"));
    ship.SetPosition({});
    FixedSteps(1);
    EXPECT_THAT(Heard(), IsEmpty()) << "a jump touches nothing on the way";
}

TEST_F(ContactTest, AKinematicBodyKeepsItsVelocityAndReportsTheSceneryItIsMovedThrough) {
    SpawnWall("wall", 10, false);
    Rigidbody& bar = SpawnBall({}, {0, 0, 200}, true);
    bar.SetKinematic(true);
    for (int i = 0; i < 5; ++i) {
        bar.MovePosition(bar.Position() + Vector3(0, 0, 4));
        FixedSteps(1);
    }
    // The wall doesn't stop a kinematic body; it goes through, and the hit is reported once.
    EXPECT_THAT(Heard(), ElementsAre("wall hit ball"));
    EXPECT_EQ(bar.Velocity(), Vector3(0, 0, 200));
    EXPECT_EQ(bar.Position(), Vector3(0, 0, 20));
}

TEST_F(ContactTest, OnlyLayersThatMeetCollideAndEitherEntryCanForbidIt) {
    AddContent("Settings/Project", "{asset: ProjectSettings, Layers: {shot: 1, hull: 2, net: 3}}");
    // The shot's own entry rules out the hull. The net's empty list rules out the shot, although
    // the shot's entry would allow it.
    AddContent("Settings/Physics", "{asset: PhysicsSettings, Meets: {shot: {except: [hull]}, net: []}}");
    SpawnWall("hull", 5, false).SetLayer(2);
    SpawnWall("net", 10, true).SetLayer(3);
    SpawnWall("rock", 15, false);
    SpawnBall({}, {0, 0, 50}).GetGameObject().SetLayer(1);
    FixedSteps(30);
    EXPECT_THAT(Heard(), ElementsAre("rock hit ball"));
}

TEST_F(ContactTest, APooledBallIsReportedAnewAndAListenerMayDestroyOrThrow) {
    GameObject& zone = Spawn("{name: zone, components: [ContactEar, SphereCollider: {trigger: true, radius: 5}]}");
    GameObject& ball = SpawnBall({}, {}).GetGameObject();
    FixedSteps(2);
    // Off and on again between two steps gives a second entry, with no exit before it.
    ball.SetActive(false);
    ball.SetActive(true);
    FixedSteps(2);
    EXPECT_THAT(Heard(), ElementsAre("zone met ball", "zone met ball"));

    SpawnBall({2, 0, 0}, {}).GetGameObject().AddComponent<ContactEar>();
    SpawnBall({-2, 0, 0}, {});
    zone.GetComponent<ContactEar>()->onEnter = [&](Collider&) {
        DestroyNow(&zone);
        throw std::runtime_error("overboard");
    };
    FixedSteps(3);
    // The zone is gone after its first meeting, so it writes one line for two balls. What it threw
    // becomes one logged error and doesn't keep the ball from hearing its side.
    EXPECT_THAT(Heard(), UnorderedElementsAre("zone met ball", "ball met zone"));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
