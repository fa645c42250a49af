/*
 * Turns a control's flags into the look of its face. The setters swap in the new value and repaint
 * through ShowState only when it differs, and ShowState works out the whole look from the current
 * flags, so it can run at any time.
 */
#include "engine/ui/controls/selectable.h"

#include "engine/reflection/reflect.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/image.h"

namespace Engine {

REFLECT(Selectable, UiComponent) {
    FIELD_AS(m_interactable, "interactable");
    FIELD_AS(m_face, "face");
    FIELD_AS(m_normalColor, "normal_color");
    FIELD_AS(m_pressedColor, "pressed_color");
    FIELD_AS(m_disabledColor, "disabled_color");
    FIELD_AS(m_pressedSprite, "pressed_sprite");
    FIELD_AS(m_disabledSprite, "disabled_sprite");
    FIELD_AS(m_pressedScale, "pressed_scale").Range(0, 10);
    METHOD(SetInteractable);
}

void Selectable::SetInteractable(bool interactable) {
    if (std::exchange(m_interactable, interactable) != interactable) ShowState();
}

bool Selectable::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*this);
}

void Selectable::OnEnable() { ShowState(); }

void Selectable::OnDisable() {
    m_hovered = false;
    SetPressed(false);
}

void Selectable::SetHovered(bool hovered) {
    // Hovering shows only while pressed: dragging off lifts the face, and coming back presses it
    // again.
    if (std::exchange(m_hovered, hovered) != hovered && m_pressed) ShowState();
}

void Selectable::SetPressed(bool pressed) {
    if (std::exchange(m_pressed, pressed) != pressed) ShowState();
}

void Selectable::ShowState() {
    Graphic* face = m_face ? m_face.Get() : GetComponent<Graphic>();
    if (!face) return;
    const bool down = m_interactable && m_pressed && m_hovered;
    // The disabled look wins over the pressed one, here and for the sprite, where null brings back
    // the image's own.
    face->SetStateTint(!m_interactable ? m_disabledColor : down ? m_pressedColor : m_normalColor);
    if (Image* image = Cast<Image>(face)) {
        image->SetStateSprite(!m_interactable ? m_disabledSprite : down ? m_pressedSprite : nullptr);
    }
    // With a pressed scale of 1 the object's scale is left alone; otherwise each repaint
    // overwrites it.
    if (m_pressedScale != 1) face->GetTransform().SetLocalScale(Vector3(down ? m_pressedScale : 1));
}

}  // namespace Engine
