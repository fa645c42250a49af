/*
 * Turns a projectile's entry into a trigger into a single hit on this object. Shots are filtered
 * by tag and shooter, then a sphere cast along the flight path finds the child collider that was
 * struck and where. The target is sent a message, and the projectile is told through OnHitTarget.
 */
#include "game/combat/projectiles/on_hit_by_handler.h"

#include <cmath>

#include "engine/reflection/reflect.h"
#include "game/combat/projectiles/hit_by_event.h"
#include "game/combat/projectiles/projectile.h"

REFLECT(OnHitByHandler, Component) {
    FIELD(m_passMessageOnto);
    FIELD(m_ignoreTags);
    FIELD(m_onlyTags);
    FIELD(m_layerMask);
}

bool OnHitByHandler::IsValid(const Projectile& projectile) const {
    const std::string& tag = projectile.GetGameObject().Tag();
    // A tag that is on both lists is refused.
    if (Contains(m_ignoreTags, tag)) return false;
    return m_onlyTags.empty() || Contains(m_onlyTags, tag);
}

void OnHitByHandler::OnTriggerEnter(Collider& other) {
    Projectile* projectile = other.GetComponentInParent<Projectile>();
    if (!projectile || !IsValid(*projectile)) return;
    if (IShotBy* shotBy = projectile->ShotBy()) {
        if (GameObject* owner = shotBy->Owner(); owner && IsParentObject(owner->GetTransform())) return;
    }
    const Rigidbody* body = projectile->cachedRigidbody();
    const Vector3 direction = Normalized(body ? body->Velocity() : Vector3());
    // The cast starts 5 units behind the shot and runs 6, so it covers what the shot has just
    // entered.
    const Vector3 origin = projectile->GetTransform().Position() - direction * 5.0f;
    const LayerMask mask = m_layerMask.bits ? m_layerMask : LayerMask::All();
    for (const RaycastHit& hit : Physics::SphereCastAll({origin, direction}, 0.5f, 6, mask)) {
        if (hit.collider == &other || !IsChildObject(hit.collider->GetTransform())) continue;
        // Where the sphere first touched the hit point.
        const float along = Dot(direction, hit.point - origin);
        const float offAxis = Distance(hit.point, origin + direction * along);
        // With offAxis at 0.3 the sphere's centre lies 0.4 short of along; above 0.5 the root is
        // NaN and the hit is skipped.
        const Vector3 impact = origin + direction * (along - std::sqrt(0.25f - offAxis * offAxis));
        if (std::isnan(impact.x)) continue;
        // The target hears first, since OnHitTarget may stop the shot or send it back to the pool.
        HandleHitByProjectile(*projectile, *hit.collider);
        projectile->OnHitTarget(GetGameObject(), impact);
        return;
    }
}

void OnHitByHandler::HandleHitByProjectile(Projectile& projectile, Collider& colliderHit) {
    const HitByEvent hit(&projectile, &colliderHit, projectile.Damage());
    (m_passMessageOnto ? *m_passMessageOnto : GetGameObject()).SendMessage("OnHitByProjectile", hit);
}
