#pragma once

#include "framework/motion/cameras/scene_frame.h"

/// A lookout's frame: a drag turns its object, and tilts the viewpoint that the object carries.
class CrowsNestCamera final : public SceneFrame<Component> {
public:
    /// While it is set, the lookout keeps its direction whatever else turns its object.
    bool ManualMode = false;
    /// Inches that the pointer has travelled sideways in the latest drag.
    float TotalTravel = 0;

    float Fov() const override { return m_fov; }
    void SetFov(float fov) override { m_fov = fov; }
    /// Whether it saw the press of the pointer that is held.
    bool Valid() const { return m_valid; }
    void SetValid(bool valid) { m_valid = valid; }

    /// Reads the pointer. Call it once in each frame in which the player has control.
    void Move();
    /// From now on it turns slowly towards that; none ends it.
    void LookTowards(Transform* lookAt) { m_lookAt = lookAt; }

private:
    REFLECTED(CrowsNestCamera);
    void Start() override { m_desiredDirection = GetTransform().Forward(); }
    void Update() override;
    void LateUpdate() override;
    void Check(ContentCheck& check) const override;
    Transform& Viewpoint() const override { return *m_cameraPosition; }
    void Drag(const Vector2& inches);

    Ref<Transform> m_cameraPosition;
    float m_fov = 45;
    float m_degPerInch = 90;
    Vector3 m_desiredDirection = Axis::Forward;
    Vector2 m_lastPos;
    bool m_valid = false;
    float m_rotationVelocity = 0;
    Ref<Transform> m_lookAt;
};
