#pragma once

#include "engine/core.h"
#include "game/combat/projectiles/shot_roles.h"

/// A shooter of damage 20 and fixed limits, which may move; content names it "TestGun". Its shots belong to its root.
class TestGun final : public Component, public IShotBy {
public:
    float Damage() const override { return 20; }
    float MinShotDistance() const override { return 10; }
    float MaxShotDistance() const override { return 200; }
    float MaxShotElevation() const override { return 45; }
    Vector3 CalculateVelocityVector(const Vector3& from, const Vector3& to) override;
    Vector3 Velocity() const override { return velocity; }
    GameObject* Owner() const override { return &GetTransform().Root().GetGameObject(); }

    Vector3 velocity;

private:
    REFLECTED(TestGun);
};
