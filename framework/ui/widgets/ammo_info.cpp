/*
 * Shows either a count in its texts or an image for infinite ammunition, and switches between them
 * only when the state changes.
 */
#include "framework/ui/widgets/ammo_info.h"

#include "engine/reflection/reflect.h"

REFLECT(AmmoInfo, Component) {
    FIELD(m_groups);
    FIELD(m_text);
    FIELD(m_infiniteImage);
}

void AmmoInfo::Awake() {
    // Set to the opposite first, or the call below would return early and leave the authored
    // visibility.
    m_infiniteAmmo = true;
    SetInfiniteAmmo(false);
}

void AmmoInfo::SetValue(int count) {
    for (const Ref<Text>& text : m_text) text->SetText(ToText(count));
}

void AmmoInfo::SetInfiniteAmmo(bool infinite) {
    if (infinite == m_infiniteAmmo) return;
    for (const Ref<Text>& text : m_text) text->GetGameObject().SetActive(!infinite);
    m_infiniteImage->GetGameObject().SetActive(infinite);
    m_infiniteAmmo = infinite;
}
