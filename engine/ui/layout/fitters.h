#pragma once

#include "engine/ui/layout/layout.h"

namespace Engine {

/// Makes its rectangle as large as the text, picture or layout group on the same object asks.
class ContentSizeFitter final : public LayoutController {
public:
    bool Fits(UiAxis axis) const { return Enabled() && (axis == AxisX ? m_width : m_height); }
    void FitSelf(UiAxis axis) override;

private:
    REFLECTED(ContentSizeFitter);

    bool m_width = false;
    bool m_height = false;
};

/// Keeps its rectangle's proportions, within or over the room that its anchors give it.
class AspectRatioFitter final : public LayoutController {
public:
    /// Width over height.
    float AspectRatio() const { return m_aspectRatio; }
    void SetAspectRatio(float ratio);
    void FitSelf(UiAxis axis) override;

private:
    REFLECTED(AspectRatioFitter);

    float m_aspectRatio = 1;
    bool m_cover = false;  ///< Covers all the room instead of fitting inside it.
};

}  // namespace Engine
