#pragma once

#include <optional>
#include <string>

#include "engine/core.h"

/// The role of a view that the `CameraController` can show. A frame reports a pose and never moves the camera itself.
class ICameraFrame {
public:
    virtual ~ICameraFrame() = default;

    /// Raised by a frame that is part of a scene, when its object is destroyed.
    Event<ICameraFrame&> FrameDestroyed;

    virtual const std::string& name() const = 0;
    /// In world space, as are the rotation and the target.
    virtual Vector3 Position() const = 0;
    virtual void SetPosition(const Vector3& position) = 0;
    virtual Quaternion Rotation() const = 0;
    virtual void SetRotation(const Quaternion& rotation) = 0;
    /// Vertical, in degrees.
    virtual float Fov() const = 0;
    virtual void SetFov(float fov) = 0;
    /// Whether a camera that blends towards this frame is kept from rolling.
    virtual bool constrainUp() const = 0;
    virtual void SetConstrainUp(bool constrain) = 0;
    /// The point that blends swing around; none when the frame has no subject.
    virtual std::optional<Vector3> Target() const = 0;
    virtual void SetTarget(const std::optional<Vector3>& target) = 0;
};

/// A frame that only stores a view, and the blending of any two frames.
class CameraFrame final : public Tracked, public ICameraFrame {
public:
    const std::string& name() const override;
    Vector3 Position() const override { return m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    Quaternion Rotation() const override { return m_rotation; }
    void SetRotation(const Quaternion& rotation) override { m_rotation = rotation; }
    float Fov() const override { return m_fov; }
    void SetFov(float fov) override { m_fov = fov; }
    bool constrainUp() const override { return m_constrainUp; }
    void SetConstrainUp(bool constrain) override { m_constrainUp = constrain; }
    std::optional<Vector3> Target() const override { return m_target; }
    void SetTarget(const std::optional<Vector3>& target) override { m_target = target; }

    /// Swings around the target when either frame has one, and else goes straight. `output` may be `fromFrame`.
    static void Lerp(const ICameraFrame& fromFrame, const ICameraFrame& toFrame, float t, ICameraFrame& output);
    void Lerp(const ICameraFrame& fromFrame, const ICameraFrame& toFrame, float t) {
        Lerp(fromFrame, toFrame, t, *this);
    }
    /// The point on B's view axis at the depth of B's target, or else of A's. The origin when neither has one.
    static Vector3 CalculateTarget(const ICameraFrame& frameA, const ICameraFrame& frameB);
    /// The point on the frame's view axis, ahead or behind, at the depth of `planePoint`.
    static Vector3 ProjectOntoPlane(const ICameraFrame& frame, const Vector3& planePoint);

private:
    Vector3 m_position;
    Quaternion m_rotation{0, 0, 0, 0};
    float m_fov = 0;
    std::optional<Vector3> m_target;
    bool m_constrainUp = false;
};
