#include "game/combat/ship.h"

#include "engine/reflection/reflect.h"
#include "engine/render/material.h"
#include "game/items/cosmetic_items.h"
#include "game/items/ship_properties.h"

REFLECT(Ship, StateBehaviour) {}

void Ship::SetProperties(std::shared_ptr<ShipProperties> properties) {
    m_shipProperties = std::move(properties);
    if (auto* manager = GetComponent<Kestrune::PropertyValueManager>()) manager->SetPropertySet(m_shipProperties);
}

void Ship::UpdateMaterial(Material& material, const SwatchItem* paint, const PatternItem* pattern) {
    if (paint) {
        material.SetColor("_ShipColor0", paint->Color0);
        material.SetColor("_ShipColor1", paint->Color1);
        material.SetColor("_ShipColor2", paint->Color2);
        material.SetColor("_TrimColor0", paint->Trim0);
        material.SetColor("_TrimColor1", paint->Trim1);
        if (pattern && pattern->UseShipPaint) {
            material.SetColor("_PatternColor0", paint->PatternColor0);
            material.SetColor("_PatternColor1", paint->PatternColor1);
            material.SetColor("_PatternColor2", paint->PatternColor2);
        }
    }
    if (!pattern) {
        material.SetTexture("_PatternTex", nullptr);
        return;
    }
    material.SetTexture("_PatternTex", pattern->Resource().Load<Texture>());
    if (pattern->UseShipPaint) return;
    material.SetColor("_PatternColor0", pattern->Color0);
    material.SetColor("_PatternColor1", pattern->Color1);
    material.SetColor("_PatternColor2", pattern->Color2);
}
