#pragma once

#include "framework/core/states/state_behaviour.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/scene_frame.h"

/// A frame that circles a pivot. As a state it cuts the camera to itself, and turns for as long as it is active.
class CameraOrbit final : public SceneFrame<StateBehaviour> {
public:
    /// The main camera's own, so that a blend to the orbit keeps it.
    float Fov() const override { return MainCamera().FieldOfView(); }
    void SetFov(float fov) override { MainCamera().SetFieldOfView(fov); }

    void Enter() override;
    void Execute() override { Rotate(); }
    /// Turns by this frame's time.
    void Rotate();

private:
    REFLECTED(CameraOrbit);
    void Check(ContentCheck& check) const override;
    Transform& Viewpoint() const override { return *m_cameraPos; }
    Camera& MainCamera() const;

    Ref<Transform> m_cameraLookAt;  ///< The pivot.
    Ref<Transform> m_cameraPos;     ///< The viewpoint, which the pivot carries round.
    float m_spinDPS = 1200;
    mutable Ref<Camera> m_camera;
    Ref<CameraController> m_cameraController;
};
