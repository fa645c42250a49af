/*
 * Carries an animated opacity, or a button's colour, over to the image beside the component.
 */
#include "framework/ui/effects/image_colors.h"

#include "engine/reflection/reflect.h"

REFLECT(AnimateUIColor, Component) { PROPERTY(Alpha); }

REFLECT(CopyButtonColor, Component) { FIELD(m_button); }

void AnimateUIColor::SetAlpha(float alpha) {
    m_alpha = alpha;
    if (m_image) m_image->SetAlpha(alpha);
}

void CopyButtonColor::Start() {
    m_image = GetComponent<Image>();
    if (m_image) m_baseColor = m_image->Tint();
}

void CopyButtonColor::Update() {
    if (!m_button || !m_image) return;
    // Multiplying the tint saved at the start, not the current one, keeps the dimming from
    // compounding.
    m_image->SetTint(m_baseColor * (m_button->Interactable() ? m_button->NormalColor() : m_button->DisabledColor()));
}
