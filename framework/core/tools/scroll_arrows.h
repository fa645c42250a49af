#pragma once

#include "engine/core.h"
#include "engine/ui/controls/scroll_rect.h"

/// Shows an arrow on each side to which a scroll view can still go; an arrow that is a button scrolls that way.
class ScrollArrows final : public Component {
public:
    /// Towards the left or the top end, by most of a view, so that the entry cut at the edge is still in sight.
    void ScrollBack() { ScrollBy(-1); }
    /// Towards the right or the bottom end.
    void ScrollOn() { ScrollBy(1); }

private:
    REFLECTED(ScrollArrows);
    void Start() override;
    void LateUpdate() override;
    void HideAll();
    void ScrollBy(int pages);

    Ref<ScrollRect> m_scrollRect;  ///< If none, the nearest on or above its object.
    Ref<GameObject> m_leftArrow;
    Ref<GameObject> m_rightArrow;
    Ref<GameObject> m_upArrow;
    Ref<GameObject> m_downArrow;
    float m_scrollRangeMin = 0.1f;
    float m_scrollRangeMax = 0.9f;
};
