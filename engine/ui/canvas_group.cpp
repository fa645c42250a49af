/*
 * Registers the fields of groups and masks, and answers whether the groups around an element let
 * it be used.
 */
#include "engine/ui/canvas_group.h"

#include "engine/reflection/reflect.h"

namespace Engine {

REFLECT(CanvasGroup, UiComponent) {
    FIELD_AS(m_alpha, "alpha");
    FIELD_AS(m_interactable, "interactable");
    FIELD_AS(m_blocksRaycasts, "blocks_raycasts");
    PROPERTY_AS(Alpha, "alpha");
}

bool CanvasGroup::AllowsInteraction(const SceneElement& element) {
    // Disabled groups don't lock, and an element without groups is allowed.
    return std::ranges::all_of(element.GetComponentsInParent<CanvasGroup>(Inactive::Include),
                               [](const CanvasGroup* group) { return group->m_interactable || !group->Enabled(); });
}

REFLECT(RectMask, UiComponent) {}

}  // namespace Engine
