#include "game/battle/hud/reload_bar.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/localisation/localisation_id.h"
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
    const int roundSize = m_ammo->AvailableRoundSize();
    if (shots == m_availableAmmo && roundSize == m_availableRoundSize) return;
    m_availableAmmo = shots;
    m_availableRoundSize = roundSize;
    // The shots label shows numbers as they stand, so its one word is translated here.
    m_upperLbl->SetText(shots == 0 ? LocalisationId::Translate("id_empty") : ToText(shots));
    // With no shot left to load, the gun is neither full nor reloading.
    m_lowerLbl->SetTextID(roundSize <= 0 ? "id_no_shot" : shots == roundSize ? "id_full" : "id_reloading");
}
