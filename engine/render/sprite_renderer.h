#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace Engine {

/// Draws a sprite in its object's x-y plane, around the origin, as the main texture of its material.
class SpriteRenderer final : public Renderer {
public:
    Sprite* GetSprite() const { return m_sprite; }
    void SetSprite(Sprite* sprite) { m_sprite = sprite; }
    Color Tint() const { return m_tint; }
    void SetTint(const Color& tint) { m_tint = tint; }

    Bounds WorldBounds() const override;

private:
    REFLECTED(SpriteRenderer);
    void Submit(DrawList& list) override;
    Matrix4 QuadToWorld() const;

    Ref<Sprite> m_sprite;
    Color m_tint = Color::White;
    float m_height = 1;  ///< In the object's units; the width follows from the sprite's shape.
};

}  // namespace Engine
