/*
 * Draws a unit quad, scaled to the sprite's shape and placed by the object's transform; the bounds
 * and the drawing share that one matrix.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/reflection/reflect.h"
#include "engine/render/private/draw_list.h"
#include "engine/render/private/shapes.h"
#include "engine/scene/game_object.h"

namespace Engine {

REFLECT(SpriteRenderer, Renderer) {
    FIELD_AS(m_sprite, "sprite");
    FIELD_AS(m_tint, "tint");
    FIELD_AS(m_height, "height");
}

Bounds SpriteRenderer::WorldBounds() const { return Bounds::FromSize({}, {1, 1, 0}).Transformed(QuadToWorld()); }

void SpriteRenderer::Submit(DrawList& list) {
    const Bounds bounds = WorldBounds();
    // Culling comes before OnGpu, so a sprite that is out of view is neither decoded nor uploaded
    // for it.
    if (!m_sprite || !list.Sees(bounds)) return;
    list.Add({&SharedShape(Mesh::Shape::Quad), SharedMaterial(), &m_sprite->OnGpu()}, bounds.center,
             {m_tint, QuadToWorld()});
}

Matrix4 SpriteRenderer::QuadToWorld() const {
    // A height of 2 and a sprite of 300 by 100 scale the quad to 6 by 2. Without a sprite it is
    // square, so WorldBounds still has a box.
    const float aspect = m_sprite ? m_sprite->Size().x / m_sprite->Size().y : 1;
    return GetTransform().LocalToWorld() * Compose({}, {}, {m_height * aspect, m_height, 1});
}

}  // namespace Engine
