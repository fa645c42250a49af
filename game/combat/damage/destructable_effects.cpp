/*
 * Turns a destructible's damage, destruction and reset events into effects, each drawn by weight
 * from a list of candidates. Where a ship sits on the same object, its zone and ship destruction
 * events are followed too, and the final effect waits for the ship's own event. The lasting
 * damaged effect is latched by m_damaged, so it starts once when the threshold is reached.
 * Destruction and reset both stop it, but only reset releases the latch.
 */
#include "game/combat/damage/destructable_effects.h"

#include "engine/reflection/reflect.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"

REFLECT(DestructableEffects, Component) {
    FIELD(m_impactEffect);
    FIELD(m_damagedEffect);
    FIELD(m_destroyedEffect);
    FIELD(m_zoneDestroyedEffect);
    FIELD(m_destructable);
    FIELD(m_damageThreshold);
}

EffectInstance* DestructableEffects::SelectEffect(std::vector<EffectInstance>& effects) {
    if (effects.empty()) return nullptr;
    if (effects.size() == 1) return &effects[0];
    float total = 0;
    for (const EffectInstance& effect : effects) total += effect.m_weight;
    // The draw falls in a stretch of the total as long as the winner's weight. With weights 1 and
    // 3 the total is 4: a draw of 0.5 takes the first, and 2.5 passes the sum of 1 and takes the
    // second.
    const float drawn = Random().Range(0.0f, total);
    float sum = 0;
    for (EffectInstance& effect : effects) {
        sum += effect.m_weight;
        if (drawn <= sum) return &effect;
    }
    // Taken when no running sum reaches the draw, so a list with entries never yields null.
    return &effects[0];
}

void DestructableEffects::Start() {
    if (!m_destructable) m_destructable = GetComponentInParent<Destructable>(Inactive::Include);
    if (!m_destructable) return;
    m_destructable->OnDamaged.Add(this, &DestructableEffects::HandleDamaged);
    m_destructable->OnDestroyed.Add(this, &DestructableEffects::HandleDestroyed);
    m_destructable->OnReset.Add(this, &DestructableEffects::HandleReset);
    m_ship = m_destructable->GetComponent<Ship>();
    if (m_ship) {
        m_ship->OnShipDestroyed.Add(this, &DestructableEffects::HandleShipDestroyed);
        m_ship->OnZoneDestroyed.Add(this, &DestructableEffects::HandleZoneDestroyed);
    }
}

void DestructableEffects::HandleDamaged(IDestructable& destructable, float, Transform* damagedBy) {
    if (EffectInstance* impact = SelectEffect(m_impactEffect)) {
        if (damagedBy) {
            // Facing back the way the shot came.
            impact->Play(damagedBy->Position(), LookRotation(-damagedBy->Forward()));
        } else {
            impact->Play(nullptr, GetTransform());
        }
    }
    // Written as a negated comparison so that a share that is not a number, from a total health of
    // 0, also returns here and starts nothing.
    if (m_damaged || !(destructable.NormalisedDamage() >= m_damageThreshold)) return;
    m_damaged = true;
    if (EffectInstance* damaged = SelectEffect(m_damagedEffect)) {
        damaged->Play(damagedBy, GetTransform());
        if (ParticleSystem* particles = damaged->m_instance.particles) {
            particles->GetTransform().SetParent(&GetTransform());
        }
    }
}

void DestructableEffects::HandleDestroyed(IDestructable&, Transform* damagedBy) {
    // The destroyer is held here because the ship's own event does not carry it.
    if (m_ship) {
        m_destroyedBy = damagedBy;
        return;
    }
    PlayDestroyed(damagedBy);
}

void DestructableEffects::HandleShipDestroyed(Ship&) { PlayDestroyed(m_destroyedBy); }

void DestructableEffects::HandleZoneDestroyed(int, Transform* damagedBy) {
    if (EffectInstance* effect = SelectEffect(m_zoneDestroyedEffect)) effect->Play(damagedBy, GetTransform());
}

void DestructableEffects::PlayDestroyed(Transform* damagedBy) {
    if (EffectInstance* effect = SelectEffect(m_destroyedEffect)) effect->Play(damagedBy, GetTransform());
    StopDamaged();
}

void DestructableEffects::HandleReset(IDestructable&) {
    m_damaged = false;
    // A whole object shows no smoke of its last life.
    StopDamaged();
}

void DestructableEffects::StopDamaged() {
    for (EffectInstance& effect : m_damagedEffect) effect.Stop();
}
