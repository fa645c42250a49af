/*
 * Rocks a node by blending two authored settings by ship speed into a private third one, which
 * then poses the node each frame. The authored pair is only read; the running phase lives in the
 * private one.
 */
#include "game/combat/ships/ship_bob.h"

#include "engine/reflection/reflect.h"

REFLECT(ShipBobSettings, Asset) {
    FIELD(m_shipSpeed);
    FIELD(m_minAngle);
    FIELD(m_maxAngle);
    FIELD(m_bobFrom);
    FIELD(m_bobTo);
    FIELD(m_duration);
    FIELD(m_t0);
}

REFLECT(ShipBob, Component) {
    FIELD(m_slowBob);
    FIELD(m_fastBob);
}

void ShipBobSettings::Lerp(const ShipBobSettings& from, const ShipBobSettings& dest, float t) {
    m_minAngle = Engine::Lerp(from.m_minAngle, dest.m_minAngle, t);
    m_maxAngle = Engine::Lerp(from.m_maxAngle, dest.m_maxAngle, t);
    m_duration = Engine::Lerp(from.m_duration, dest.m_duration, t);
    m_bobFrom = Engine::Lerp(from.m_bobFrom, dest.m_bobFrom, t);
    m_bobTo = Engine::Lerp(from.m_bobTo, dest.m_bobTo, t);
}

void ShipBobSettings::UpdateBob(Transform& node) {
    // The pitch runs half a phase ahead of the heave.
    const float a = Clamp01(SmoothStep(0, 1, PingPong(m_t0 + 0.5f, 1)));
    // At phase 0.25 the heave is eased to about 0.16 of its way while the pitch, at 0.75, is at
    // about 0.84.
    const float b = Clamp01(SmoothStep(0, 1, PingPong(m_t0, 1)));
    node.SetLocalRotation(AngleAxis(Engine::Lerp(m_minAngle, m_maxAngle, a), Axis::Right));
    node.SetLocalPosition(Engine::Lerp(m_bobFrom, m_bobTo, b));
    // The phase is summed frame by frame, so a change of duration alters its pace without making
    // it jump. The duration must not be zero.
    m_t0 += Time::DeltaTime() / m_duration;
}

void ShipBob::Start() {
    m_interp = std::make_unique<ShipBobSettings>();
    // Ships do not bob in step.
    m_interp->Offset(Random().Range(0.0f, 1.0f));
    UpdateBob();
}

void ShipBob::Update() { UpdateBob(); }

void ShipBob::UpdateBob() {
    if (!m_interp || !m_slowBob || !m_fastBob) return;
    // With a slow speed of 2 and a fast one of 10, sailing at 4 gives a blend of 0.25.
    const float span = m_fastBob->m_shipSpeed - m_slowBob->m_shipSpeed;
    // Two settings of one speed: the slow one below it, the fast one from it on.
    const float t = span != 0 ? Clamp01((m_speed - m_slowBob->m_shipSpeed) / span)
                              : (m_speed < m_slowBob->m_shipSpeed ? 0.0f : 1.0f);
    m_interp->Lerp(*m_slowBob, *m_fastBob, t);
    m_interp->UpdateBob(GetTransform());
}
