#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout.h"

namespace Engine {

/// The way in which an image grows with its fill amount.
enum class FillDirection {
    None,
    Right,
    Left,
    Up,
    Down,
    Clockwise  ///< From twelve o'clock. It does not slice.
};
REFLECT_ENUM(FillDirection, None, Right, Left, Up, Down, Clockwise);

/// Shows a sprite, sliced if it has a border, or without one a plain rectangle of its colour.
class Image final : public Graphic, public LayoutSource {
public:
    Sprite* GetSprite() const { return m_sprite; }
    void SetSprite(Sprite* sprite);
    /// From 0 to 1. It shows only on an image that has a fill direction.
    float FillAmount() const { return m_fill; }
    void SetFillAmount(float amount);
    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    /// Shown in place of the sprite, for the state of a control.
    void SetStateSprite(Sprite* sprite);
    Texture* MainTexture() const override { return Shown(); }
    float ContentLength(UiAxis axis) const override { return m_sprite ? m_sprite->Size()[axis] : 0; }

private:
    REFLECTED(Image);
    void BuildMesh(UiMesh& mesh, const Rect& rect, const Resolution2D&) override;

    Sprite* Shown() const { return m_stateSprite ? m_stateSprite : m_sprite; }
    Rect FilledPart(const Rect& rect) const;

    Ref<Sprite> m_sprite;
    FillDirection m_fillDirection = FillDirection::None;
    float m_fill = 1;
    bool m_keepAspect = false;
    float m_borderScale = 1;

    Ref<Sprite> m_stateSprite;
};

/// Shows any texture, such as what a camera has drawn; nothing while it has none.
class RawImage final : public Graphic {
public:
    Texture* GetTexture() const { return m_texture; }
    void SetTexture(Texture* texture) { m_texture = texture; }
    Texture* MainTexture() const override { return m_texture; }

private:
    REFLECTED(RawImage);
    void BuildMesh(UiMesh& mesh, const Rect& rect, const Resolution2D&) override;
    bool IsMeshStale() const override { return m_builtWithTexture != (m_texture != nullptr); }

    Ref<Texture> m_texture;
    bool m_builtWithTexture = false;
};

}  // namespace Engine
