#pragma once

#include <vector>

#include "engine/base/maths.h"

namespace Engine {

class Graphic;
class Selectable;

/// The role of a component that follows a drag that begins on its object or below it. Positions are window pixels.
class DragHandler {
public:
    virtual ~DragHandler() = default;

    /// The pointer has gone down on it, and may or may not go on to drag.
    virtual void OnGrab() {}
    /// Whether it wants a drag that sets off this way. If not, the next handler above it is asked.
    virtual bool TakesDrag(const Vector2& direction) const = 0;
    virtual void OnBeginDrag(const Vector2&) {}
    /// In every frame of the drag, also when the pointer stands still.
    virtual void OnDrag(const Vector2& position) = 0;
    virtual void OnEndDrag() {}
    /// Gives false to leave the turn of the wheel to the next handler above it.
    virtual bool OnWheel(float /*pixels*/) { return false; }
};

/// Hands the pointer to the canvases at the start of each frame: presses and clicks to the nearest `Selectable` on or
/// above the graphic that is hit, drags to the nearest `DragHandler`.
namespace UiEvents {

/// In the frames of a press and of its release it tells how things were before any control reacted.
bool IsPointerOverUi();
/// The graphics that take the pointer at a window pixel, the frontmost first.
std::vector<Graphic*> Raycast(const Vector2& screenPoint);
/// The control that a press at a window pixel would go to, whether or not it is interactable.
Selectable* ControlAt(const Vector2& screenPoint);

/// The control that was pressed last. A press or a pinch on anything else clears it.
Selectable* Selected();

}  // namespace UiEvents
}  // namespace Engine
