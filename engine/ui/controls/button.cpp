/*
 * Logs each click with the button's path before notifying, so the entry precedes its effects.
 */
#include "engine/ui/controls/button.h"

#include "engine/base/log.h"
#include "engine/reflection/reflect.h"

namespace Engine {

REFLECT(Button, Selectable) { FIELD_AS(m_onClick, "on_click"); }

void Button::Click() {
    Log::Info("Clicked {0}", Path());
    m_onClick.Invoke();
    OnClick();
}

}  // namespace Engine
