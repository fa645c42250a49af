/*
 * Shows or hides the arrows around a scroll view from its position, and scrolls it by pages on
 * request. Both paths first ask whether the content is longer than the view along an axis, so
 * content that fits gets no arrows and does not move.
 */
#include "framework/core/tools/scroll_arrows.h"

#include <algorithm>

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
    METHOD(ScrollBack);
    METHOD(ScrollOn);
}

void ScrollArrows::Start() {
    if (!m_scrollRect) m_scrollRect = GetComponentInParent<ScrollRect>();
    HideAll();
}

void ScrollArrows::LateUpdate() {
    // Without this the arrows would keep their last state when the view is gone or disabled.
    if (!m_scrollRect || !m_scrollRect->Enabled()) return HideAll();
    if (m_scrollRect->Scrolls(AxisX)) {
        const bool overflows = Overflows(*m_scrollRect, AxisX);
        // With the default range the left arrow goes out at 0.1, a little before the very end.
        Show(m_leftArrow, overflows && m_scrollRect->HorizontalPosition() > m_scrollRangeMin);
        Show(m_rightArrow, overflows && m_scrollRect->HorizontalPosition() < m_scrollRangeMax);
    }
    if (m_scrollRect->Scrolls(AxisY)) {
        const bool overflows = Overflows(*m_scrollRect, AxisY);
        // The limits swap roles here, because the vertical position grows upwards.
        Show(m_upArrow, overflows && m_scrollRect->VerticalPosition() < m_scrollRangeMax);
        Show(m_downArrow, overflows && m_scrollRect->VerticalPosition() > m_scrollRangeMin);
    }
}

void ScrollArrows::ScrollBy(int pages) {
    if (!m_scrollRect) return;
    constexpr float page = 0.8f;  // Of the view's length.
    for (const UiAxis axis : {AxisX, AxisY}) {
        if (!Overflows(*m_scrollRect, axis)) continue;
        const float view = m_scrollRect->GetRect().Size()[axis];
        // Positions are fractions of this hidden length, not of the content: a view of 100 over
        // content of 260 hides 160, so a page of 80 is a step of 0.5. `Overflows` has ensured that
        // it is above zero, which the division needs.
        const float hidden = m_scrollRect->Content()->Size()[axis] - view;
        // The vertical position is 1 at the top, so going on goes down it.
        const float step = pages * page * view / hidden * (axis == AxisX ? 1.0f : -1.0f);
        const float position = m_scrollRect->NormalizedPosition(axis);
        // Motion left over from before would carry the content on from the new position.
        m_scrollRect->SetVelocity({});
        m_scrollRect->SetNormalizedPosition(axis, std::clamp(position + step, 0.0f, 1.0f));
    }
}

void ScrollArrows::HideAll() {
    for (GameObject* arrow : {m_leftArrow, m_rightArrow, m_upArrow, m_downArrow}) Show(arrow, false);
}
