#pragma once

#include "engine/render/texture.h"
#include "engine/scene/component.h"

// While enabled, these change the picture of the camera on their object. Overlay canvases are drawn after them.

namespace Engine {

/// Puts the camera's picture out of focus.
class BlurEffect final : public Component {
public:
    /// From 0, which is sharp, to 1, which suits the back of a dialog.
    float BlurSize() const { return m_blurSize; }
    void SetBlurSize(float size) { m_blurSize = size; }

private:
    REFLECTED(BlurEffect);

    float m_blurSize = 1;
};

/// Replaces each colour of the camera's picture by its entry in a table.
class ColorGrading final : public Component {
public:
    enum class Quality {
        Mobile,   ///< Takes the nearest blue.
        Standard  ///< Blends between two.
    };

    /// N squares of N by N pixels side by side: red grows to the right in each, green upwards, and blue from square to
    /// square. With none the effect costs nothing.
    Texture* LookupTexture() const { return m_lookup; }
    void SetLookupTexture(Texture* lookup) { m_lookup = lookup; }
    Quality GetQuality() const { return m_quality; }
    void SetQuality(Quality quality) { m_quality = quality; }

private:
    REFLECTED(ColorGrading);

    Ref<Texture> m_lookup;
    Quality m_quality = Quality::Standard;
};
REFLECT_ENUM(ColorGrading::Quality, Mobile, Standard);

}  // namespace Engine
