#pragma once

#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_pos.h"

/// A camera position that event lists switch the main camera to, and back from.
class InteractionCamera final : public CameraPos, public IGizmoSource {
public:
    void SwitchTo();
    /// Back to the frame that was current at the last `SwitchTo`, if that is still there.
    void SwitchFrom();

private:
    REFLECTED(InteractionCamera);
    void Start() override { Controller(); }
    void DrawGizmos(Gizmos& gizmos) override;
    /// Found on first use, since an event may activate this object and switch to it before it has started.
    CameraController* Controller();

    float m_interpToTime = 0.5f;
    float m_interpFromTime = 0.5f;
    Ref<CameraController> m_camController;
    Ref<ICameraFrame> m_lastFrame;
};
