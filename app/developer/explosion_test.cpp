/*
 * Turns a pointer press into a ray from the main camera and, if it strikes a destructible object,
 * sends that object a hit message. The locator projectile is moved rather than fired, and serves
 * as the source of the hit.
 */
#include "app/developer/explosion_test.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "game/combat/destructable.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/ship.h"

REFLECT(ExplosionTest, Component) {
    FIELD(m_damageLocator);
    FIELD(m_damageStrength);
}

namespace {

constexpr float c_reach = 1000;

}  // namespace

void ExplosionTest::Update() {
    if (!Input::PointerPressed()) return;
    Camera* camera = Camera::Main();
    if (!camera || !m_damageLocator) return;
    const std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenPointToRay(Input::PointerPosition()), c_reach);
    if (!hit) return;
    Destructable* destructable = hit->collider->GetComponentInParent<Destructable>();
    Transform& locator = m_damageLocator->GetTransform();
    // Moved before the destructable check, so the locator also marks hits on plain scenery.
    locator.SetPosition(hit->point);
    if (!destructable) return;
    // Hit point minus camera position points away from the camera: a camera at (0, 10, 0) and a
    // hit at (0, 0, 10) give (0, -10, 10).
    locator.SetRotation(LookRotation(locator.Position() - camera->GetTransform().Position()));
    destructable->GetGameObject().SendMessage("OnHitByProjectile",
                                              HitByEvent(m_damageLocator.Get(), nullptr, m_damageStrength));
    Ship* ship = destructable->GetComponentInParent<Ship>();
    // Strictly below zero, so a ship left with exactly 0 health is not sunk from here.
    if (ship && destructable->Health() < 0) ship->SinkShip();
}
