#pragma once

#include <vector>

#include "framework/motion/cameras/camera_pos.h"

/// A frame that eases from one camera position to the next, round and round, whether or not a camera shows it.
class CameraSequence final : public SceneFrame<Component> {
public:
    struct CameraData {
        Ref<CameraPos> m_cameraPos;
        float m_interpTime = 0;  ///< Seconds of the leg that arrives here.

        REFLECTED_RECORD(CameraData);
    };

    // What is set lasts until the next step.
    Vector3 Position() const override { return View().Position(); }
    void SetPosition(const Vector3& position) override { View().SetPosition(position); }
    Quaternion Rotation() const override { return View().Rotation(); }
    void SetRotation(const Quaternion& rotation) override { View().SetRotation(rotation); }
    float Fov() const override { return View().Fov(); }
    void SetFov(float fov) override { View().SetFov(fov); }
    std::optional<Vector3> Target() const override { return View().Target(); }
    void SetTarget(const std::optional<Vector3>& target) override { View().SetTarget(target); }

private:
    REFLECTED(CameraSequence);
    void Start() override { View(); }
    void Update() override { UpdateCamera(); }
    void Check(ContentCheck& check) const override;
    /// Begins the sequence on first use, which may be before it has started.
    CameraFrame& View() const;
    void UpdateCamera() const;

    std::vector<CameraData> m_cameras;
    mutable int m_currentIndex = 0;
    mutable float m_timer = 0;
    mutable std::optional<CameraFrame> m_frame;
    mutable CameraData m_prevCamData;
};
