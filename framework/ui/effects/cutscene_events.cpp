/*
 * Lets a cutscene switch a component or slide a rectangle, and undoes the change on stopping. Both
 * events save the state they find in `OnBegin`, which must therefore run before `OnStop`.
 */
#include "framework/ui/effects/cutscene_events.h"

#include "engine/reflection/reflect.h"
#include "engine/ui/rect_transform.h"

REFLECT(FSetEnabledEvent, CutsceneEvent) {
    FIELD(m_component);
    FIELD(m_enabled);
}

REFLECT(FTweenAnchorPosition, TransformTweenEvent) {}

void FSetEnabledEvent::OnStop() {
    if (m_component) m_component->SetEnabled(_wasEnabled);
}

void FTweenAnchorPosition::OnBegin() {
    const auto* rect = Target().GetComponent<RectTransform>();
    if (!rect) return;
    _startPosition = rect->AnchoredPosition();
    TransformTweenEvent::OnBegin();
}

void FTweenAnchorPosition::OnUpdate(float t) {
    if (auto* rect = Target().GetComponent<RectTransform>()) rect->SetAnchoredPosition(TweenValue(t));
}

void FTweenAnchorPosition::OnStop() {
    auto* rect = Target().GetComponent<RectTransform>();
    if (!rect) return;
    // The base stops first, so the saved position is written last.
    TransformTweenEvent::OnStop();
    rect->SetAnchoredPosition(_startPosition);
}
