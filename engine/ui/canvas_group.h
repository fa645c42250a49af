#pragma once

#include "engine/ui/rect_transform.h"

namespace Engine {

/// Fades and locks everything on its object and below it. Nested groups multiply.
class CanvasGroup final : public UiComponent {
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = Clamp01(alpha); }
    /// Whether the controls in it can be used.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    /// Whether the pointer meets its graphics at all, however faded they are.
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }

    /// Whether every group on the object and above it is interactable.
    static bool AllowsInteraction(const SceneElement& element);

private:
    REFLECTED(CanvasGroup);

    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

/// Hides whatever of its object and those below it lies outside its rectangle, from the eye and from the pointer.
class RectMask final : public UiComponent {
    REFLECTED(RectMask);
};

}  // namespace Engine
