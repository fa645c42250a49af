/*
 * Keeps the enabled renderers in a list, where each knows its own slot, and gives a renderer its
 * own copy of a material on demand.
 */
#include "engine/render/renderer.h"

#include "engine/base/world_local.h"
#include "engine/reflection/reflect.h"

namespace Engine {
namespace {

WorldLocal<std::vector<Renderer*>> enabledRenderers;

}  // namespace

REFLECT(Renderer, Component) { FIELD_AS(m_material, "material"); }

Material& Renderer::OwnMaterial() {
    // The two differ once another material has been set; that one is then copied and the former
    // copy destroyed.
    if (!m_ownMaterial || m_ownMaterial != m_material) {
        Material& copy = CopyAsset(*m_material);
        DestroyAsset(m_ownMaterial);
        m_material = m_ownMaterial = &copy;
    }
    return *m_ownMaterial;
}

const std::vector<Renderer*>& Renderer::All() { return *enabledRenderers; }

void Renderer::OnEnable() {
    m_slot = enabledRenderers->size();
    enabledRenderers->push_back(this);
}

// The last renderer moves into the freed slot, which avoids a search but changes the order of All.
// The last one itself is simply popped.
void Renderer::OnDisable() {
    Renderer* last = enabledRenderers->back();
    last->m_slot = m_slot;
    (*enabledRenderers)[m_slot] = last;
    enabledRenderers->pop_back();
}

void Renderer::OnDestroy() { DestroyAsset(m_ownMaterial); }

}  // namespace Engine
