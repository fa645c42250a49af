#pragma once

#include "engine/core.h"

class Ship;

/// Keeps its object upright and turned towards the player's ship, or away from the camera without one.
class FaceShip final : public Component {
private:
    REFLECTED(FaceShip);
    void LateUpdate() override;

    bool m_invert = false;
    Ref<Ship> m_ship;
};
