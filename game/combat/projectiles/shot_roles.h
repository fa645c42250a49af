#pragma once

#include "engine/core.h"

/// The limits of a shot: its damage and the distances and elevation for which a launch is worked out.
class IShotSettings {
public:
    virtual ~IShotSettings() = default;
    virtual float Damage() const = 0;
    virtual float MinShotDistance() const = 0;
    virtual float MaxShotDistance() const = 0;
    /// Degrees.
    virtual float MaxShotElevation() const = 0;
    virtual Vector3 CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target) = 0;
};

/// A shooter, whose velocity every shot it fires takes on.
class IShotBy : public IShotSettings {
public:
    virtual Vector3 Velocity() const = 0;
    /// Its root object: its shots pass through it, its own hit handlers ignore them, and their blasts spare its
    /// destructible.
    virtual GameObject* Owner() const = 0;
};

/// What shooters aim at.
class IShotTarget {
public:
    virtual ~IShotTarget() = default;
    virtual GameObject* Owner() const = 0;
    /// For leading the aim.
    virtual Vector3 Velocity() const = 0;
};

/// A shooter that is also a target, and moves differently in each role: each answers `Velocity` by its own rule.
class ShotByRole : public IShotBy {
public:
    Vector3 Velocity() const final { return ShooterVelocity(); }
    /// What its shots take on.
    virtual Vector3 ShooterVelocity() const = 0;
};

/// The target side of `ShotByRole`.
class ShotTargetRole : public IShotTarget {
public:
    Vector3 Velocity() const final { return TargetVelocity(); }
    /// What shooters lead their aim by.
    virtual Vector3 TargetVelocity() const = 0;
};
