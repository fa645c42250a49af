#include "game/battle/hud/reload_bar.h"

#include "engine/reflection/reflect.h"
#include "game/combat/turrets/ammo_manager.h"

REFLECT(ReloadBar, Component) {
    FIELD(m_minSliceValue);
    FIELD(m_maxSliceValue);
    FIELD(m_fillImage);
    FIELD(m_upperLbl);
    FIELD(m_lowerLbl);
}

void ReloadBar::Update() {
    if (!m_ammo) return;
    const float fill = m_minSliceValue + (m_maxSliceValue - m_minSliceValue) * m_ammo->ReloadProgressNormalized();
    if (m_fillImage->FillAmount() != fill) m_fillImage->SetFillAmount(fill);

    const int shots = m_ammo->AvailableShots();
    if (shots == m_availableAmmo) return;
    m_availableAmmo = shots;
    if (shots == 0) {
        m_upperLbl->SetTextID("id_empty");
    } else {
        m_upperLbl->SetText(ToText(shots));
    }
    m_lowerLbl->SetTextID(shots == m_ammo->AvailableRoundSize() ? "id_full" : "id_reloading");
}
