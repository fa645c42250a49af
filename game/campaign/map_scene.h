#pragma once

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/motion/cameras/camera_pos.h"

class CameraController;
class CameraOrbit;
class CameraSplineTrack;
class LocationQuest;
class Quest;
class SceneButton;

/// A camera point on the world map from which a location is looked at.
class TavernMapCameraPos final : public CameraPos {
    REFLECTED(TavernMapCameraPos);
};

/// One campaign location on the world map: a locked model, an unlocked one that rises and fades in when its quest
/// opens, the flag over it and its camera points.
class MapLocation final : public Component {
public:
    GameObject* LockedObject() const { return m_locked; }
    GameObject* UnLockedObject() const { return m_unlocked; }
    LocationQuest* Quest() const { return m_quest; }
    /// The camera point on the holder or below it; none without one.
    TavernMapCameraPos* CameraLocation() const;
    TavernMapCameraPos* IntroCameraLocation() const;
    /// Fully unlocked, by the animation or at once.
    bool Finished() const { return m_finished; }

    void Lock();
    /// Starts the rise; nothing once an unlock has started.
    void UnLock();
    void UnLockImmediate();
    void ShowFlag();
    void HideFlag();
    /// A hook for the camera's focus; it does nothing.
    void SetFocus(bool) {}
    /// Follows the quest: unlocked when it is not inactive, else locked.
    void UpdateLocation(::Quest& quest);

private:
    REFLECTED(MapLocation);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void SetAlpha(float alpha);

    Ref<GameObject> m_locked;
    Ref<GameObject> m_unlocked;
    Ref<LocationQuest> m_quest;
    Ref<Transform> m_cameraLocation;
    Ref<Transform> m_introCamLocation;
    Ref<GameObject> m_flag;
    float m_unlockTime = 3;  ///< Seconds of the rise.
    Ref<Material> m_material;
    bool m_unlock = false;
    float m_timer = 0;
    bool m_finished = false;
};

/// The world map's scene: its locations, and the map's cameras (the spline track the player pans, an orbit, and each
/// location's camera points).
class MapScene final : public StateBehaviour {
public:
    /// The map scene that is loaded, or none.
    static MapScene* Instance() { return *s_instance; }

    CameraSplineTrack* MapCamera() const { return m_mapCameraFrame; }
    const std::vector<Ref<MapLocation>>& Locations() const { return m_mapLocations; }
    CameraOrbit* OrbitCamera() const { return m_orbitCamera; }
    CameraController* CamController() const { return m_cameraController; }
    MapLocation* FocusLocation() const { return m_focusLocation; }
    void SetFocusLocation(MapLocation* location);

    /// The map's own location of that quest, or none.
    MapLocation* Find(const LocationQuest* location) const;
    void ShowLocationFlags();
    void HideLocationFlags();
    void ShowLocationFlag(const LocationQuest* location);
    /// Cuts to the spline camera, at rest, and forgets the focus, so that the next focus flies there again.
    void InitMapCamera();
    void SetDefaultCamera();
    void SetOrbitCamera();
    /// Blends to the location's camera point, or its intro point, over `time` seconds; nothing for the location
    /// already in focus.
    void FocusOnLocation(const LocationQuest* location, bool introCam, float time);
    void Lock(const LocationQuest* location);
    /// The map's location of that quest, or none.
    MapLocation* UnLock(const LocationQuest* location, bool immediate);

    void OnAccept(GameObject* source);
    void OnReject(GameObject* source);
    void OnLevelButton(GameObject*) {}
    /// The scene button under the pointer, within 10 units, or none.
    SceneButton* GetSceneButton() const;

private:
    REFLECTED(MapScene);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void TakeController();

    static inline WorldLocal<MapScene*> s_instance;

    Ref<CameraSplineTrack> m_mapCameraFrame;
    std::vector<Ref<MapLocation>> m_mapLocations;
    Ref<CameraOrbit> m_orbitCamera;
    Ref<Camera> m_camera;
    Ref<CameraPos> m_fullMapCam;  ///< Nothing reads it.
    Ref<CameraController> m_cameraController;
    Ref<MapLocation> m_focusLocation;
};
