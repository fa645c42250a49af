#include "framework/ui/faders/item_controller.h"

#include "engine/reflection/reflect.h"
#include "framework/core/time_manager.h"

namespace Kestrune {

REFLECT(ItemController, CachedBehaviour) {
    FIELD(m_disableOnHide);
    FIELD(m_duration);
    FIELD(m_useLocalTimer);
    METHOD(Show);
    METHOD(Hide);
    METHOD(ShowImmediate);
    METHOD(HideImmediate);
}

void ItemController::Show() {
    GetGameObject().SetActive(true);
    m_mode = ItemMode::Show;
    m_modeChange = true;
}

void ItemController::Hide() {
    m_mode = ItemMode::Hide;
    if (Finished()) return DeactivateIfHidden();
    GetGameObject().SetActive(true);
    m_modeChange = true;
}

void ItemController::ShowImmediate() {
    m_mode = ItemMode::Show;
    m_value = 1;
    GetGameObject().SetActive(true);
    OnFinished(*this);
}

void ItemController::HideImmediate() {
    m_mode = ItemMode::Hide;
    m_value = 0;
    DeactivateIfHidden();
    OnFinished(*this);
}

void ItemController::Update() {
    const float frameTime = m_useLocalTimer ? TimeManager::deltaTime() : Time::DeltaTime();
    const float step = m_duration > 0 ? frameTime / m_duration : 1;
    SetValue(m_mode == ItemMode::Show ? m_value + step : m_value - step);
    if (!Finished()) return;
    if (std::exchange(m_modeChange, false)) OnFinished(*this);
    // A subscriber may have called `Hide` with the value still at 1. Switched off now, the object would never fade
    // out, nor report the end of the `Hide`; only a finished `Hide` switches it off.
    DeactivateIfHidden();
}

void ItemController::DeactivateIfHidden() {
    if (m_disableOnHide && m_mode == ItemMode::Hide && Finished()) GetGameObject().SetActive(false);
}

}  // namespace Kestrune
