/*
 * Forwards reads and writes of the pose to one `Transform`, so the scene object itself holds the
 * frame's position and rotation, and only the up constraint is stored here.
 */
#pragma once

#include "framework/motion/cameras/camera_frame.h"

/// Makes a component class a camera frame that has the pose of a scene object and no target.
template <class Base>
class SceneFrame : public Base, public ICameraFrame {
public:
    const std::string& name() const override { return this->Name(); }
    Vector3 Position() const override { return Viewpoint().Position(); }
    void SetPosition(const Vector3& position) override { Viewpoint().SetPosition(position); }
    Quaternion Rotation() const override { return Viewpoint().Rotation(); }
    void SetRotation(const Quaternion& rotation) override { Viewpoint().SetRotation(rotation); }
    bool constrainUp() const override { return m_constrainUp; }
    void SetConstrainUp(bool constrain) override { m_constrainUp = constrain; }
    std::optional<Vector3> Target() const override { return std::nullopt; }
    void SetTarget(const std::optional<Vector3>&) override {}

protected:
    // A subclass that overrides this redirects all four pose methods to another object at once.
    virtual Transform& Viewpoint() const { return this->GetTransform(); }
    // An override has to call this, or `FrameDestroyed` is not told.
    void OnDestroy() override { FrameDestroyed(*this); }

    bool m_constrainUp = false;
};
