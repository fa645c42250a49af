/*
 * Lists the settings of two picture effects for reflection; the drawing is done elsewhere.
 */
#include "engine/render/camera_effects.h"

#include "engine/reflection/reflect.h"

namespace Engine {

REFLECT(BlurEffect, Component) { FIELD_AS(m_blurSize, "blurSize"); }

REFLECT(ColorGrading, Component) {
    FIELD_AS(m_lookup, "lookup");
    FIELD_AS(m_quality, "quality");
}

}  // namespace Engine
