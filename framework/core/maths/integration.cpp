/*
 * Advances a rotation and its velocity by one time step with the fourth-order Runge-Kutta method.
 */
#include "framework/core/maths/integration.h"

namespace Integration {

// Works on a copy, because each sample in integrate must start from the same state.
RotState RotState::Step(const RotDerivative& d, float, float dt) const {
    RotState next = *this;
    next.Update(d, dt);
    return next;
}

void RotState::Update(const Vector3& dx, const Vector3& dv, float dt) {
    x = Rotate(x, dx, dt);
    v += dv * dt;
}

// The direction of vel is the axis, and its length times dt is the angle.
Quaternion Rotate(const Quaternion& x, const Vector3& vel, float dt) { return x * AngleAxis(Length(vel) * dt, vel); }

void RK4(RotState& state, float dt) { integrate(state, 0, dt); }

void integrate(RotState& state, float, float dt) {
    constexpr float Sixth = 1.0f / 6;
    const RotDerivative a = evaluate(state, 0, 0, state.CreateDerivative());
    const RotDerivative b = evaluate(state, 0, dt / 2, a);
    const RotDerivative c = evaluate(state, 0, dt / 2, b);
    const RotDerivative d = evaluate(state, 0, dt, c);
    // The weights 1, 2, 2 and 1 add up to 6, hence the sixth.
    state.Update((a.dx + 2.0f * (b.dx + c.dx) + d.dx) * Sixth, (a.dv + 2.0f * (b.dv + c.dv) + d.dv) * Sixth, dt);
}

RotDerivative evaluate(const RotState& initial, float t, float dt, const RotDerivative& d) {
    RotDerivative result;
    result.dx = initial.Step(d, t, dt).v;
    return result;
}

}  // namespace Integration
