/*
 * Keeps the enabled lights of a world in the order in which they were enabled, and searches them
 * from the newest back.
 */
#include "engine/render/light.h"

#include "engine/base/world_local.h"
#include "engine/reflection/reflect.h"

namespace Engine {
namespace {

WorldLocal<std::vector<Light*>> enabledLights;

}  // namespace

REFLECT(Light, Component) {
    FIELD_AS(m_cullingMask, "cullingMask");
    FIELD_AS(m_color, "color");
}

const Light* Light::For(LayerMask layers) {
    // One shared layer is enough: masks 0110 and 0010 match. A mask without layers matches no
    // light.
    const auto found = std::find_if(enabledLights->rbegin(), enabledLights->rend(),
                                    [&](const Light* light) { return (light->m_cullingMask & layers).bits != 0; });
    return found == enabledLights->rend() ? nullptr : *found;
}

void Light::OnEnable() { enabledLights->push_back(this); }
void Light::OnDisable() { std::erase(*enabledLights, this); }

}  // namespace Engine
