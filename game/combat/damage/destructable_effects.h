#pragma once

#include "game/combat/effects/effects.h"

class Destructable;
class IDestructable;
class Ship;

/// The looks and sounds of a destructible: an impact on every damaging hit, a lasting effect once it is badly hurt,
/// one when it dies and, on a ship, one for each zone shot away.
class DestructableEffects final : public Component {
public:
    /// One of the weighted candidates, or none for an empty list.
    static EffectInstance* SelectEffect(std::vector<EffectInstance>& effects);

private:
    REFLECTED(DestructableEffects);
    void Start() override;
    void HandleDamaged(IDestructable&, float damage, Transform* damagedBy);
    void HandleDestroyed(IDestructable&, Transform* damagedBy);
    void HandleReset(IDestructable&);
    void HandleShipDestroyed(Ship&);
    void HandleZoneDestroyed(int zone, Transform* damagedBy);
    void PlayDestroyed(Transform* damagedBy);
    void StopDamaged();

    std::vector<EffectInstance> m_impactEffect;
    std::vector<EffectInstance> m_damagedEffect;
    std::vector<EffectInstance> m_destroyedEffect;
    std::vector<EffectInstance> m_zoneDestroyedEffect;
    Ref<Destructable> m_destructable;
    float m_damageThreshold = 0.5f;  ///< The share of its health lost from which the damaged effect plays.
    bool m_damaged = false;          ///< The damaged effect has been started in this life.
    Ref<Ship> m_ship;
    Ref<Transform> m_destroyedBy;  ///< A ship's destroyer, kept until the ship has gone down.
};
