#pragma once

#include "engine/core.h"
#include "engine/render/renderer.h"

/// The flag a ship flies; its picture is a flag item's texture.
class ShipFlag final : public Component {
public:
    /// The main texture of the flag renderer's own material copy.
    void SetFlag(Texture* texture);

private:
    REFLECTED(ShipFlag);

    Ref<Renderer> m_flagRenderer;  ///< The first renderer at or below the flag when not authored.
};
