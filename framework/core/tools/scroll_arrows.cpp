#include "framework/core/tools/scroll_arrows.h"

#include "engine/reflection/reflect.h"

namespace {

void Show(GameObject* arrow, bool shown) {
    if (arrow) arrow->SetActive(shown);
}

/// Content that fits its view has nowhere to go, wherever it lies.
bool Overflows(const ScrollRect& view, UiAxis axis) {
    constexpr float slack = 0.5f;  // Canvas units.
    return view.Scrolls(axis) && view.Content()->Size()[axis] > view.GetRect().Size()[axis] + slack;
}

}  // namespace

REFLECT(ScrollArrows, Component) {
    FIELD(m_scrollRect);
    FIELD(m_leftArrow);
    FIELD(m_rightArrow);
    FIELD(m_upArrow);
    FIELD(m_downArrow);
    FIELD(m_scrollRangeMin);
    FIELD(m_scrollRangeMax);
}

void ScrollArrows::Start() {
    if (!m_scrollRect) m_scrollRect = GetComponentInParent<ScrollRect>();
    HideAll();
}

void ScrollArrows::LateUpdate() {
    if (!m_scrollRect || !m_scrollRect->Enabled()) return HideAll();
    if (m_scrollRect->Scrolls(AxisX)) {
        const bool overflows = Overflows(*m_scrollRect, AxisX);
        Show(m_leftArrow, overflows && m_scrollRect->HorizontalPosition() > m_scrollRangeMin);
        Show(m_rightArrow, overflows && m_scrollRect->HorizontalPosition() < m_scrollRangeMax);
    }
    if (m_scrollRect->Scrolls(AxisY)) {
        const bool overflows = Overflows(*m_scrollRect, AxisY);
        Show(m_upArrow, overflows && m_scrollRect->VerticalPosition() < m_scrollRangeMax);
        Show(m_downArrow, overflows && m_scrollRect->VerticalPosition() > m_scrollRangeMin);
    }
}

void ScrollArrows::HideAll() {
    for (GameObject* arrow : {m_leftArrow, m_rightArrow, m_upArrow, m_downArrow}) Show(arrow, false);
}
