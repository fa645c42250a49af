/*
 * Caches the mesh of a graphic and rebuilds it on demand. UpdateMesh compares the rectangle and
 * resolution with those of the last build, lets BuildMesh fill the emptied mesh, then passes it
 * through the enabled effects.
 */
#include "engine/ui/graphics/graphic.h"

#include "engine/base/world_local.h"
#include "engine/reflection/reflect.h"
#include "engine/scene/guarded.h"

namespace Engine {
namespace {

WorldLocal<std::int64_t> meshesBuilt;

}  // namespace

REFLECT(Graphic, UiComponent) {
    FIELD_AS(m_tint, "color");
    FIELD_AS(m_material, "material");
    FIELD_AS(m_takesPointer, "takes_pointer");
    PROPERTY_AS(Tint, "color");
    PROPERTY_AS(Alpha, "alpha");
}

void Graphic::SetTint(const Color& tint) {
    if (std::exchange(m_tint, tint) != tint) SetMeshDirty();
}

std::int64_t Graphic::UpdateMesh(const Resolution2D& resolution) {
    const Rect rect = GetRect().LocalRect();
    if (!m_meshDirty && rect == m_builtRect && resolution == m_builtResolution && !IsMeshStale()) return m_meshVersion;
    // Cleared before building, so that a graphic marked dirty during the build is built again next
    // time.
    m_meshDirty = false;
    m_builtRect = rect;
    m_builtResolution = resolution;

    m_mesh.Clear();
    BuildMesh(m_mesh, rect, resolution);
    for (MeshEffect* effect : GetComponents<MeshEffect>()) {
        if (effect->IsActiveAndEnabled()) Guarded(effect, [&] { effect->ModifyMesh(m_mesh); });
    }
    // The counter is shared between graphics, so a number also tells one graphic's mesh from
    // another's.
    return m_meshVersion = ++*meshesBuilt;
}

REFLECT(MeshEffect, UiComponent) {}

void MeshEffect::SetGraphicDirty() const {
    if (Graphic* graphic = GetComponent<Graphic>()) graphic->SetMeshDirty();
}

}  // namespace Engine
