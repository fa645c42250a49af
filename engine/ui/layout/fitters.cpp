/*
 * Sizes a rectangle, one axis at a time, from its content or from a fixed proportion.
 */
#include "engine/ui/layout/fitters.h"

#include "engine/reflection/reflect.h"

namespace Engine {

REFLECT(ContentSizeFitter, LayoutController) {
    FIELD_AS(m_width, "width");
    FIELD_AS(m_height, "height");
}

void ContentSizeFitter::FitSelf(UiAxis axis) {
    if (Fits(axis)) GetRect().Fit(axis, Layout::ContentLength(GetRect(), axis));
}

REFLECT(AspectRatioFitter, LayoutController) {
    FIELD_AS(m_aspectRatio, "ratio").Range(0.01, 100);
    FIELD_AS(m_cover, "cover");
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    if (std::exchange(m_aspectRatio, ratio) != ratio) Layout::MarkDirty(GetRect());
}

void AspectRatioFitter::FitSelf(UiAxis axis) {
    // Also turns away NaN, and keeps the division below valid.
    if (!(m_aspectRatio > 0) || std::isinf(m_aspectRatio)) return;
    RectTransform& rect = GetRect();
    const float byWidth = rect.SlotLength(AxisX);
    const float byHeight = rect.SlotLength(AxisY) * m_aspectRatio;
    // Both axes start from the slot, not from the fitted size, so they agree. A slot of 200 by 100
    // at ratio 1 gives 100 by 100 inside, or 200 by 200 when covering.
    const float width = m_cover ? std::max(byWidth, byHeight) : std::min(byWidth, byHeight);
    rect.Fit(axis, axis == AxisX ? width : width / m_aspectRatio);
}

}  // namespace Engine
