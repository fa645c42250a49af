/*
 * Gives static access to the shop's purchase panel through the component that woke last. The panel
 * calls need one to exist, which Available tells.
 */
#include "framework/ui/dialogs/shop_dialogs.h"

#include "engine/reflection/reflect.h"

namespace {
WorldLocal<Ref<ShopDialogs>> instance;
}

REFLECT(ShopDialogs, Component) {
    FIELD(m_purchaseTypePanel);
    FIELD(m_purchaseTypeScrollRect);
}

bool ShopDialogs::Available() { return *instance; }

FadeController& ShopDialogs::PurchaseTypePanel() { return *(*instance)->m_purchaseTypePanel; }

void ShopDialogs::ResetPurchasePanelPosition() { (*instance)->m_purchaseTypeScrollRect->SetHorizontalPosition(0); }

void ShopDialogs::Awake() {
    *instance = this;
    // Hidden without a fade, ready for a flow to show it.
    m_purchaseTypePanel->HideImmediate();
}
