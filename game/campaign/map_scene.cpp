/*
 * Drives the world map: how its locations change between locked and unlocked, and which camera
 * looks at them. A MapLocation listens to its quest while enabled and can also be locked or
 * unlocked through MapScene, which finds it by quest. UnLock only starts the change; Update then
 * moves the model and fades the material frame by frame until m_finished is set. MapScene hands
 * camera points to one CameraController and remembers the location in focus, so that it does not
 * fly there twice.
 */
#include "game/campaign/map_scene.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_orbit.h"
#include "framework/motion/cameras/camera_spline_track.h"
#include "game/battle/scene_root.h"
#include "game/campaign/location_quest.h"

REFLECT(TavernMapCameraPos, CameraPos) {}

REFLECT(MapLocation, Component) {
    FIELD(m_locked);
    FIELD(m_unlocked);
    FIELD(m_quest);
    FIELD(m_cameraLocation);
    FIELD(m_introCamLocation);
    FIELD(m_flag);
    FIELD(m_unlockTime);
    PROPERTY(Finished);
}

REFLECT(MapScene, StateBehaviour) {
    FIELD(m_mapCameraFrame);
    FIELD(m_mapLocations);
    FIELD(m_orbitCamera);
    FIELD(m_camera);
    FIELD(m_fullMapCam);
    METHOD(OnAccept);
    METHOD(OnReject);
    METHOD(OnLevelButton);
}

namespace {

/// Where the unlocked model rests before it rises.
const Vector3 c_sunk{0, -0.02f, 0};

TavernMapCameraPos* CameraPointOn(Transform* holder) {
    // The search includes inactive objects, so a camera point may sit on one that is switched off.
    return holder ? holder->GetComponentInChildren<TavernMapCameraPos>(Inactive::Include) : nullptr;
}

}  // namespace

TavernMapCameraPos* MapLocation::CameraLocation() const { return CameraPointOn(m_cameraLocation); }

TavernMapCameraPos* MapLocation::IntroCameraLocation() const { return CameraPointOn(m_introCamLocation); }

void MapLocation::Awake() {
    // The material has to be fetched before Lock, because SetAlpha does nothing without it.
    if (m_locked) {
        if (auto* renderer = m_locked->GetComponent<Renderer>()) m_material = renderer->SharedMaterial();
    }
    Lock();
}

void MapLocation::OnEnable() {
    // This only subscribes. The quest's present state is not applied here, so the look stays as it
    // is until the next change or a direct call.
    if (m_quest) m_quest->OnStateChange.Add(this, &MapLocation::UpdateLocation);
}

void MapLocation::OnDisable() {
    if (m_quest) m_quest->OnStateChange.Remove(this, &MapLocation::UpdateLocation);
}

void MapLocation::SetAlpha(float alpha) {
    if (m_material) m_material->SetColor("_Color", {1, 1, 1, alpha});
}

void MapLocation::Lock() {
    SetAlpha(0);
    if (m_unlocked) m_unlocked->SetActive(false);
    if (m_locked) m_locked->SetActive(true);
    // Clearing both flags stops a rise in progress and lets a later UnLock play it from the start.
    m_unlock = false;
    m_finished = false;
}

void MapLocation::UnLock() {
    // Repeated state changes, such as from active to complete, arrive here again; returning early
    // keeps them from restarting the rise.
    if (m_unlock) return;
    m_unlock = true;
    m_timer = 0;
    if (m_unlocked) {
        m_unlocked->GetTransform().SetLocalPosition(c_sunk);
        m_unlocked->SetActive(true);
    }
}

void MapLocation::UnLockImmediate() {
    m_unlock = true;
    m_timer = 1;
    // Fetches the material if Awake has not done so, since SetAlpha below needs it.
    if (!m_material && m_locked) {
        if (auto* renderer = m_locked->GetComponent<Renderer>()) m_material = renderer->SharedMaterial();
    }
    SetAlpha(1);
    if (m_unlocked) {
        m_unlocked->GetTransform().SetLocalPosition({});
        m_unlocked->SetActive(true);
    }
    if (m_locked) m_locked->SetActive(false);
    // With both flags set, Update has nothing left to do and a later UnLock returns at once.
    m_finished = true;
}

void MapLocation::Update() {
    if (!m_unlock || m_finished) return;
    // An unlock time of zero or less gives 1 straight away, so the change completes in one update
    // and nothing is divided by zero.
    const float t = m_unlockTime > 0 ? Clamp01(m_timer / m_unlockTime) : 1;
    // Smoothstep eases the rise at both ends, while the alpha follows the plain t. With 3 seconds
    // set, 0.75 seconds in gives t = 0.25 and s of about 0.156, so the model has risen from -0.02
    // to about -0.017.
    const float s = t * t * (3 - 2 * t);
    if (m_unlocked) m_unlocked->GetTransform().SetLocalPosition(c_sunk * (1 - s));
    SetAlpha(t);
    // Because t is clamped, s reaches exactly 1 at the end. The locked model stays visible until
    // then.
    if (s >= 1) {
        if (m_locked) m_locked->SetActive(false);
        m_finished = true;
    }
    // Time is added last, so the first update after UnLock shows the starting pose.
    m_timer += Time::DeltaTime();
}

