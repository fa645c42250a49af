#pragma once

#include "framework/core/states/state_behaviour.h"
#include "framework/motion/cameras/scene_frame.h"

class Spline;

/// A frame that rides a closed spline and looks at a point on a second one. A drag slides it, and a pinch moves it
/// along its view.
class CameraSplineTrack final : public SceneFrame<StateBehaviour> {
public:
    /// How far the fingers have moved since they came down; 0 while none is.
    float TotalDelta = 0;

    float Fov() const override { return m_fov; }
    void SetFov(float fov) override { m_fov = fov; }
    /// Along the track. Setting it wraps round.
    float Distance() const;
    void SetDistance(float distance);

    /// Reads the fingers and coasts. Call it once in each frame in which the player has control.
    void Move();
    void KillVelocity() { m_velocity = {}; }

private:
    REFLECTED(CameraSplineTrack);
    void Awake() override;
    void LateUpdate() override;
    void Check(ContentCheck& check) const override;

    Ref<Spline> m_spline;
    Ref<Spline> m_lookAt;     ///< Without one the object keeps its rotation.
    float m_lookAtOffet = 0;  ///< How far the look-at point is ahead, as a fraction of its spline.
    float m_fov = 45;
    float m_speed = 0;     ///< Units per second at which it glides by itself.
    float m_position = 0;  ///< A fraction of the track.
    float m_radius = 0;    ///< Units from the track, along the view.
    Vector2 m_velocity;    ///< The smoothed input: x from the drag, y from the pinch.
    Vector2 m_decel;
};
