#pragma once

#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/gizmos.h"
#include "framework/motion/cameras/camera_frame.h"

/// Blends the camera on its object from frame to frame, after everything else has moved. It overrides any other mover.
class CameraController final : public Component, public IGizmoSource {
public:
    /// That of the main camera; none when there is no such camera, or it has no controller.
    static CameraController* Main();

    /// Raised inside every `SetCamera` that is not ignored; after a cut, the camera has already moved.
    Event<ICameraFrame&> OnCameraSet;

    /// Takes a time that suits the distance and the turn. The very first frame is cut to.
    void SetCamera(ICameraFrame& provider);
    /// A time of 0 cuts at once. Asking for the frame on which the camera has settled is ignored.
    void SetCamera(ICameraFrame& provider, float interpTime, bool easeInOut = true);
    /// Advances the blends by this frame's time, and places the camera.
    void UpdateCamera();

    /// The frame that was set last; none before the first, or once it is destroyed.
    ICameraFrame* Current() const;
    /// Also true when there is no current frame.
    bool Finished() const;
    /// From 0 to 1, without the easing.
    float InterpNormalisedTime() const;

    /// World units along the camera's own right and up axes.
    Vector2 ScreenShift() const { return m_screenShift; }
    void SetScreenShift(const Vector2& shift);
    void SetDesiredShift(const Vector2& desiredShift, float smoothTime);

private:
    REFLECTED(CameraController);

    /// One running blend.
    struct FrameInstance {
        Ref<ICameraFrame> m_frame;
        float m_interpTime = 0;
        float m_timer = 0;
        bool m_smooth = true;
        std::string m_name;

        float Progress() const { return m_interpTime > 0 ? Clamp01(m_timer / m_interpTime) : 1; }
        /// Advances, and gives the weight of its frame.
        float Update();
    };

    void Awake() override;
    void LateUpdate() override;
    void Check(ContentCheck& check) const override;
    void DrawGizmos(Gizmos& gizmos) override;
    Camera& GetCamera() const;
    void Prepare();
    void Watch(ICameraFrame& frame);
    void HandleFrameDestroyed(ICameraFrame& frame);
    void Blend();
    void ApplyShift();

    float m_defaultSpeed = 5;  ///< Units per second. This and the next three time the automatic blends.
    float m_defaultDps = 90;
    float m_minInterpTime = 0.5f;
    float m_maxInterpTime = 3;
    Vector2 m_screenShift;
    bool m_transformShift = false;  ///< Shifts only the picture, and leaves the object where the blend put it.

    bool m_prepared = false;
    std::shared_ptr<FrameInstance> m_current;
    CameraFrame m_lastView;   ///< The view when the current frame was set, from which every pass of blends starts.
    CameraFrame m_tempFrame;  ///< The blended view.
    bool m_autoShift = false;
    Vector2 m_desiredShift;
    float m_shiftSmooth = 0;
    Vector2 m_shiftVelocity;
    std::vector<std::shared_ptr<FrameInstance>> m_providers;  ///< Oldest first.
    std::vector<Ref<ICameraFrame>> m_knownFrames;
};
