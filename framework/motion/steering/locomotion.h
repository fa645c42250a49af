#pragma once

#include "engine/core.h"

// Speeds are units or degrees per second, and accelerations the same per second.

/// The role of what tunes an agent's steering.
class ILocomotionSettings {
public:
    virtual ~ILocomotionSettings() = default;

    /// The least that a turn may slow it to.
    virtual float MinSpeed() const = 0;
    virtual float MaxSpeed() const = 0;
    virtual float Acceleration() const = 0;
    virtual float Deceleration() const = 0;
    virtual float MovingTurnSpeed() const = 0;
    virtual float StandingTurnSpeed() const = 0;
    /// Its angular acceleration.
    virtual float TurnSmoothing() const = 0;
    /// The most degrees off the bow that its destination may be for it to set off.
    virtual float StartAngleThreshold() const = 0;
    /// From this many degrees off the bow, it stops before it turns.
    virtual float StopAngleThreshold() const = 0;
};

/// The tuning that all the agents on a route share.
class LocomotionSettings final : public Asset, public ILocomotionSettings {
public:
    float MinSpeed() const override { return m_minSpeed; }
    float MaxSpeed() const override { return m_maxSpeed; }
    float Acceleration() const override { return m_acceleration; }
    float Deceleration() const override { return m_deceleration; }
    float MovingTurnSpeed() const override { return m_movingTurnSpeed; }
    float StandingTurnSpeed() const override { return m_standingTurnSpeed; }
    float TurnSmoothing() const override { return m_turnSmoothing; }
    float StartAngleThreshold() const override { return m_startAngleThreshold; }
    float StopAngleThreshold() const override { return m_stopAngleThreshold; }
    /// The speed at which it cruises.
    float DefaultSpeed() const { return m_defaultSpeed; }
    /// For an authoring tool.
    bool Locked() const { return m_locked; }

    LocomotionSettings& Clone() const { return CopyAsset(*this); }
    /// Takes over everything but `Locked`.
    void Copy(const LocomotionSettings& source);

private:
    REFLECTED(LocomotionSettings);

    bool m_locked = false;
    float m_minSpeed = 0;
    float m_maxSpeed = 10;
    float m_defaultSpeed = 10;
    float m_acceleration = 10;
    float m_deceleration = 10;
    float m_movingTurnSpeed = 30;
    float m_standingTurnSpeed = 10;
    float m_startAngleThreshold = 180;
    float m_stopAngleThreshold = 180;
    float m_turnSmoothing = 5;
};

/// The role of what is steered, in world space.
class ILocomotionAgent {
public:
    virtual ~ILocomotionAgent() = default;

    virtual Vector3 position() const = 0;
    virtual void SetPosition(const Vector3& position) = 0;
    virtual Quaternion rotation() const = 0;
    virtual void SetRotation(const Quaternion& rotation) = 0;
    Vector3 forward() const { return rotation() * Axis::Forward; }
    void SetForward(const Vector3& forward) { SetRotation(LookRotation(forward)); }
};

/// An agent without a scene object, for sailing a route ahead of time.
class LocomotionAgent final : public Tracked, public ILocomotionAgent {
public:
    Vector3 position() const override { return _position; }
    void SetPosition(const Vector3& position) override { _position = position; }
    Quaternion rotation() const override { return _rotation; }
    void SetRotation(const Quaternion& rotation) override { _rotation = glm::normalize(rotation); }

private:
    Quaternion _rotation;
    Vector3 _position;
};

/// The role of a point that an agent steers at.
class IPathPoint {
public:
    virtual ~IPathPoint() = default;

    virtual Vector3 position() const = 0;
    virtual Vector3 forward() const = 0;
    /// Whether an agent there has arrived, whatever its height.
    virtual bool IsInside(const Vector3& position) const = 0;
};

/// The moving state of one agent. Its owner keeps it, and hands it to a route's follower every frame.
struct LocomotionData {
    Ref<ILocomotionAgent> Agent;
    Ref<ILocomotionSettings> Settings;

    // What the steering is asked for.
    float DesiredSpeed = 0;
    Vector3 DesiredDestination;
    /// Whether it brakes so as to stand at the destination.
    bool FinalDestination = false;

    // What the steering did.
    float CurrentSpeed = 0;
    Vector3 Velocity;
    /// In the agent's own frame.
    Vector3 AngularVelocity;

    // The follower's.
    /// How far it has come along a spline.
    float Distance = 0;
    Ref<IPathPoint> ActivePoint;
    bool Finished = false;
    int Laps = 0;
};
