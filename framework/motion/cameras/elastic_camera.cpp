/*
 * Lets a drag swing the camera round its subject, and brings it back to rest afterwards. Start
 * records the resting arm from target to camera. Each LateUpdate then reads the pointer if this
 * camera is the active one, limits the accumulated swing, combines it with the resting arm and
 * eases the real pose towards the result. Events from the controller decide whether the camera is
 * active.
 */
#include "framework/motion/cameras/elastic_camera.h"

#include "engine/assets/content_check.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/reflection/reflect.h"
#include "engine/ui/ui_events.h"
#include "framework/core/extension_methods.h"

namespace {

constexpr float DegreesPerDragRange = 50;
constexpr float TapPixels = 10;
constexpr float OffsetSmoothTime = 0.5f;
constexpr float ZoomSmoothTime = 1;
constexpr float MaxZoomSpeed = 1;

struct PressureRange {
    float min = 0.4f;
    float max = 2.5f;
};
WorldLocal<PressureRange> pressureRange;

float PressureZoom() {
    const std::optional<float> pressure = Input::Pressure();
    // With the initial range of 0.4 to 2.5, a pressure of 1.45 gives a zoom of 0.5. A device that
    // reports no pressure gives 0.
    return pressure ? InverseLerp(pressureRange->min, pressureRange->max, *pressure) : 0;
}

}  // namespace

REFLECT(ElasticCamera::RotationRange) {
    FIELD(Min);
    FIELD(Max);
}

REFLECT(ElasticCamera, Component) {
    FIELD(m_rotationRange);
    FIELD(m_elevationRange);
    FIELD(m_rotationDampening);
    FIELD(m_maxRotationSpeed);
    FIELD(m_dragRange);
    FIELD(m_holdTimer);
    FIELD(m_targetOffset);
    FIELD(m_maxZoom);
}

void ElasticCamera::SetPressureRange(float minPressure, float maxPressure) {
    *pressureRange = {minPressure, maxPressure};
}

void ElasticCamera::HandleCameraSet(ICameraFrame& frame) {
    const CameraPos* position = Cast<CameraPos>(&frame);
    // Other kinds of frame are ignored and leave ActiveCam as it was.
    if (!position) return;
    ActiveCam = position == m_camPos;
    if (!ActiveCam) return;
    m_timer = 0;
    m_dragging = false;
    ForgetDrag();
}

void ElasticCamera::Awake() { m_camPos = GetComponent<CameraPos>(); }

void ElasticCamera::OnEnable() {
    m_controller = CameraController::Main();
    if (m_controller) m_controller->OnCameraSet.Add(this, &ElasticCamera::HandleCameraSet);
}

void ElasticCamera::Start() {
    if (!m_camPos->Target()) return;
    m_planeTarget = m_camPos->PlaneTarget();
    const Vector3 arm = m_camPos->Position() - m_planeTarget;
    // The rotation faces from the target out to the camera, so the arm's length along its forward
    // axis leads back to the camera's position.
    m_desiredRotation = m_baseRotation = LookRotation(arm);
    m_baseRadius = Length(arm);
}

void ElasticCamera::OnDisable() {
    if (m_controller) m_controller->OnCameraSet.Remove(this, &ElasticCamera::HandleCameraSet);
}

void ElasticCamera::LateUpdate() {
    if (m_baseRadius == 0) return;
    if (ActiveCam) {
        ReadPointer();
        if (!m_dragging) Hold();
    }
    m_currentOffset =
        SmoothDamp(m_currentOffset, m_desiredOffset, m_offsetVelocity, OffsetSmoothTime, Time::DeltaTime());
    LimitSwing();
    // The yaw is applied on the left, about the world's vertical, and the pitch on the right,
    // about the arm's own sideways axis. This order keeps pitch independent of the heading.
    m_desiredRotation = Euler(0, m_dragRotation.y, 0) * m_baseRotation * Euler(m_dragRotation.x, 0, 0);
    UpdatePose();
}

void ElasticCamera::Check(ContentCheck& check) const {
    const CameraPos* position = GetComponent<CameraPos>();
    if (!position) {
        check.Problem("an ElasticCamera needs a CameraPos on its object");
    } else if (const Transform* subject = position->TargetTransform()) {
        // PlaneTarget returns the origin for a subject that is not ahead, and Start would then
        // measure the arm from there.
        const float depth = Dot(subject->Position() - GetTransform().Position(), GetTransform().Forward());
        if (depth <= 0) check.Problem("the m_target of an ElasticCamera's CameraPos must be in front of it");
    } else if (!IsTemplate()) {
        check.Problem("an ElasticCamera's CameraPos needs an m_target");
    }
}

