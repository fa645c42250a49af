#pragma once

#include "engine/ui/rect_transform.h"
#include "framework/ui/faders/item_controller.h"

/// A fader that unrolls a rectangle like a scroll of parchment, with the sound of a page.
class ScrollAnimator final : public Kestrune::ItemController {
public:
    void Show() override;
    void Hide() override;

private:
    REFLECTED(ScrollAnimator);
    void LateUpdate() override;
    void Check(ContentCheck& check) const override;

    bool m_horizontal = false;
    float m_minHeight = 20;
    float m_maxHeight = 540;
    float m_minWidth = 150;
    float m_maxWidth = 150;
    Ref<RectTransform> m_rect;
};
