#pragma once

#include "engine/core.h"

class Projectile;

/// Delivers a projectile hit wherever the pointer clicks in a test scene; a ship whose health falls below nothing
/// sinks.
class ExplosionTest final : public Component {
private:
    REFLECTED(ExplosionTest);
    void Update() override;

    Ref<Projectile> m_damageLocator;  ///< The hit's projectile, moved to each hit point.
    float m_damageStrength = 1000;
};