void ElasticCamera::DrawGizmos(Gizmos& gizmos) {
    if (m_camPos) m_camPos->Draw(gizmos, Color::Yellow * 0.75f, 1);
}

void ElasticCamera::ReadPointer() {
    if (Input::PointerPressed()) {
        m_dragging = false;
        m_checkOverUI = true;
    } else if (std::exchange(m_checkOverUI, false)) {
        if (UiEvents::Raycast(Input::PointerPosition()).empty()) BeginDrag();
    } else if (Input::PointerHeld() && m_dragging) {
        Drag();
    } else {
        m_dragging = false;
    }
}

void ElasticCamera::BeginDrag() {
    m_dragDelta = {};
    m_lastPosition = Input::PointerPosition();
    // Restarted by each drag but counted down only in Hold, so the full time is left when the
    // pointer is released.
    m_timer = m_holdTimer;
    m_dragging = true;
    PositionDragged = true;
    DragDistance = 0;
    m_offsetVelocity = {};
    m_desiredOffset = m_targetOffset;
    m_zoomSpeed = 0;
    // Freezes the zoom where it is until Drag reads the pressure.
    m_desiredZoom = m_currentZoom;
}

void ElasticCamera::Drag() {
    m_dragDelta = Input::PointerPosition() - m_lastPosition;
    m_lastPosition = Input::PointerPosition();
    DragDistance += Length(m_dragDelta);
    // Both axes are measured against the screen's height. With a height of 1000 and a drag range
    // of 0.5, a movement of 100 pixels swings by 10 degrees.
    const Vector2 swing = m_dragDelta / (Screen::Height() * m_dragRange) * DegreesPerDragRange;
    m_dragRotation = {DeltaAngle(0, m_dragRotation.x) + swing.y, DeltaAngle(0, m_dragRotation.y) + swing.x};
    m_desiredZoom = PressureZoom();
}

void ElasticCamera::Hold() {
    m_timer -= Time::DeltaTime();
    // The swing is kept until the timer runs out, but a movement shorter than TapPixels is dropped
    // at once. ForgetDrag zeroes the distance, so later frames keep heading for rest.
    if (m_timer >= 0 && DragDistance >= TapPixels) return;
    ForgetDrag();
    m_desiredZoom = 0;
    m_desiredOffset = {};
}

void ElasticCamera::ForgetDrag() {
    m_dragRotation = {};
    PositionDragged = false;
    DragDistance = 0;
}

void ElasticCamera::LimitSwing() {
    // The swing has the opposite sign to the ranges, so their limits are negated and swapped: a
    // range of -10 to 40 limits the swing to -40 to 10.
    m_dragRotation.x = Clamp(m_dragRotation.x, -m_elevationRange.Max, -m_elevationRange.Min);
    if (std::abs(m_rotationRange.Max - m_rotationRange.Min) < 360) {
        m_dragRotation.y = Clamp(m_dragRotation.y, -m_rotationRange.Max, -m_rotationRange.Min);
    }
}

void ElasticCamera::UpdatePose() {
    Transform& transform = GetTransform();
    const Vector3 pivot = Target();
    m_currentZoom =
        Clamp01(SmoothDamp(m_currentZoom, m_desiredZoom, m_zoomSpeed, ZoomSmoothTime, Time::DeltaTime(), MaxZoomSpeed));
    // Only the direction is eased here, starting from where the object really is; the distance is
    // set separately from the zoom.
    const Quaternion arm =
        ExtensionMethods::SmoothDamp(LookRotation(transform.Position() - pivot), m_desiredRotation, m_rotationVelocity,
                                     m_rotationDampening / 2, m_maxRotationSpeed);
    // With a radius of 10 and a maximum zoom of 2, full zoom brings the camera to 5. The arm
    // points away from the pivot, hence the LookAt that follows.
    transform.SetPosition(pivot + arm * Vector3(0, 0, m_baseRadius / Lerp(1, m_maxZoom, m_currentZoom)));
    transform.LookAt(pivot);
}
