#pragma once

#include <memory>
#include <vector>

#include "engine/scene/game_object.h"

namespace Engine {

class Collider;
struct BodyState;

enum class ForceMode {
    Force,          ///< Acts during the next fixed step.
    Impulse,        ///< Changes the momentum at once.
    VelocityChange  ///< Changes the velocity at once, whatever the mass.
};

/// Moves its object under gravity, forces, contacts and joints. A kinematic body is moved by code alone: it ignores
/// forces and keeps the velocity it is given, but still pushes others and meets triggers and scenery.
///
/// The transform is the body's pose. Writing to it is a jump, which touches nothing on the way.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return m_mass; }
    void SetMass(float mass) { m_mass = mass; }
    /// The share of the velocity that is lost per second.
    float Drag() const { return m_drag; }
    void SetDrag(float drag) { m_drag = drag; }
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag) { m_angularDrag = drag; }
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use) { m_useGravity = use; }
    bool IsKinematic() const { return m_kinematic; }
    void SetKinematic(bool kinematic) { m_kinematic = kinematic; }
    /// While false, its colliders meet no others.
    bool DetectCollisions() const { return m_detectCollisions; }
    void SetDetectCollisions(bool detect) { m_detectCollisions = detect; }

    Vector3 Position() const { return GetTransform().Position(); }
    Quaternion Rotation() const { return GetTransform().Rotation(); }
    /// Moves at once. The next step reports whatever a kinematic body passed on the way.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation) { GetTransform().SetRotation(rotation); }

    Vector3 Velocity() const { return m_velocity; }
    void SetVelocity(const Vector3& velocity) { m_velocity = velocity; }
    /// Radians per second, about world axes.
    Vector3 AngularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(const Vector3& velocity) { m_angularVelocity = velocity; }
    /// Takes away both velocities, and the forces that have not acted yet.
    void Sleep();

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Acts during the next fixed step.
    void AddTorque(const Vector3& torque);
    /// Pushes the body's nearest point for one step, with a force that falls linearly to nothing at `radius`. With
    /// `upwards` the push comes from that far below `center`.
    void AddExplosionForce(float force, const Vector3& center, float radius, float upwards = 0);

private:
    REFLECTED(Rigidbody);
    friend class Simulation;
    friend struct BodyState;
    void OnEnable() override;
    void OnDisable() override;
    void Check(ContentCheck& check) const override;

    void RebindColliders();
    float SafeMass() const;

    float m_mass = 1;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    float m_maxSpin = 7;  ///< Radians per second.
    bool m_useGravity = true;
    bool m_kinematic = false;
    bool m_detectCollisions = true;

    Vector3 m_velocity;
    Vector3 m_angularVelocity;
    Vector3 m_force;
    Vector3 m_torque;
    std::unique_ptr<BodyState> m_state;  ///< From when it is first enabled.
};

}  // namespace Engine
