#pragma once

#include <memory>

#include "engine/core.h"

/// A fourth-order Runge-Kutta step for a spinning body. Angular velocities are degrees a second, in the body's frame.
namespace Integration {

/// The role of a state's rate of change.
class IDerivative {
public:
    virtual ~IDerivative() = default;
};

/// The role of a state that can be integrated.
class IState {
public:
    virtual ~IState() = default;
    virtual std::unique_ptr<IDerivative> CreateDerivative() const = 0;
    virtual std::unique_ptr<IState> Step(const IDerivative& d, float t, float dt) const = 0;
};

/// How fast a `RotState` changes.
struct RotDerivative final : IDerivative {
    Vector3 dx;
    Vector3 dv;
};

/// An orientation and its angular velocity.
struct RotState {
    Quaternion x;
    Vector3 v;

    RotDerivative CreateDerivative() const { return {}; }
    RotState Step(const RotDerivative& d, float t, float dt) const;
    void Update(const RotDerivative& d, float dt) { Update(d.dx, d.dv, dt); }
    void Update(const Vector3& dx, const Vector3& dv, float dt);
};

Quaternion Rotate(const Quaternion& x, const Vector3& vel, float dt);
void RK4(RotState& state, float dt);
void integrate(RotState& state, float t, float dt);
/// One stage of the step. No angular acceleration acts.
RotDerivative evaluate(const RotState& initial, float t, float dt, const RotDerivative& d);

}  // namespace Integration
