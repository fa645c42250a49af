/*
 * Moves a viewpoint along a track whose place is stored as a fraction, m_position. Move turns drag
 * and pinch into smoothed velocities that change this fraction and the radius; LateUpdate turns
 * both into a pose and then adds the automatic glide, which therefore shows in the next frame.
 */
#include "framework/motion/cameras/camera_spline_track.h"

#include "engine/animation/clip_player.h"
#include "engine/assets/content_check.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/reflection/reflect.h"
#include "engine/ui/ui_events.h"
#include "framework/motion/paths/spline.h"

namespace {

constexpr float ClipSpeed = 0.02f;
constexpr float ReferenceDpi = 96;
constexpr float PickUpTime = 0.1f;
constexpr float CoastTime = 0.2f;
// Units per second for an input of 1.
constexpr float SlideSpeed = -0.2f;
constexpr float ZoomSpeed = 0.04f;
constexpr float MinRadius = -0.2f;
constexpr float MaxRadius = 0.3f;

/// This frame's drag and pinch, in pixels of a screen of the reference density.
Vector2 ReadTouch() {
    if (UiEvents::IsPointerOverUi() || UiEvents::Selected()) return {};
    // At 192 dots per inch a drag of 30 pixels counts as 15. A density that is not positive leaves
    // pixels unscaled.
    const float scale = Screen::Dpi() > 0 ? ReferenceDpi / Screen::Dpi() : 1;
    return Vector2(Input::DragDelta().x, Input::PinchDelta() * 2) * scale;
}

}  // namespace

REFLECT(CameraSplineTrack, StateBehaviour) {
    FIELD(m_spline);
    FIELD(m_lookAt);
    FIELD(m_lookAtOffet);
    FIELD(m_fov);
    FIELD(m_speed);
    FIELD(m_position);
    FIELD(m_radius);
}

float CameraSplineTrack::Distance() const { return m_position * m_spline->Length(); }

void CameraSplineTrack::SetDistance(float distance) {
    const float length = m_spline->Length();
    // On a track of length 10, a distance of 12 becomes 0.2 and -1 becomes 0.9. A track without
    // length would divide by zero, so it gives 0.
    m_position = length > 0 ? Repeat(distance / length, 1) : 0;
}

void CameraSplineTrack::Move() {
    const float dt = Time::DeltaTime();
    const Vector2 input = ReadTouch();
    TotalDelta = Input::TouchCount() > 0 ? TotalDelta + Length(input) : 0;

    // Speeds up quickly while the input exceeds the velocity, and slows more gently once the
    // fingers ease off or lift.
    const float smoothTime = SquaredLength(input) > SquaredLength(m_velocity) ? PickUpTime : CoastTime;
    m_velocity.x = SmoothDamp(m_velocity.x, input.x, m_decel.x, smoothTime, dt);
    m_velocity.y = SmoothDamp(m_velocity.y, input.y, m_decel.y, smoothTime, dt);
    SetDistance(Distance() + m_velocity.x * dt * SlideSpeed);
    m_radius = Clamp(m_radius + m_velocity.y * dt * ZoomSpeed, MinRadius, MaxRadius);
}

void CameraSplineTrack::Awake() {
    for (ClipPlayer* player : GetComponents<ClipPlayer>()) player->SetSpeed(ClipSpeed);
}

void CameraSplineTrack::LateUpdate() {
    Transform& transform = GetTransform();
    const Vector3 onTrack = m_spline->getPosition(m_position);
    if (m_lookAt)
        transform.SetRotation(LookRotation(m_lookAt->getPosition(Repeat(m_position + m_lookAtOffet, 1)) - onTrack));
    // Comes after the rotation because the radius runs along the new forward direction. That line
    // passes through the look-at point, so sliding along it does not spoil the aim.
    transform.SetPosition(onTrack + transform.Forward() * m_radius);
    if (m_speed > 0) SetDistance(Distance() + m_speed * Time::DeltaTime());
}

void CameraSplineTrack::Check(ContentCheck& check) const {
    if (!m_spline) check.Problem("a CameraSplineTrack needs an m_spline");
}
