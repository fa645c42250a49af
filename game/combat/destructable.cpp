/*
 * Keeps the health and damage of a shootable object and turns hits into state changes and events.
 * A projectile hit is filtered, recalculated and capped before it reaches AddDamage, while
 * ApplyDamage goes there directly and uncapped. AddDamage changes the state before raising the
 * matching event, so listeners find the new state in place. Total health comes from the property
 * set and is read again whenever that set changes.
 */
#include "game/combat/destructable.h"

#include <cmath>

#include "engine/reflection/reflect.h"
#include "game/combat/projectiles/projectile.h"
#include "game/items/property_names.h"
#include "game/progress/game_stats.h"

REFLECT(Destructable, InteractionStateProvider) {
    FIELD(m_invulnerable);
    FIELD(m_safeUnderWater);
    FIELD(m_vfxRoot);
    PROPERTY(Damage);
    PROPERTY(Health);
    METHOD(ApplyHealth);
    METHOD(TestDestruct);
    METHOD(OnHitByProjectile);
}

void Destructable::Awake() {
    if (!CurrentState()) SetCurrentState(InteractionState::Named("Active"));
    m_defaultState = CurrentState();
    m_properties = GetComponent<Kestrune::PropertyValueManager>();
    if (m_properties) m_properties->OnPropertyValueSetChanged.Add(this, &Destructable::HandlePropertiesChanged);
    m_damage = 0;
}

void Destructable::Start() {
    CacheProperties();
    m_damage = 0;
}

void Destructable::CacheProperties() {
    const Kestrune::PropertyValue* health = m_properties ? (*m_properties)[PropertyNames::c_health] : nullptr;
    // Without a property set or a health entry in it, the total falls back to 5.
    m_totalHealth = health ? health->Value : 5;
}

void Destructable::OnHitByProjectile(HitByEvent hit) {
    if (m_safeUnderWater) {
        if (hit.projectile && hit.projectile->GetTransform().Position().y <= 0) return;
        if (GetTransform().Position().y <= 0) return;
    }
    float damage = m_damageCalculator ? m_damageCalculator(hit) : hit.damage;
    // With a total of 100 and 90 taken, 10 remain. A hit of 30 reaches the cap, is cut to 10 and
    // sets the damage to exactly 100.
    const float remaining = m_totalHealth - m_damage;
    // The cap is applied as an exact figure below, so that rounding cannot leave a sliver of health.
    const bool reachesCap = damage >= remaining;
    // Past its health after uncapped damage, a hit adds nothing rather than taking damage back.
    damage = std::min(std::max(remaining, 0.0f), damage);
    // The calculator has already run by now, so it is called even for hits that are then dropped.
    if (Invulnerable()) return;
    AddDamage(damage, hit.projectile ? &hit.projectile->GetTransform() : nullptr, reachesCap);
}

void Destructable::ApplyDamage(float damage, Transform* damagedBy) { AddDamage(damage, damagedBy, false); }

void Destructable::AddDamage(float damage, Transform* damagedBy, bool reachesCap) {
    m_damage += damage;
    // A capped hit on an object with no health left has been cut to 0; the second test leaves its
    // damage as it is, and the return below keeps it from raising events.
    if (reachesCap && damage > 0) m_damage = m_totalHealth;
    // Not a number counts as health left.
    const auto alive = [this] { return !(m_totalHealth - m_damage <= 0); };
    if (damage > 0 && alive()) ChangeState(InteractionState::Named("Damaged"));
    if (damage <= 0) return;
    OnDamaged(*this, damage, damagedBy);
    // Asked again after the listeners have run, so one that adds health or resets the object can
    // still avert the destruction. A killing hit skips the "Damaged" state but does raise
    // OnDamaged first.
    if (alive()) return;
    ChangeState(InteractionState::Named("Destroyed"));
    GameStats::Destroyed(this, damagedBy ? damagedBy->GetComponent<Projectile>() : nullptr);
    OnDestroyed(*this, damagedBy);
}

bool Destructable::ChangeState(InteractionState* desiredState) {
    if (desiredState == CurrentState() && desiredState != InteractionState::Named("Damaged")) return false;
    SetCurrentState(desiredState);
    StateChanged();
    return true;
}

InteractionStateProvider::StateList Destructable::AvailableStates() {
    return SetAvailableStatesNamed({"Inactive", "Active", "Damaged", "Destroyed"});
}

void Destructable::Reset() {
    m_damage = 0;
    // Reading the total again drops what ApplyHealth or SetTotalHealth changed. It comes before
    // the state change and OnReset, so listeners see full health.
    CacheProperties();
    ChangeState(m_defaultState);
    OnReset(*this);
}
