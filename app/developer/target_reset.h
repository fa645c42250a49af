#pragma once

#include "engine/core.h"

/// A developer button that makes every target of a test scene whole again, as a retry of a level does: ships, and
/// then every other destructable, interaction and resettable part.
class TargetReset final : public Component {
public:
    void ResetTargets();

private:
    REFLECTED(TargetReset);
    void Update() override;

    Rect m_button{20, 20, 200, 24};  ///< Window pixels from the top left.
};
