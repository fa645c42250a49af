#pragma once

#include "engine/render/gizmos.h"
#include "framework/motion/cameras/scene_frame.h"

/// A viewpoint placed in a scene. Given a subject, its target starts on its view axis and then moves with the subject.
class CameraPos : public SceneFrame<Component> {
public:
    float Fov() const override { return m_fov; }
    void SetFov(float fov) override { m_fov = fov; }
    std::optional<Vector3> Target() const override;

    Transform& cachedTransform() const { return GetTransform(); }
    /// The subject. Setting it measures the offsets anew.
    Transform* TargetTransform() const { return m_target; }
    void SetTargetTransform(Transform* target);
    Vector3 TargetOffset() const { return m_targetOffset; }
    void SetTargetOffset(const Vector3& offset) { m_targetOffset = offset; }

    /// The point on the view axis at the subject's depth; the origin unless there is a subject ahead.
    Vector3 PlaneTarget() const;
    virtual void CalculateTargetOffset();
    void Draw(Gizmos& gizmos, const Color& colour, float scale) const;

protected:
    void OnLoaded() override { CalculateTargetOffset(); }

    /// From the target to the viewpoint, in world space, as last measured.
    Vector3 m_positionOffset;

private:
    REFLECTED(CameraPos);

    float m_fov = 45;
    Ref<Transform> m_target;
    Vector3 m_targetOffset;  ///< From the subject to the target, along the viewpoint's axes.
};
