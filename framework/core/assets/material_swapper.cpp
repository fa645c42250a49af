/*
 * Gives mesh renderers the materials of the selected group. The selecting methods all end in
 * `SetSelectedIndex`, which runs `SwapMaterials` over the object's renderers, inactive ones
 * included. Nothing is stored per renderer: its current material alone tells which pair it belongs
 * to, and one that is in no pair is left as it is.
 */
#include "framework/core/assets/material_swapper.h"

#include "engine/reflection/reflect.h"

REFLECT(MaterialSwapper::SwapData) {
    FIELD(m_defaultMaterial);
    FIELD(m_swapMaterial);
}

REFLECT(MaterialSwapper::SwapGroup) {
    FIELD(m_groupName);
    FIELD(m_materialSwaps);
}

REFLECT(MaterialSwapper, Component) {
    FIELD(m_swapGroups);
    FIELD(m_selected);
    METHOD(SetCurrentGroup);
}

const MaterialSwapper::SwapData* MaterialSwapper::SwapGroup::PairOf(const Material* material) const {
    return FindIf(m_materialSwaps, [&](const SwapData& pair) {
        return pair.m_defaultMaterial == material || pair.m_swapMaterial == material;
    });
}

void MaterialSwapper::SetSelectedIndex(int index) {
    // The same index again is not skipped, so it also reaches renderers added since.
    m_selected = index;
    SwapMaterials();
}

std::string MaterialSwapper::CurrentGroup() const {
    return HasIndex(m_swapGroups, m_selected) ? m_swapGroups[m_selected].m_groupName : "";
}

void MaterialSwapper::SetCurrentGroup(std::string_view name) {
    Select(FindIf(m_swapGroups, [&](const SwapGroup& group) { return group.m_groupName == name; }));
}

void MaterialSwapper::SetGroup(const Material* swapMaterial) {
    Select(FindIf(m_swapGroups, [&](const SwapGroup& group) {
        return FindIf(group.m_materialSwaps, [&](const SwapData& pair) { return pair.m_swapMaterial == swapMaterial; });
    }));
}

void MaterialSwapper::Select(const SwapGroup* group) {
    // The index is the distance from the start of the list, so `group` must point into
    // `m_swapGroups` itself.
    if (group) SetSelectedIndex(static_cast<int>(group - m_swapGroups.data()));
}

void MaterialSwapper::SwapMaterials() {
    for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        // Pairs lead from the default. With wood to red in one group and wood to blue in another,
        // a red renderer must become wood again before the second group can find it.
        RestoreDefault(*renderer);
        if (!HasIndex(m_swapGroups, m_selected)) continue;
        if (const SwapData* pair = m_swapGroups[m_selected].PairOf(renderer->SharedMaterial())) {
            renderer->SetSharedMaterial(pair->m_swapMaterial);
        }
    }
}

void MaterialSwapper::RestoreDefault(MeshRenderer& renderer) const {
    // The first group that knows the material decides, whichever was selected before.
    for (const SwapGroup& group : m_swapGroups) {
        if (const SwapData* pair = group.PairOf(renderer.SharedMaterial())) {
            return renderer.SetSharedMaterial(pair->m_defaultMaterial);
        }
    }
}
