/*
 * Swaps an intact object for a wrecked one by switching one on and the other off. Either may be
 * missing, and the other still switches. The model starts out intact, because waking runs `Reset`.
 */
#include "game/combat/boats/destructable_model.h"

#include "engine/reflection/reflect.h"

REFLECT(DestructableModel, Component) {
    FIELD_AS(m_normal, "normal");
    FIELD_AS(m_destroyed, "destroyed");
    METHOD(Reset);
    METHOD(ShowDestroyed);
}

REFLECT(BoatModel, DestructableModel) {
    FIELD_AS(m_sails, "sails");
    FIELD_AS(m_flags, "flags");
}

REFLECT(BoatDressingModel, DestructableModel) {}

void DestructableModel::Reset() {
    if (m_normal) m_normal->SetActive(true);
    if (m_destroyed) m_destroyed->SetActive(false);
}

void DestructableModel::ShowDestroyed() {
    if (m_normal) m_normal->SetActive(false);
    if (m_destroyed) m_destroyed->SetActive(true);
}

void BoatModel::ApplyMaterials(Material* sail, Material* flag) {
    // Sails and flags are handled apart, so a boat with only a sail material keeps its flags'
    // look, and empty renderer slots are skipped.
    const auto apply = [](const std::vector<Ref<MeshRenderer>>& renderers, Material* material) {
        if (!material) return;
        for (MeshRenderer* renderer : renderers) {
            if (renderer) renderer->SetSharedMaterial(material);
        }
    };
    apply(m_sails, sail);
    apply(m_flags, flag);
}