void MapLocation::ShowFlag() {
    if (m_flag) m_flag->SetActive(true);
}

void MapLocation::HideFlag() {
    if (m_flag) m_flag->SetActive(false);
}

void MapLocation::UpdateLocation(::Quest&) {
    if (!m_quest) return;
    // The state is read from the location's own quest, not from the argument. Any state but
    // Inactive unlocks, so a completed location stays open.
    if (m_quest->State() != QuestState::Inactive) {
        UnLock();
    } else {
        Lock();
    }
}

void MapScene::Awake() { *s_instance = this; }

void MapScene::Start() { TakeController(); }

void MapScene::OnDestroy() {
    // Another map scene may have registered itself before this one is destroyed, and its entry
    // must not be cleared.
    if (*s_instance == this) *s_instance = nullptr;
}

void MapScene::TakeController() {
    // When a camera is set, only its own controller is used; the main one serves a scene without a
    // camera.
    m_cameraController = m_camera ? m_camera->GetComponent<CameraController>() : CameraController::Main();
}

void MapScene::SetFocusLocation(MapLocation* location) {
    if (m_focusLocation) m_focusLocation->SetFocus(false);
    m_focusLocation = location;
    if (location) location->SetFocus(true);
}

MapLocation* MapScene::Find(const LocationQuest* location) const {
    // Without this check a null argument would match a map location that has no quest.
    if (!location) return nullptr;
    for (const Ref<MapLocation>& map : m_mapLocations)
        if (map && map->Quest() == location) return map;
    return nullptr;
}

void MapScene::ShowLocationFlags() {
    for (const Ref<MapLocation>& map : m_mapLocations)
        if (map) map->ShowFlag();
}

void MapScene::HideLocationFlags() {
    for (const Ref<MapLocation>& map : m_mapLocations)
        if (map) map->HideFlag();
}

void MapScene::ShowLocationFlag(const LocationQuest* location) {
    if (MapLocation* map = Find(location)) map->ShowFlag();
}

void MapScene::InitMapCamera() {
    // Taken again here so that the map camera can be set up before Start has run.
    TakeController();
    SetFocusLocation(nullptr);
    if (!m_mapCameraFrame) return;
    // Stops any leftover panning before the cut, so the track does not drift on when it is shown.
    m_mapCameraFrame->KillVelocity();
    if (m_cameraController) m_cameraController->SetCamera(*m_mapCameraFrame, 0);
}

void MapScene::SetDefaultCamera() {
    if (m_cameraController && m_mapCameraFrame) m_cameraController->SetCamera(*m_mapCameraFrame, 1);
    SetFocusLocation(nullptr);
}

void MapScene::SetOrbitCamera() {
    if (m_cameraController && m_orbitCamera) m_cameraController->SetCamera(*m_orbitCamera, 1);
    SetFocusLocation(nullptr);
}

void MapScene::FocusOnLocation(const LocationQuest* location, bool introCam, float time) {
    MapLocation* map = Find(location);
    // The ordinary camera point is required even when the intro one is asked for. If the intro
    // point is missing the camera stays put, yet the focus still moves.
    if (map && map->CameraLocation() && map != m_focusLocation.Get() && m_cameraController) {
        TavernMapCameraPos* point = introCam ? map->IntroCameraLocation() : map->CameraLocation();
        if (point) m_cameraController->SetCamera(*point, time);
    }
    // Runs on every path: a quest that is not on the map clears the focus.
    SetFocusLocation(map);
}

void MapScene::Lock(const LocationQuest* location) {
    if (MapLocation* map = Find(location)) map->Lock();
}

MapLocation* MapScene::UnLock(const LocationQuest* location, bool immediate) {
    MapLocation* map = Find(location);
    if (!map) return nullptr;
    if (immediate) {
        map->UnLockImmediate();
    } else {
        map->UnLock();
    }
    // After a gradual unlock the returned location may still be rising; its Finished() tells when
    // it is done.
    return map;
}

void MapScene::OnAccept(GameObject* source) { ProcessMessage("OnAccept", source); }

void MapScene::OnReject(GameObject* source) { ProcessMessage("OnReject", source); }

SceneButton* MapScene::GetSceneButton() const {
    if (!m_camera) return nullptr;
    const auto hit = Physics::Raycast(m_camera->ScreenPointToRay(Input::PointerPosition()), 10);
    if (!hit || !hit->collider) return nullptr;
    // The collider may belong to a child of the button, so the search goes up through the parents,
    // inactive ones included.
    return hit->collider->GetComponentInParent<SceneButton>(Inactive::Include);
}
