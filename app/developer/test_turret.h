#pragma once

#include "engine/core.h"

class Projectile;
class Turret;

/// Offers one developer button per shot template; pressing one has the turret fire that shot at the test target.
class TestTurret final : public Component {
private:
    REFLECTED(TestTurret);
    void Update() override;

    Ref<Transform> testTarget;
    Ref<Turret> turret;
    std::vector<Ref<Projectile>> projectiles;
};
