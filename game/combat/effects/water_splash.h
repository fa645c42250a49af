#pragma once

#include "framework/core/resetable.h"
#include "game/combat/effects/effects.h"

class Projectile;

/// Splashes where a falling body comes down through the sea, once it has been above it, and puts the body away once
/// it has sunk deep.
class WaterSplash final : public Component, public IResetable {
public:
    /// Unarmed again: the next splash waits until the body has been above the sea.
    void Reset() override;
    /// Ready for the next fall, still armed.
    void OnResetProjectile(Projectile*) { m_splashMade = false; }

private:
    REFLECTED(WaterSplash);
    void Start() override;
    void Update() override;
    Routine Splash(float randomDelay);

    EffectsManager::EffectType m_type = EffectsManager::EffectType::WaterSplash;
    float m_randomDelay = 0;  ///< The splash waits up to this many seconds.
    bool m_splashMade = false;
    bool m_splashEnabled = false;  ///< It has been above the sea since it was armed.
    Ref<Rigidbody> m_body;
};
