#pragma once

#include "engine/ui/controls/scroll_rect.h"
#include "framework/ui/faders/fade_controller.h"

/// Holds the shop's panel of ways to buy, for the flows that show it.
class ShopDialogs final : public Component {
public:
    static bool Available();
    static FadeController& PurchaseTypePanel();
    /// Scrolls the panel's list back to its start.
    static void ResetPurchasePanelPosition();

private:
    REFLECTED(ShopDialogs);
    void Awake() override;

    Ref<FadeController> m_purchaseTypePanel;
    Ref<ScrollRect> m_purchaseTypeScrollRect;
};
