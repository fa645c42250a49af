/*
 * Quest elements that read the drag state of the harbour screen on each update and latch once
 * satisfied, until Initialise clears them.
 */
#include "game/harbour/look_around_elements.h"

#include "engine/reflection/reflect.h"
#include "game/harbour/harbor_ui.h"

REFLECT(RequirementLookAround, QuestRequirement) { FIELD(m_minDragDistance); }
REFLECT(TriggerLookAroundFinished, QuestTrigger) {}

void RequirementLookAround::Initialise() {
    m_dragDistance = 0;
    m_complete = false;
}

void RequirementLookAround::UpdateElement(IElementDataProvider& provider) {
    const auto* harbour = Cast<HarborUI>(&provider);
    if (!harbour) return;
    if (harbour->DragDistance() > m_dragDistance) m_dragDistance = harbour->DragDistance();
    // With a minimum of 50, a drag that reached 80 and returned to 10 still counts, while exactly
    // 50 does not.
    if (harbour->DragEnd() && m_minDragDistance < m_dragDistance) m_complete = true;
}

void TriggerLookAroundFinished::UpdateElement(IElementDataProvider& provider) {
    const auto* harbour = Cast<HarborUI>(&provider);
    if (harbour && harbour->DragEnd()) m_complete = true;
}
