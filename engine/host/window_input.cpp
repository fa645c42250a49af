/*
 * Translates window events into `InputFeed` calls. `Feed` sends pointer events to `Down`, `Move`
 * and `Up`, which share the list of fingers that are down. The finger that lands while the list is
 * empty is the pointer until it lifts. No other finger takes over from it, so a new pointer needs
 * an empty list first.
 */
#include "engine/host/window_input.h"

#include "engine/base/containers.h"
#include "engine/input/input.h"

namespace Engine {
namespace {

constexpr int Mouse = -1;
constexpr float PinchPerNotch = 40;
/// What `Input::Pressure` gives for the hardest press.
constexpr float FullPressure = 4;

std::optional<Key> KeyNamed(std::string_view name) {
    if (name == "Escape") return Key::Escape;
    if (name == "`") return Key::Backquote;
    if (name == "B") return Key::B;
    if (name == "D") return Key::D;
    if (name == "K") return Key::K;
    return std::nullopt;
}

/// A screen that cannot feel pressure reports 0 or 1.
std::optional<float> PressureOf(const WindowEvent& event) {
    // A reading of exactly 0 or 1 counts as none. 0.25 becomes 1, an ordinary touch.
    const bool felt = event.finger != Mouse && event.pressure > 0 && event.pressure < 1;
    return felt ? std::optional(event.pressure * FullPressure) : std::nullopt;
}

}  // namespace

void WindowInput::Feed(const WindowEvent& event) {
    using enum WindowEvent::Kind;
    switch (event.kind) {
        case PointerDown: return Down(event);
        case PointerMove: return Move(event);
        case PointerUp: return Up(event);
        // The sign turns over: a wheel value of 1 feeds -40 pixels, and -1 feeds 40, like fingers
        // closing.
        case Wheel: return InputFeed::Pinch(-event.wheel * PinchPerNotch);
        case KeyDown:
        case KeyUp:
            if (const auto key = KeyNamed(event.text)) {
                event.kind == KeyDown ? InputFeed::PressKey(*key) : InputFeed::ReleaseKey(*key);
            }
            return;
        case FocusGained: return InputFeed::SetFocus(true);
        // No release is fed for the forgotten fingers, because losing the focus lets go of the
        // pointer by itself. When they lift later, `Up` finds no entry and feeds no release.
        case FocusLost: m_fingers.clear(); return InputFeed::SetFocus(false);
        default: return;
    }
}

void WindowInput::Down(const WindowEvent& event) {
    // A second press with the same id is dropped, which keeps one entry per id.
    if (FindIf(m_fingers, [&](const Finger& finger) { return finger.id == event.finger; })) return;
    m_fingers.push_back({event.finger, event.position, m_fingers.empty()});
    CountExtraTouches();
    if (!m_fingers.back().isPointer) return;
    // A press inside the window has the player's attention, whether or not the window was told so: restored from
    // minimised without a window manager, or clicked through, it hears of its focus late or never.
    InputFeed::SetFocus(true);
    // Fed before the press, since the press is an edge and anything after it waits for the next
    // frame. An empty value also wipes the pressure of the touch before.
    InputFeed::SetPressure(PressureOf(event));
    InputFeed::Press(event.position);
}

void WindowInput::Move(const WindowEvent& event) {
    // A mouse with no button down still moves the pointer, but not while a finger holds it.
    if (m_fingers.empty() && event.finger == Mouse) return InputFeed::Move(event.position);
    Finger* finger = FindIf(m_fingers, [&](const Finger& each) { return each.id == event.finger; });
    if (!finger) return;
    const float spread = Spread();
    finger->position = event.position;
    // Closing from 100 to 80 pixels feeds 20. A third finger leaves the spread as it was, so it
    // feeds nothing.
    if (Spread() != spread) InputFeed::Pinch(spread - Spread());
    if (!finger->isPointer) return;
    if (const auto pressure = PressureOf(event)) InputFeed::SetPressure(pressure);
    InputFeed::Move(event.position);
}

void WindowInput::Up(const WindowEvent& event) {
    // The last stretch is fed while the pointer is still held, so that it counts as drag.
    Move(event);
    const auto finger = std::ranges::find(m_fingers, event.finger, &Finger::id);
    if (finger == m_fingers.end()) return;
    if (finger->isPointer) InputFeed::Release();
    m_fingers.erase(finger);
    CountExtraTouches();
}

void WindowInput::CountExtraTouches() const {
    InputFeed::SetExtraTouches(static_cast<int>(std::ranges::count(m_fingers, false, &Finger::isPointer)));
}

float WindowInput::Spread() const {
    return m_fingers.size() < 2 ? 0 : Distance(m_fingers[0].position, m_fingers[1].position);
}

}  // namespace Engine
