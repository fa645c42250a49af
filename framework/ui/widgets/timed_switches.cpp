/*
 * Switches objects on and off by time. AutoHide counts down from Show or follows the pointer,
 * AutoToggleUI derives its index from the real time, and DisableTimer counts from its last
 * activation. The three are independent of one another.
 */
#include "framework/ui/widgets/timed_switches.h"

#include "engine/input/input.h"
#include "engine/reflection/reflect.h"

REFLECT(AutoHide, Component) {
    FIELD(m_mode);
    FIELD(m_autoHideTime);
    FIELD(m_canvasGroup);
    FIELD(m_fadeSpeed);
    METHOD(Show);
    METHOD(Hide);
}

REFLECT(AutoToggleUI, Component) {
    FIELD(m_duration);
    FIELD(m_stagger);
    FIELD(m_objects);
    PROPERTY(Index);
}

REFLECT(DisableTimer, Component) {
    FIELD(m_disabeAfter);
    METHOD(SetDisableAfter);
}

void AutoHide::Show() {
    m_timer = m_autoHideTime;
    m_canvasGroup->GetGameObject().SetActive(true);
    m_canvasGroup->SetAlpha(1);
}

void AutoHide::Hide() {
    m_canvasGroup->GetGameObject().SetActive(false);
    m_canvasGroup->SetAlpha(0);
}

void AutoHide::Update() {
    // This mode ignores the timer and only changes the alpha; the group's object stays active so
    // that it can fade back in.
    if (m_mode == HideMode::ButtonDown) return FadeTowards(Input::PointerHeld() ? 0 : 1);
    m_timer -= Time::DeltaTime();
    if (m_timer > 0) return;
    FadeTowards(0);
    if (m_canvasGroup->Alpha() <= 0) Hide();
}

void AutoHide::FadeTowards(float alpha) {
    // With m_fadeSpeed at 2, a frame of 0.02 seconds moves the alpha by 0.01. Zero or less jumps
    // straight to the target.
    const float step = m_fadeSpeed > 0 ? Time::DeltaTime() / m_fadeSpeed : 1;
    m_canvasGroup->SetAlpha(MoveTowards(m_canvasGroup->Alpha(), alpha, step));
}

void AutoToggleUI::SetIndex(int index) {
    m_index = index;
    // An index outside the list deactivates every object.
    for (int i = 0; i < CountOf(m_objects); ++i) {
        if (m_objects[i]) m_objects[i]->SetActive(i == index);
    }
}

void AutoToggleUI::Update() {
    if (m_objects.empty() || m_duration <= 0) return;
    const float t = Repeat(static_cast<float>(Time::Realtime()) + m_stagger, m_duration * CountOf(m_objects));
    // Three objects of 3 seconds make a cycle of 9; at 7.5 the index is 2. The limit guards
    // against a quotient rounded up to the count.
    const int index = std::min(ToInt(t / m_duration), CountOf(m_objects) - 1);
    if (index != m_index) SetIndex(index);
}

void DisableTimer::Update() {
    m_timer += Time::DeltaTime();
    if (m_timer > m_disabeAfter) GetGameObject().SetActive(false);
}
