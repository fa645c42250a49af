/*
 * Lets objects follow a camera by rewriting one part of their own transform in each update:
 * position, scale, rotation or anchored position. The four components share no state. Anchor keeps
 * the camera it was given or found above it, while the others ask for the main camera anew each
 * time. AutoScaler relies on Start having stored its rectangle and its first scale.
 */
#include "framework/ui/widgets/camera_followers.h"

#include "engine/device/screen.h"
#include "engine/reflection/reflect.h"

namespace Kestrune {

REFLECT(Anchor, Component) {
    FIELD(m_anchor);
    FIELD(m_camera);
}

void Anchor::Update() {
    if (!m_camera) m_camera = GetComponentInParent<Camera>();
    if (!m_camera) return;
    // Places count row by row from the upper left, and screen y grows upwards. MiddleRight is 5:
    // column 2 and row 1, so full width and half height.
    const int column = ToUnderlying(m_anchor) % 3;
    const int row = 2 - ToUnderlying(m_anchor) / 3;
    const Vector3 world = m_camera->ScreenToWorldPoint({Screen::Width() * column / 2, Screen::Height() * row / 2, 0});
    GetTransform().SetPosition({world.x, world.y, GetTransform().Position().z});
}

}  // namespace Kestrune

REFLECT(AutoScaler, CachedBehaviour) {
    FIELD(m_mode);
    FIELD(m_minScreenSize);
    FIELD(m_maxScreenSize);
}

REFLECT(FaceCamera, CachedBehaviour) { FIELD(m_contrainY); }

REFLECT(UITrackTransform, Component) {
    // Content names both, as do the owners that set them.
    FIELD_AS(m_toTrack, "ToTrack");
    FIELD_AS(m_canvasRect, "CanvasRect");
    PROPERTY(ToTrack);
    PROPERTY(CanvasRect);
}

void AutoScaler::Start() {
    m_rect = GetComponent<RectTransform>();
    // Kept because Update overwrites the local scale; clamping its own last result would never
    // lead back to the first size.
    m_defaultScale = GetTransform().LocalScale();
}

void AutoScaler::Update() {
    const Camera* camera = Camera::Main();
    const Vector2 size = m_rect->Size();
    if (!camera || size.x <= 0 || size.y <= 0) return;
    const Transform& eye = camera->GetTransform();
    const float depth = std::abs(Dot(eye.Forward(), GetTransform().Position() - eye.Position()));
    const float unitsPerPixel = camera->HalfViewAt(depth).y * 2 / Screen::Height();
    const float scalePerPixel = unitsPerPixel / (m_mode == AutoSizeMode::Width ? size.x : size.y);
    // For a width of 200 and 0.01 units per pixel, scalePerPixel is 0.00005, so limits of 100 and
    // 200 pixels allow scales from 0.005 to 0.01.
    const float scale = Clamp(m_defaultScale.y, m_minScreenSize * scalePerPixel, m_maxScreenSize * scalePerPixel);
    GetTransform().SetLocalScale(Vector3(scale));
}

void FaceCamera::LateUpdate() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    Vector3 forward = camera->GetTransform().Forward();
    if (m_contrainY) forward.y = 0;
    GetTransform().SetRotation(LookRotation(forward));
}

void UITrackTransform::LateUpdate() {
    const Camera* camera = Camera::Main();
    if (!camera || !m_toTrack || !m_canvasRect) return;
    const Vector2 screenPoint = camera->WorldToScreenPoint(m_toTrack->Position());
    // A point that cannot be mapped puts the rectangle at anchored position zero.
    m_rectTransform->SetAnchoredPosition(m_canvasRect->ScreenToLocal(screenPoint).value_or(Vector2()));
}
