/*
 * Reads the pointer once a frame and routes it to controls and drag handlers. `Update` finds the
 * front graphic, hovers its control, and then handles a press, a drag, a release or a pinch. What
 * was pressed is remembered until the release, so a drag belongs to the graphic on which it began,
 * wherever the pointer is by then. `Raycast` and `ControlAt` look at the canvases directly and do
 * not touch that state.
 */
#include "engine/ui/ui_events.h"

#include "engine/base/world_local.h"
#include "engine/input/input.h"
#include "engine/scene/guarded.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/selectable.h"

namespace Engine {
namespace {

/// In the units of the reference layout.
constexpr float DragThreshold = 10;

Graphic* FrontGraphic(const Vector2& screenPoint) {
    const std::vector<Graphic*> hits = UiEvents::Raycast(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

/// The enabled components of a class or role on the graphic's object and above it, the nearest first.
template <class T>
std::vector<T*> Above(const Graphic* graphic) {
    if (!graphic) return {};
    std::vector<T*> found = graphic->GetComponentsInParent<T>();
    // `T` may be a mere role such as `DragHandler`, so the enabled state is asked of the component
    // behind it.
    std::erase_if(found, [](T* each) { return !Cast<Component>(each)->IsActiveAndEnabled(); });
    return found;
}

Selectable* ControlOf(const Graphic* graphic) {
    const std::vector<Selectable*> controls = Above<Selectable>(graphic);
    return controls.empty() ? nullptr : controls.front();
}

}  // namespace

/// Follows the pointer from its press to its release.
class PointerRouter {
public:
    void Update();
    // Uses the answer that `Update` stored before any control reacted, and looks afresh only when
    // the pointer was idle.
    bool IsOverUi() const { return m_overUi ? *m_overUi : FrontGraphic(Input::PointerPosition()) != nullptr; }
    // A control that is switched off is hidden here but not forgotten: enabled again, it is still
    // the selected one.
    Selectable* Selected() const { return m_selected && m_selected->IsActiveAndEnabled() ? m_selected : nullptr; }

private:
    void Hover(Selectable* control);
    void Press(Graphic* hit);
    void Drag();
    void BeginDrag();
    void Release();
    void Wheel(const Graphic* hit);

    std::optional<bool> m_overUi;  ///< None in a frame in which the pointer did nothing.
    Vector2 m_lastPosition;
    Vector2 m_pressPosition;
    Ref<Graphic> m_pressedGraphic;
    Ref<Selectable> m_hovered;
    Ref<Selectable> m_pressed;
    Ref<Selectable> m_selected;
    Ref<DragHandler> m_dragged;
};

void PointerRouter::Update() {
    const Vector2 position = Input::PointerPosition();
    const bool moved = std::exchange(m_lastPosition, position) != position;
    m_overUi.reset();
    // An idle pointer costs no raycast, and the hover stays as it was.
    if (!moved && !RawInput::PointerHeld() && !RawInput::PointerReleased() && RawInput::PinchDelta() == 0) return;

    Graphic* hit = FrontGraphic(position);
    m_overUi = hit != nullptr;
    // Has to come before `Press`, which takes its control from `m_hovered`.
    Hover(ControlOf(hit));
    Guarded(hit, [&] {
        if (RawInput::PointerPressed()) {
            Press(hit);
        } else if (RawInput::PointerHeld()) {
            Drag();
        } else if (RawInput::PointerReleased()) {
            // A fast flick may pass the threshold only in the frame of its release. Dragging first
            // still makes it a drag, and gives the handler the final position.
            Drag();
            Release();
        } else if (RawInput::PinchDelta() != 0) {
            Wheel(hit);
        }
    });
}

void PointerRouter::Hover(Selectable* control) {
    if (m_hovered && m_hovered != control) m_hovered->SetHovered(false);
    m_hovered = control;
    if (control) control->SetHovered(true);
}

void PointerRouter::Press(Graphic* hit) {
    m_pressPosition = m_lastPosition;
    m_pressedGraphic = hit;
    // A press on nothing, or on a control that is not interactable, clears both.
    m_selected = m_pressed = m_hovered && m_hovered->IsInteractable() ? m_hovered : nullptr;
    // All handlers hear of it, as it is not yet known which one will take the drag.
    for (DragHandler* handler : Above<DragHandler>(hit)) handler->OnGrab();
    if (!m_pressed) return;
    m_pressed->SetPressed(true);
    m_pressed->OnPress(m_pressPosition);
}

void PointerRouter::Drag() {
    if (!m_dragged) BeginDrag();
    // A handler that is disabled during its drag gets no more positions, but `Release` still ends
    // the drag.
    if (m_dragged && Cast<Component>(m_dragged)->IsActiveAndEnabled()) m_dragged->OnDrag(m_lastPosition);
}

void PointerRouter::BeginDrag() {
    const Vector2 travel = m_lastPosition - m_pressPosition;
    // Measured from the press, so slow movement adds up. At an overlay scale of 2 the pointer has
    // to travel 20 pixels.
    if (Length(travel) < DragThreshold * Canvas::OverlayScale()) return;
    for (DragHandler* handler : Above<DragHandler>(m_pressedGraphic)) {
        // If no handler wants this direction, nothing is changed, and they are asked again in the
        // next frame with the travel so far.
        if (!handler->TakesDrag(travel)) continue;
        // Dragging a list by one of its buttons does not click the button.
        if (m_pressed && Cast<DragHandler>(m_pressed) != handler) std::exchange(m_pressed, nullptr)->SetPressed(false);
        // Should this run again before the next press, it finds no handlers, so one press starts
        // at most one drag.
        m_pressedGraphic = nullptr;
        m_dragged = handler;
        return handler->OnBeginDrag(m_pressPosition);
    }
}

void PointerRouter::Release() {
    m_pressedGraphic = nullptr;
    // Members are emptied before the calls, so that handlers and clicks meet a router that is done
    // with this press.
    if (DragHandler* dragged = std::exchange(m_dragged, nullptr)) dragged->OnEndDrag();
    Selectable* pressed = std::exchange(m_pressed, nullptr);
    if (!pressed) return;
    pressed->SetPressed(false);
    // A click needs the release to be over the same control. After a drag by another handler
    // `m_pressed` is already empty, whereas a control that handles its own drag can still be
    // clicked.
    if (pressed == m_hovered && pressed->IsInteractable() && RawInput::HasFocus()) pressed->Click();
}

void PointerRouter::Wheel(const Graphic* hit) {
    m_selected = nullptr;
    // The nearest handler that uses the movement ends the search.
    for (DragHandler* handler : Above<DragHandler>(hit)) {
        if (handler->OnWheel(RawInput::PinchDelta())) return;
    }
}

namespace {

WorldLocal<PointerRouter> router;
const FrameHook routePointer(FramePhase::UiEvents, [] { router->Update(); });

}  // namespace

bool UiEvents::IsPointerOverUi() { return router->IsOverUi(); }

std::vector<Graphic*> UiEvents::Raycast(const Vector2& screenPoint) {
    std::vector<Graphic*> hits;
    for (const Canvas* canvas : Canvas::BackToFront()) {
        for (const ShownGraphic& shown : canvas->Graphics()) {
            if (shown.takesPointer && canvas->Covers(shown, screenPoint)) hits.push_back(shown.graphic);
        }
    }
    // Collected in drawing order: a canvas with a1 and a2 behind one with b1 gives a1, a2, b1, and
    // so b1, a2, a1.
    std::ranges::reverse(hits);
    return hits;
}

Selectable* UiEvents::ControlAt(const Vector2& screenPoint) { return ControlOf(FrontGraphic(screenPoint)); }

Selectable* UiEvents::Selected() { return router->Selected(); }

}  // namespace Engine
