/*
 * Splits looking around between two transforms: the object takes the heading and the viewpoint it
 * carries takes the tilt. The heading is remembered in m_desiredDirection, which Move restores
 * before reading the pointer, and which Update either enforces in manual mode or refreshes from
 * the object. LateUpdate turns the object slowly towards a subject, if one is set.
 */
#include "framework/motion/cameras/crows_nest_camera.h"

#include "engine/assets/content_check.h"
#include "engine/input/input.h"
#include "engine/reflection/reflect.h"
#include "framework/ui/game_settings.h"

namespace {
constexpr float MaxDownwardPitch = 60;
constexpr float TurnSmoothTime = 2;
}  // namespace

REFLECT(CrowsNestCamera, Component) {
    FIELD(m_cameraPosition);
    FIELD(m_fov);
    FIELD(m_degPerInch);
}

void CrowsNestCamera::Move() {
    GetTransform().SetRotation(LookRotation(m_desiredDirection));
    if (Input::PointerPressed()) {
        m_lastPos = Input::PointerPosition();
        TotalTravel = 0;
        m_valid = true;
        m_rotationVelocity = 0;
    } else if (Input::PointerHeld() && m_valid) {
        // A held pointer drags only while m_valid is set, which a press seen here does.
        Drag((Input::PointerPosition() - m_lastPos) / GameSettings::DPI());
        m_lastPos = Input::PointerPosition();
    } else {
        m_valid = false;
    }
}

void CrowsNestCamera::Update() {
    if (ManualMode) {
        GetTransform().SetRotation(LookRotation(m_desiredDirection));
    } else {
        m_desiredDirection = GetTransform().Forward();
    }
}

void CrowsNestCamera::LateUpdate() {
    if (!m_lookAt) return;
    Transform& transform = GetTransform();
    // Without its vertical part the direction changes only the heading, never the tilt.
    const Vector3 flat = ProjectOnPlane(m_lookAt->Position() - transform.Position(), Axis::Up);
    // What is left of the turn serves as its speed, so that it slows down as it arrives.
    const float speed =
        SmoothDampAngle(Angle(transform.Forward(), flat), 0, m_rotationVelocity, TurnSmoothTime, Time::DeltaTime());
    transform.SetRotation(RotateTowards(transform.Rotation(), LookRotation(flat), speed * Time::DeltaTime()));
    // Without this, Update in manual mode would turn the object back in the next frame.
    m_desiredDirection = transform.Forward();
}

void CrowsNestCamera::Check(ContentCheck& check) const {
    if (!m_cameraPosition) check.Problem("a CrowsNestCamera needs an m_cameraPosition");
}

void CrowsNestCamera::Drag(const Vector2& inches) {
    TotalTravel += std::abs(inches.x);
    GetTransform().Rotate({0, -inches.x * m_degPerInch, 0});
    m_desiredDirection = GetTransform().Forward();

    // Limited before it is applied: a flick that tilted past the vertical would read back as a view upside down.
    Vector3 angles = m_cameraPosition->LocalEulerAngles();
    // DeltaAngle reads a stored 350 degrees as -10, which is limited to 0; unconverted, it would
    // be clamped to 60.
    angles.x = Clamp(DeltaAngle(0, angles.x) + inches.y * m_degPerInch, 0, MaxDownwardPitch);
    m_cameraPosition->SetLocalEulerAngles(angles);
}
