#pragma once

#include "engine/core.h"

/// Turns its object about y, which takes the gallery's ship around its island.
class Turntable final : public Component {
private:
    REFLECTED(Turntable);
    void Update() override;

    float m_degreesPerSecond = 10;
};
