#pragma once

#include <optional>

#include "engine/base/event.h"
#include "engine/base/maths.h"

namespace Engine {

enum class Key {
    Escape,  ///< The device's back button.
    Backquote,
    /// Letters, for developer scenes.
    B,
    D,
    K
};

/// What the player is doing in this frame. The mouse's first button and the first finger are one pointer, whose
/// positions are window pixels from the bottom left.
///
/// Each edge lasts one frame, a press and its release never share a frame, and the UI takes nothing away from here.
namespace Input {

bool PointerPressed();
/// From the frame of the press until the one before the release.
bool PointerHeld();
bool PointerReleased();
Vector2 PointerPosition();
/// How far a single finger dragged the pointer since the last frame.
Vector2 DragDelta();

/// The fingers on the screen. A held mouse button is one.
int TouchCount();
/// Pixels since the last frame; positive when two fingers move together, or the wheel turns towards the player.
float PinchDelta();
/// Of the held pointer, where 1 is an ordinary touch; none on a device that cannot tell.
std::optional<float> Pressure();

bool KeyPressed(Key key);
bool KeyHeld(Key key);

bool HasFocus();
/// Raised at the start of a frame, when the window has gained (true) or lost the player's attention.
Event<bool>& OnFocusChanged();

}  // namespace Input

/// The same, also while a system screen covers the game and `Input` shows nothing. For the UI and for such screens.
namespace RawInput {

bool PointerPressed();
bool PointerHeld();
bool PointerReleased();
float PinchDelta();
bool KeyPressed(Key key);
bool HasFocus();

}  // namespace RawInput

/// How a window, a test or a script plays. What is fed shows from the next frame on, in order, one edge to a frame.
namespace InputFeed {

void Press(const Vector2& position);
void Move(const Vector2& position);
void Release();
/// The fingers that are down beside the pointer's.
void SetExtraTouches(int count);
void Pinch(float pixels);
void SetPressure(std::optional<float> pressure);

void PressKey(Key key);
void ReleaseKey(Key key);
/// Losing the focus lets go of the pointer and of every key.
void SetFocus(bool focused);
/// While a system screen covers the game, `Input` shows no pointer and no keys, and has lost the focus.
void SetCovered(bool covered);

}  // namespace InputFeed
}  // namespace Engine
