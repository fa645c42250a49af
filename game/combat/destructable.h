#pragma once

#include <functional>

#include "framework/scripting/interaction/interaction_state_provider.h"
#include "game/combat/projectiles/hit_by_event.h"

namespace Kestrune {
class PropertyValueManager;
}

/// The role of what can be shot: its damage events and its health, for code that needs nothing else of it.
class IDestructable {
public:
    virtual ~IDestructable() = default;

    /// For each hit that adds positive damage: the object, the damage, and what did it, if anything.
    Event<IDestructable&, float, Transform*> OnDamaged;
    /// When its health runs out: the object, and what destroyed it, if anything.
    Event<IDestructable&, Transform*> OnDestroyed;

    virtual float Damage() const = 0;
    virtual float Health() const = 0;
    virtual float NormalisedDamage() const = 0;
    virtual Kestrune::PropertyValueManager* Properties() const = 0;
    /// Its scene node.
    virtual Transform& transform() const = 0;
};

/// What can be shot in a battle: ships, forts, boats, buildings, debris. It keeps health and damage, walks the states
/// "Active", "Damaged" and "Destroyed", and tells listeners; every other reaction to damage subscribes to it.
class Destructable : public InteractionStateProvider, public IDestructable {
public:
    /// Gives the damage that a hit does in place of its own.
    using DamageCalculatorCallback = std::function<float(const HitByEvent&)>;

    /// At the end of `Reset`.
    Event<IDestructable&> OnReset;

    float Damage() const override { return m_damage; }
    float TotalHealth() const { return m_totalHealth; }
    void SetTotalHealth(float health) { m_totalHealth = health; }
    float Health() const override { return m_totalHealth - m_damage; }
    /// Not a number for a total health of 0.
    float NormalisedDamage() const override { return m_damage / m_totalHealth; }
    Kestrune::PropertyValueManager* Properties() const override { return m_properties; }
    Transform& transform() const override { return GetTransform(); }

    /// The authored flag or the one set at run time; setting touches only the latter.
    bool Invulnerable() const { return m_invulnerable || m_localInvulnerable; }
    void SetInvulnerable(bool invulnerable) { m_localInvulnerable = invulnerable; }
    const DamageCalculatorCallback& DamageCalculator() const { return m_damageCalculator; }
    void SetDamageCalculator(DamageCalculatorCallback calculator) { m_damageCalculator = std::move(calculator); }
    /// Where effects are anchored.
    Transform& VfxRoot() const { return m_vfxRoot ? *m_vfxRoot : GetTransform(); }

    /// Adds without a cap; positive damage on a destroyed object reports its destruction again.
    void ApplyDamage(float damage, Transform* damagedBy);
    /// Raises the total; the damage stays.
    void ApplyHealth(float health) { m_totalHealth += health; }
    /// Full health, the state it woke in, then `OnReset`.
    void Reset() override;
    /// Also takes a state that is not available, and takes "Damaged" again to announce it once more.
    bool ChangeState(InteractionState* desiredState) override;
    StateList AvailableStates() override;
    void TestDestruct() { ApplyDamage(1000, nullptr); }

    /// The hit message: a shot struck it or a blast reached it.
    void OnHitByProjectile(HitByEvent hit);

private:
    REFLECTED(Destructable);
    void Awake() override;
    void Start() override;
    void CacheProperties();
    /// A hit that `reachesCap` leaves exactly no health.
    void AddDamage(float damage, Transform* damagedBy, bool reachesCap);
    void HandlePropertiesChanged(Kestrune::PropertyValueManager&) { CacheProperties(); }

    bool m_invulnerable = false;
    bool m_safeUnderWater = false;  ///< Hits are ignored while the shot or the object is at or below the sea.
    Ref<Transform> m_vfxRoot;
    bool m_localInvulnerable = false;
    Ref<Kestrune::PropertyValueManager> m_properties;
    Ref<InteractionState> m_defaultState;
    float m_damage = 0;
    float m_totalHealth = 5;
    DamageCalculatorCallback m_damageCalculator;
};
