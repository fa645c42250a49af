#include "game/views/threat_level.h"

#include "engine/reflection/reflect.h"

REFLECT(ThreatLevel, Kestrune::BindingBase) {
    FIELD(m_images);
    FIELD(m_onColor);
    FIELD(m_offColor);
}

void ThreatLevel::UpdateValue(const BoundValue& value) {
    const int* level = value.If<int>();
    if (!level) return;
    for (std::size_t k = 0; k < m_images.size(); ++k) {
        // The index is cast to signed so that a negative level lights nothing; compared as
        // unsigned, it would light every picture.
        if (m_images[k]) m_images[k]->SetTint(static_cast<int>(k) < *level ? m_onColor : m_offColor);
    }
}
