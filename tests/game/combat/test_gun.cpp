/*
 * Registers the test gun for content and computes its launch velocity within its own distance and
 * elevation limits.
 */
#include "tests/game/combat/test_gun.h"

#include "engine/reflection/reflect.h"
#include "framework/motion/projectile_utils.h"

REFLECT(TestGun, Component) {}

Vector3 TestGun::CalculateVelocityVector(const Vector3& from, const Vector3& to) {
    return ProjectileUtils::CalculateVelocityVector(from, to, MinShotDistance(), MaxShotDistance(), MaxShotElevation());
}
