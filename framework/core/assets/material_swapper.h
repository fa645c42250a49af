#pragma once

#include "engine/core.h"
#include "engine/render/mesh_renderer.h"

/// Switches the materials of the mesh renderers on and below its object between named groups, when it is told to.
class MaterialSwapper final : public Component {
public:
    struct SwapData {
        Ref<Material> m_defaultMaterial;
        Ref<Material> m_swapMaterial;

        REFLECTED_RECORD(SwapData);
    };
    struct SwapGroup {
        std::string m_groupName;
        std::vector<SwapData> m_materialSwaps;

        /// The first pair that has the material on either side.
        const SwapData* PairOf(const Material* material) const;

        REFLECTED_RECORD(SwapGroup);
    };

    const std::vector<SwapGroup>& SwapGroups() const { return m_swapGroups; }

    int SelectedIndex() const { return m_selected; }
    /// An index outside the list leaves the default materials.
    void SetSelectedIndex(int index);
    std::string CurrentGroup() const;
    // These two select the first group that fits, and do nothing when none does.
    void SetCurrentGroup(std::string_view name);
    void SetGroup(const Material* swapMaterial);

    void SwapMaterials();

private:
    REFLECTED(MaterialSwapper);
    void Select(const SwapGroup* group);
    void RestoreDefault(MeshRenderer& renderer) const;

    std::vector<SwapGroup> m_swapGroups;
    int m_selected = 0;
};
