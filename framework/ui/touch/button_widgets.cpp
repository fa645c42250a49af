/*
 * Turns a click into a named message, and a press into a blend that runs forwards while held and
 * backwards after release.
 */
#include "framework/ui/touch/button_widgets.h"

#include "engine/reflection/reflect.h"

namespace Kestrune {

REFLECT(ButtonMessage, Component) {
    FIELD(m_onClicked);
    FIELD(m_receiver);
    METHOD(OnClick);
}

REFLECT(PressFeedback, Component) {
    FIELD(m_duration);
    METHOD(OnPress);
}

REFLECT(ButtonScale, PressFeedback) {
    FIELD(m_normal);
    FIELD(m_pressed);
}

REFLECT(ButtonTint, PressFeedback) {
    FIELD(m_normal);
    FIELD(m_pressed);
    FIELD(m_renderer);
}

REFLECT(ButtonSprite, Component) {}

void ButtonMessage::OnClick() {
    if (!m_onClicked.empty()) {
        if (!m_receiver) {
            SendMessageUpwards(m_onClicked, GetGameObject());
        } else if (!m_receiver->SendMessage(m_onClicked, GetGameObject())) {
            // Only a chosen receiver that does not take the message is logged as an error.
            Log::Error("{0}: nothing on its receiver takes the message {1}", Path(), m_onClicked);
        }
    }
    Log::Info("{0} clicked", Name());
}

void PressFeedback::Update() {
    // With a duration of 0.1, holding for 0.05 seconds gives 0.5, and a release then runs back
    // from there.
    m_timer = Clamp(m_timer + (m_down ? Time::DeltaTime() : -Time::DeltaTime()), 0, m_duration);
    // A zero duration would divide by zero, so the look jumps to 0 or 1.
    ShowPressed(m_duration > 0 ? m_timer / m_duration : m_down);
}

}  // namespace Kestrune
