/*
 * Keeps a list of the enabled cameras and turns a camera's settings and its object's pose into
 * matrices, points and rays. `HalfViewAt` is the single source for the extent of the view, and
 * `Viewpoint` for its origin: the matrices and the conversions all rest on these two, so what is
 * drawn and what is picked agree. Screen conversions only scale by the window's size and leave the
 * rest to the viewport ones.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/content_check.h"
#include "engine/base/world_local.h"
#include "engine/device/screen.h"
#include "engine/reflection/reflect.h"
#include "engine/render/graphics.h"
#include "engine/scene/game_object.h"

namespace Engine {
namespace {

WorldLocal<std::vector<Camera*>> enabledCameras;

}  // namespace

REFLECT(Camera, Component) {
    FIELD_AS(m_fieldOfView, "fieldOfView");
    FIELD_AS(m_orthographic, "orthographic");
    FIELD_AS(m_orthographicSize, "orthographicSize");
    FIELD_AS(m_near, "near");
    FIELD_AS(m_far, "far");
    FIELD_AS(m_cullingMask, "cullingMask");
    FIELD_AS(m_backdrop, "backdrop");
    FIELD_AS(m_background, "background");
    FIELD_AS(m_order, "order");
    FIELD_AS(m_target, "target");
    FIELD_AS(m_widestAspectKept, "widestAspectKept");
}

Camera* Camera::Main() {
    // `OnEnable` appends, so the search from the back meets the camera enabled last first.
    const auto found = std::find_if(enabledCameras->rbegin(), enabledCameras->rend(),
                                    [](const Camera* camera) { return camera->HasTag(MainCameraTag); });
    return found == enabledCameras->rend() ? nullptr : *found;
}

std::vector<Camera*> Camera::All() {
    // Sorting a copy leaves the list in the order of enabling, which `Main` relies on. The sort is
    // stable, so cameras of equal order draw in that order too.
    std::vector<Camera*> cameras = *enabledCameras;
    std::ranges::stable_sort(cameras, {}, &Camera::Order);
    return cameras;
}

void Camera::OnEnable() { enabledCameras->push_back(this); }
void Camera::OnDisable() { std::erase(*enabledCameras, this); }

void Camera::Check(ContentCheck& check) const {
    // An orthographic camera passes with a near plane at or behind its viewpoint. A perspective
    // one does not, because its view shrinks to a point at depth 0.
    if (m_far <= m_near || (m_near <= 0 && !m_orthographic)) check.Problem("a camera needs 0 < near < far");
}

float Camera::Aspect() const {
    if (m_aspect) return *m_aspect;
    return m_target ? static_cast<float>(m_target->Width()) / m_target->Height() : Screen::Aspect();
}

void Camera::Render() {
    if (Graphics* graphics = Graphics::Current()) graphics->DrawCamera(*this);
}

Vector3 Camera::Viewpoint() const {
    return GetTransform().Position() + GetTransform().TransformDirection(Vector3(m_viewShift, 0));
}

Matrix4 Camera::WorldToView() const {
    // A point is first moved by minus the viewpoint and then turned. Only position and rotation go
    // in, which keeps the object's scale out of the view.
    return glm::translate(glm::mat4_cast(Inverse(GetTransform().Rotation())), -Viewpoint());
}

Matrix4 Camera::Projection() const {
    // The frustum is given by its extent on the near plane, hence the depth passed here.
    const Vector2 half = HalfViewAt(m_near);
    return m_orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, m_near, m_far)
                          : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, m_near, m_far);
}

Vector2 Camera::HalfViewAt(float depth) const {
    const float aspect = Aspect();
    // At 60 degrees and a depth of 10 this is 10 * tan(30°), about 5.77.
    float height = m_orthographic ? m_orthographicSize : depth * std::tan(m_fieldOfView * DegToRad / 2);
    // With 2 kept and an aspect of 1 the height doubles, and the width is again what it would be
    // at an aspect of 2.
    if (aspect > 0 && aspect < m_widestAspectKept) height *= m_widestAspectKept / aspect;
    return {height * aspect, height};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = GetTransform().InverseTransformDirection(world - Viewpoint());
    // Behind a perspective camera the depth and so the half view are negative, which mirrors x and
    // y through the centre. Callers have to look at z before they use them.
    const Vector2 half = HalfViewAt(view.z);
    // In the plane of a perspective viewpoint the view has no extent to divide by, so the centre
    // stands in.
    if (half.y == 0) return {0.5f, 0.5f, view.z};
    return {Vector2(view) / half * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // The reverse of `WorldToViewportPoint`: 0 to 1 becomes -1 to 1, times the half view at the
    // wanted depth.
    const Vector2 across = (Vector2(viewport) * 2.0f - 1.0f) * HalfViewAt(viewport.z);
    return Viewpoint() + GetTransform().TransformDirection({across, viewport.z});
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return WorldToViewportPoint(world) * Vector3(Screen::Size(), 1);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(screen / Vector3(Screen::Size(), 1));
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    // The half view at depth 1 tells how far a ray moves sideways per unit forward. Orthographic
    // rays are parallel and differ only in their origin.
    const Vector2 slope = m_orthographic ? Vector2() : (viewport * 2.0f - 1.0f) * HalfViewAt(1);
    return {ViewportToWorldPoint({viewport, m_near}), GetTransform().TransformDirection({slope, 1})};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const { return ViewportPointToRay(screen / Screen::Size()); }

}  // namespace Engine
