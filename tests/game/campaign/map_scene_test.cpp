/*
 * Tests how a map scene unlocks its locations, moves the camera between them and shows their
 * flags. The fixture spawns the camera controller and a map with two locations, steps once, and
 * keeps the reef's location for the tests. Locations are addressed by their quest, either through
 * the map's methods or by a change of the quest's state. Fading is read from the material that the
 * reef's locked and unlocked objects share.
 */
#include "game/campaign/map_scene.h"

#include "engine/render/material.h"
#include "framework/motion/cameras/camera_controller.h"
#include "game/campaign/location_quest.h"
#include "tests/support/world_test.h"

namespace {

/// A map of two locations, each with its camera points, and a third location that the map does not show.
class WorldMap : public WorldTest {
protected:
    // The bay has no locked or unlocked object, no intro camera and no flag, so the calls made for
    // it also cover a location with those fields left empty. The quest "lost" exists as content
    // but belongs to no location of the map.
    WorldMap() {
        MountGameContent();
        AddContent("Test/Reef", "{asset: Material, shader: Shaders/Fading}");
        AddContent("Q", "{asset: LocationQuest, entries: {reef: {}, bay: {}, lost: {}}}");
        controller = &Spawn<CameraController>("{tag: MainCamera, components: [Camera, CameraController]}");
        map = &Spawn<MapScene>(R"(
            components: [MapScene: {m_mapLocations: [$reef, $bay]}]
            children:
              - name: reef
                components: [MapLocation: {m_locked: $locked, m_unlocked: $unlocked, m_quest: Q/reef,
                                           m_cameraLocation: $cam, m_introCamLocation: $intro, m_flag: $flag}]
                children:
                  - {name: locked, components: [MeshRenderer: {material: Test/Reef}]}
                  - {name: unlocked, components: [MeshRenderer: {material: Test/Reef}]}
                  - {name: flag}
                  - {name: cam, position: [0, 5, -5], components: [TavernMapCameraPos]}
                  - {name: intro, position: [0, 9, -9], components: [TavernMapCameraPos]}
              - name: bay
                components: [MapLocation: {m_quest: Q/bay, m_cameraLocation: $cam2}]
                children: [{name: cam2, position: [9, 5, -5], components: [TavernMapCameraPos]}]
        )");
        Step();
        // The location is looked up only after the first step. Find can yield null, which is why
        // the first test asserts the pointer before using it.
        reef = map->Find(&Quest("reef"));
    }
    static LocationQuest& Quest(std::string_view name) {
        return Require(Resources::Load<LocationQuest>(Format("Q/{0}", name)));
    }
    // Reads the loaded material itself, the one both of the reef's renderers name, so a single
    // value tells how far the fade has come.
    float Alpha() const { return Require(Resources::Load<Material>("Test/Reef")).GetColor("_Color").a; }

    CameraController* controller = nullptr;
    MapScene* map = nullptr;
    MapLocation* reef = nullptr;
};

// The fade is linear and stands at 0.5 after 1.5 seconds, so it lasts 3 seconds in full. The later
// step of 3.2 seconds starts from a fresh unlock and leaves 0.2 seconds to spare.
TEST_F(WorldMap, AnOpenedLocationRisesOnASmoothCurveWhileItFadesInLinearly) {
    ASSERT_TRUE(reef);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(reef->UnLockedObject()->ActiveSelf());
    Quest("reef").SetState(QuestState::Active);
    Quest("reef").SetState(QuestState::Active);  // A second unlock changes nothing.
    StepSeconds(1.5f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    // Half-way through, the object is still slightly below its resting height of 0, and the locked
    // object stays visible until the animation has finished.
    EXPECT_NEAR(reef->UnLockedObject()->GetTransform().LocalPosition().y, -0.01f, 0.0005f);
    EXPECT_TRUE(reef->LockedObject()->ActiveSelf());
    EXPECT_FALSE(reef->Finished());

    // Locking it mid-way stops the animation at once.
    reef->Lock();
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(reef->UnLockedObject()->ActiveSelf());
    reef->UnLock();
    StepSeconds(3.2f);
    EXPECT_TRUE(reef->Finished());
    EXPECT_NEAR(Alpha(), 1, 1e-5f);
    EXPECT_FALSE(reef->LockedObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(reef->UnLockedObject()->GetTransform().LocalPosition().y, 0);
}

// UnLock with true as its second argument finishes within the call: the test checks Finished and
// the alpha before any step. It returns the location it unlocked, or null for a quest that no
// location shows.
TEST_F(WorldMap, AnImmediateUnlockIsFinalAndAQuestOffTheMapUnlocksNothing) {
    EXPECT_EQ(map->UnLock(&Quest("reef"), true), reef);
    EXPECT_TRUE(reef->Finished());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // An animated unlock after an immediate one must not start the fade again, so the location is
    // still finished a step later.
    reef->UnLock();
    Step();
    EXPECT_TRUE(reef->Finished());
    EXPECT_EQ(map->UnLock(&Quest("lost"), true), nullptr);
    map->Lock(&Quest("lost"));
    EXPECT_TRUE(reef->Finished());
}

// The second argument of FocusOnLocation picks the intro camera over the normal one. It has an
// effect only when the focus changes, so the test clears the focus between calls to see the other
// camera chosen.
TEST_F(WorldMap, TheCameraFliesOnlyToANewFocusAndEveryCameraSwitchForgetsIt) {
    map->FocusOnLocation(&Quest("reef"), false, 1);
    EXPECT_EQ(controller->Current(), reef->CameraLocation());
    EXPECT_EQ(map->FocusLocation(), reef);

    map->FocusOnLocation(&Quest("reef"), true, 1);
    EXPECT_EQ(controller->Current(), reef->CameraLocation()) << "the focus did not change, so the camera stays";

    // With the focus forgotten, asking for the same reef counts as a new focus, and this time the
    // intro camera is taken.
    map->SetOrbitCamera();
    EXPECT_EQ(map->FocusLocation(), nullptr);
    map->FocusOnLocation(&Quest("reef"), true, 0);
    EXPECT_EQ(controller->Current(), reef->IntroCameraLocation());

    // Back on a map that is still loaded, the cut to the spline camera forgets the focus too.
    map->InitMapCamera();
    EXPECT_EQ(map->FocusLocation(), nullptr);
    map->FocusOnLocation(&Quest("reef"), false, 0);
    EXPECT_EQ(controller->Current(), reef->CameraLocation());

    // A quest off the map clears the focus but leaves the camera where the last successful call
    // put it.
    map->FocusOnLocation(&Quest("lost"), false, 0);
    EXPECT_EQ(map->FocusLocation(), nullptr);
    EXPECT_EQ(controller->Current(), reef->CameraLocation());
}

TEST_F(WorldMap, FlagsAreShownOneOrAll) {
    GameObject& flag = Require(FindObjectNamed("flag"));
    map->HideLocationFlags();
    // The bay has no flag of its own, so showing it must neither fail nor bring up the reef's.
    map->ShowLocationFlag(&Quest("bay"));
    EXPECT_FALSE(flag.ActiveSelf());
    map->ShowLocationFlag(&Quest("reef"));
    EXPECT_TRUE(flag.ActiveSelf());
    map->HideLocationFlags();
    EXPECT_FALSE(flag.ActiveSelf());
    map->ShowLocationFlags();
    EXPECT_TRUE(flag.ActiveSelf());
}

}  // namespace
