/*
 * Follows one pointer from press to release and sends messages to the object picked at the press.
 * That object stays selected throughout, even when the pointer leaves it, and the summed movement
 * decides at release whether it was a click.
 */
#include "framework/ui/touch/frontend_input.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "engine/ui/ui_events.h"

namespace Kestrune {

namespace {

constexpr float RayLength = 1000;
// A net movement of 9 pixels is still a click, one of 10 is not.
constexpr float LeastDragPixels = 10;

WorldLocal<Ref<FrontendInput>> sm_instance;  ///< The last one that woke.

}  // namespace

REFLECT(FrontendInput, Component) {
    FIELD(m_layerMask);
    FIELD(m_cameras);
    METHOD(SetLayerMask);
    METHOD(SetLayer);
    METHOD(RestoreLayerMask);
}

Ref<FrontendInput> FrontendInput::Instance() { return *sm_instance; }

void FrontendInput::Awake() {
    *sm_instance = this;
    // Kept before any later change of the mask, so that it can be restored.
    m_defaulfLayerMask = m_layerMask;
}

void FrontendInput::Update() {
    if (Input::PointerPressed()) {
        Press();
    } else if (Input::PointerHeld()) {
        Drag();
    } else if (Input::PointerReleased()) {
        Release();
    }
}

void FrontendInput::Press() {
    m_drag = {};
    m_selectedItem = nullptr;
    m_lastMousePosition = Input::PointerPosition();
    // The selection is already cleared, so a press over the UI also makes the following drag and
    // release do nothing.
    if (UiEvents::IsPointerOverUi()) return;
    for (const Camera* camera : m_cameras) {
        if (camera) PickThrough(*camera);
    }
    if (m_selectedItem) m_selectedItem->SendMessage("OnPress", true);
}

// Of several hits it takes the one that is nearest to the middle of its object, not to the camera.
void FrontendInput::PickThrough(const Camera& camera) {
    // Squared, like the distances it is compared with. It starts afresh for each camera, which
    // lets a later camera's hit replace an earlier one.
    float best = RayLength * RayLength;
    const Ray ray = camera.ScreenPointToRay(Input::PointerPosition());
    for (const RaycastHit& hit : Physics::RaycastAll(ray, RayLength, m_layerMask)) {
        const float distance = SquaredLength(hit.point - hit.collider->GetTransform().Position());
        // The first hit is taken at any distance. After it, a squared distance of 4 replaces 9,
        // and an equal one changes nothing.
        if (distance >= best && m_selectedItem) continue;
        m_selectedItem = &hit.collider->GetGameObject();
        best = distance;
    }
}

void FrontendInput::Drag() {
    if (!m_selectedItem) return;
    const Vector2 delta = Input::PointerPosition() - std::exchange(m_lastMousePosition, Input::PointerPosition());
    // Signed sums cancel out: 30 pixels right and 25 back leave 5, which still clicks.
    m_drag += delta;
    m_selectedItem->SendMessage("OnDrag", delta);
}

void FrontendInput::Release() {
    if (const GameObject* clicked = m_selectedItem; clicked && Length(m_drag) < LeastDragPixels) {
        clicked->SendMessage("OnPress", false);
        clicked->SendMessage("OnClick");
    }
    m_selectedItem = nullptr;
}

}  // namespace Kestrune
