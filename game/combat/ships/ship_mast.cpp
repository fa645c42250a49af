/*
 * Holds a mast on its hinge until an explosion, then checks its lean each frame and lets the hinge
 * break.
 */
#include "game/combat/ships/ship_mast.h"

#include "engine/reflection/reflect.h"

REFLECT(ShipMast, Component) { METHOD(OnExplosion); }

namespace {
/// Beyond this lean from upright the mast breaks off.
constexpr float BreakAngle = 60;
}  // namespace

void ShipMast::Awake() { m_joint = GetComponent<HingeJoint>(); }

void ShipMast::OnExplosion() {
    if (m_detatch) return;
    if (m_joint) {
        const Vector3 axis = AngleAxis(Random().Range(-30.0f, 30.0f), Axis::Up) * Axis::Right;
        // The axis is picked in world space, but the joint takes it in the mast's own.
        m_joint->SetAxis(GetTransform().InverseTransformDirection(axis));
    }
    m_detatch = true;
    m_timer = 0;
}

void ShipMast::Update() {
    if (!m_detatch) return;
    m_timer += Time::DeltaTime();
    // The mast's local forward is the direction that points up while it stands.
    if (m_joint && Angle(Axis::Up, GetTransform().Forward()) > BreakAngle) m_joint->SetBreakForce(0);
}
