#pragma once

#include "engine/core.h"

/// Follows the pointer across the sea's level plane, as something for test turrets to aim at.
class TestTarget final : public Component {
private:
    REFLECTED(TestTarget);
    void Update() override;
};
