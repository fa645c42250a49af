#pragma once

#include "engine/core.h"
#include "engine/ui/controls/scroll_rect.h"

/// Shows an arrow on each side to which a scroll view can still go.
class ScrollArrows final : public Component {
private:
    REFLECTED(ScrollArrows);
    void Start() override;
    void LateUpdate() override;
    void HideAll();

    Ref<ScrollRect> m_scrollRect;  ///< If none, the nearest on or above its object.
    Ref<GameObject> m_leftArrow;
    Ref<GameObject> m_rightArrow;
    Ref<GameObject> m_upArrow;
    Ref<GameObject> m_downArrow;
    float m_scrollRangeMin = 0.1f;
    float m_scrollRangeMax = 0.9f;
};
