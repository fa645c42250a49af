#pragma once

#include "framework/motion/steering/locomotion.h"

namespace Engine {
class Gizmos;
}

/// A point of a waypoint route, or of the record of sailing one. Content may give just its position.
class PathPoint final : public Object, public IPathPoint {
public:
    /// How far from its route's object a point may be authored, in metres.
    static constexpr float MaxRouteReach = 20000;

    PathPoint() = default;
    /// Where the agent is now.
    explicit PathPoint(const LocomotionData& data);

    /// In world space; it is kept relative to the owner.
    Vector3 position() const override;
    void SetPosition(const Vector3& position);
    /// Towards the next point.
    Vector3 forward() const override { return m_forward; }
    void SetForward(const Vector3& forward) { m_forward = forward; }
    /// To the next point.
    float distance() const { return m_distance; }
    void SetDistance(float distance) { m_distance = distance; }
    Vector3 velocity() const { return m_velocity; }
    void SetVelocity(const Vector3& velocity) { m_velocity = velocity; }
    float radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    /// Scales the desired speed on every step towards this point.
    float speedMultiplier() const { return m_speedMultiplier; }
    void SetSpeedMultiplier(float multiplier) { m_speedMultiplier = multiplier; }
    Transform* owner() const { return m_owner; }
    /// The stored position is not converted.
    void SetOwner(Transform* owner) { m_owner = owner; }

    bool IsInside(const Vector3& place) const override;

private:
    REFLECTED(PathPoint);
    void Read(Reader& reader, const Node& node);

    Vector3 m_forward;
    Vector3 m_localposition;
    Vector3 m_velocity;
    float m_radius = 5;
    float m_speedMultiplier = 1;
    float m_distance = 0;
    Ref<Transform> m_owner;
};

/// A pose part of the way along a waypoint route, in world space. Content gives its `ScrubValue`, alone or beside an
/// `id`, and the rest is found by sailing the route.
struct PathSnapshot {
    std::string id;
    Vector3 position;
    Vector3 velocity;
    Vector3 direction;
    /// Seconds of sailing from the start.
    float ScrubValue = 0;

    bool IsTaken() const { return direction != Vector3(); }
    void Draw(Gizmos& gizmos, const Vector3& size, const Color& colour) const;

    REFLECTED_RECORD(PathSnapshot);
    void Read(Reader& reader, const Node& node);
};
