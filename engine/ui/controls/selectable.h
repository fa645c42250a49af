#pragma once

#include "engine/base/color.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

class Graphic;
class Sprite;

/// The base of the controls that the pointer can press. It shows its state on one graphic, its face, and what lies on
/// that.
class Selectable : public UiComponent {
public:
    /// The control's own flag, which its look follows.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    /// Whether it can be used now: it is enabled, its flag is set, and no canvas group locks it.
    bool IsInteractable() const;

    Color NormalColor() const { return m_normalColor; }
    Color DisabledColor() const { return m_disabledColor; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnPress(const Vector2& /*screenPoint*/) {}
    /// The pointer was pressed and released on it.
    virtual void Click() {}

private:
    REFLECTED(Selectable);
    friend class PointerRouter;

    void SetHovered(bool hovered);
    void SetPressed(bool pressed);
    void ShowState();

    bool m_interactable = true;
    Ref<Graphic> m_face;  ///< The graphic on its own object if none is given.
    Color m_normalColor = Color::White;
    Color m_pressedColor{0.8f, 0.8f, 0.8f};
    Color m_disabledColor{0.72f, 0.72f, 0.72f};
    Ref<Sprite> m_pressedSprite;
    Ref<Sprite> m_disabledSprite;
    float m_pressedScale = 1;  ///< Of the face's object, with all below it.

    bool m_hovered = false;
    bool m_pressed = false;
};

}  // namespace Engine
