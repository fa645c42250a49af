#pragma once

#include "engine/ui/canvas_group.h"
#include "framework/ui/faders/item_controller.h"

/// A fader that drives the opacity of a canvas group, and takes the group's input away once it is wholly hidden.
class FadeController : public Kestrune::ItemController {
public:
    /// Gives the group back the input that it was authored with. While the fader shows, every late frame does so.
    void Enable();
    void Disable();

protected:
    void Awake() override;

private:
    REFLECTED(FadeController);
    void LateUpdate() override;
    void Check(ContentCheck& check) const override;

    Ref<CanvasGroup> m_canvasGroup;
    bool m_interactable = true;
    bool m_blockRaycasts = true;
    bool m_locallyDisabled = false;
};
