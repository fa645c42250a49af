/*
 * Turns its object towards the player's ship, looking the ship up until one is found, and
 * otherwise against the main camera's view.
 */
#include "game/battle/face_ship.h"

#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "game/combat/ship_manager.h"

REFLECT(FaceShip, Component) { FIELD(m_invert); }

void FaceShip::LateUpdate() {
    if (!m_ship && ShipManager::Available()) m_ship = ShipManager::Instance().PlayerShip();
    Vector3 direction;
    if (m_ship) {
        direction = m_ship->GetTransform().Position() - GetTransform().Position();
    } else if (const Camera* camera = Camera::Main()) {
        direction = -camera->GetTransform().Forward();
    }
    // Dropping the height difference leaves a turn about the vertical axis only.
    direction.y = 0;
    if (m_invert) direction = -direction;
    GetTransform().SetRotation(LookRotation(direction));
}
