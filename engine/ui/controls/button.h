#pragma once

#include "engine/scene/event_list.h"
#include "engine/ui/controls/selectable.h"

namespace Engine {

/// A control that is clicked: it makes the calls of its `on_click` list, then raises `OnClick`.
class Button final : public Selectable {
public:
    Event<> OnClick;

private:
    REFLECTED(Button);
    void Click() override;

    EventList m_onClick;
};

}  // namespace Engine
