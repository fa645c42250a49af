/*
 * Shows a picture by setting it as the main texture of the renderer's own material, and does
 * nothing without a renderer or shared material.
 */
#include "game/combat/ship_flag.h"

#include "engine/reflection/reflect.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

REFLECT(ShipFlag, Component) { FIELD(m_flagRenderer); }

void ShipFlag::SetFlag(Texture* texture) {
    if (!m_flagRenderer) m_flagRenderer = GetComponentInChildren<Renderer>(Inactive::Include);
    if (m_flagRenderer && m_flagRenderer->SharedMaterial()) m_flagRenderer->OwnMaterial().SetMainTexture(texture);
}
