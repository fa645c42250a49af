/*
 * Reduces an object to a set of boxes and moves a camera so that their corners fit the view.
 * Measuring goes through getWorldBounds, which keeps the boxes and corners of one object in static
 * members; the pan, the zoom and the centre calculation each begin by calling it. FitObject pans
 * first and zooms second, because the zoom measures how far the corners lie from the view axis
 * that the pan has just placed.
 */
#include "framework/motion/cameras/camera_fitter.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/reflection/reflect.h"
#include "engine/render/mesh_renderer.h"

REFLECT(CameraFitterBounds, Component) {}

void CameraFitterBounds::DrawGizmos(Gizmos& gizmos) {
    gizmos.Tint = Color::Green;
    for (const BoxCollider* box : GetComponentsInChildren<BoxCollider>()) {
        gizmos.Matrix = box->GetTransform().LocalToWorld();
        gizmos.WireBox(box->Center(), box->Size());
    }
    gizmos.Matrix = Matrix4(1);
}

namespace Kestrune {
namespace {

constexpr float LongestAdvance = 25000;
constexpr CameraFitter::TransformBounds::Corners CornerSigns{
    {{1, 1, 1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}}};

}  // namespace

// The corners are computed in the body because that call also writes mid. In the initialiser list,
// mid would be constructed after the call and lose its value.
CameraFitter::TransformBounds::TransformBounds(const Bounds& b, Transform& t) : bounds(b), transform(&t) {
    const Vector3 edges = b.Size();
    worldPoints = getWorldBounds(b.center, edges, t);
    size = edges.x * edges.y * edges.z;
}

CameraFitter::TransformBounds::Corners CameraFitter::TransformBounds::getWorldBounds(const Vector3& center,
                                                                                     const Vector3& boxSize,
                                                                                     const Transform& t) {
    Corners corners = CornerSigns;
    for (Vector3& corner : corners) corner = t.TransformPoint(center + corner * boxSize * 0.5f);
    mid = t.TransformPoint(center);
    return corners;
}

void CameraFitter::FitObject(Camera& camera, GameObject* obj, bool weighted_center) {
    if (!obj) return;
    PanToObjectCenter(camera, *obj, weighted_center);
    ZoomToFitObject(camera, *obj);
}

void CameraFitter::PanToObjectCenter(Camera& camera, GameObject& obj, bool weighted_center) {
    if (getWorldBounds(obj).empty()) return;
    Transform& eye = camera.GetTransform();
    const Vector3 center = calculateObjectCenter(obj, weighted_center);
    // Only the part of the offset across the view is applied, so the depth stays as it was. An eye
    // at the origin facing +z, with the centre at (3, 2, 10), moves to (3, 2, 0).
    eye.SetPosition(center - Project(center - eye.Position(), eye.Forward()));
}

void CameraFitter::ZoomToFitObject(Camera& camera, GameObject& obj) {
    const std::vector<Vector3>& points = getWorldBounds(obj);
    if (points.empty()) return;
    Transform& eye = camera.GetTransform();
    // The vertical half-angle alone, across as well as up: the screen's shape plays no part.
    const float slope = std::tan(camera.FieldOfView() * 0.0174532924f * 0.5f);
    float advance = LongestAdvance;
    for (const Vector3& point : points) {
        const Vector3 seen = eye.InverseTransformDirection(point - eye.Position());
        // A corner is in view while its larger sideways offset is at most its depth times slope.
        // At 90 degrees slope is 1, so a corner at (2, 1, 10) permits an advance of 8. The
        // smallest value over the corners wins, and a negative one backs the camera away.
        advance = std::min(advance, seen.z - std::max(std::abs(seen.x), std::abs(seen.y)) / slope);
    }
    eye.SetPosition(eye.Position() + eye.Forward() * advance);
}

const std::vector<Vector3>& CameraFitter::getWorldBounds(GameObject& obj) {
    if (*m_cachedObject != &obj) {
        *m_cachedObject = &obj;
        *m_cachedBounds = getTransformBounds(obj);
        m_cachedPoints->clear();
        for (const TransformBounds& box : *m_cachedBounds) {
            m_cachedPoints->insert(m_cachedPoints->end(), box.worldPoints.begin(), box.worldPoints.end());
        }
    }
    return *m_cachedPoints;
}

std::vector<CameraFitter::TransformBounds> CameraFitter::getTransformBounds(const GameObject& obj) {
    std::vector<TransformBounds> boxes;
    if (const auto* marker = obj.GetComponentInChildren<CameraFitterBounds>(Inactive::SkipBelow)) {
        for (const BoxCollider* box : marker->GetComponentsInChildren<BoxCollider>(Inactive::SkipBelow)) {
            boxes.emplace_back(Bounds::FromSize(box->Center(), box->Size()), box->GetTransform());
        }
        // A marker without colliders gives an empty list; the meshes are not tried instead.
        return boxes;
    }
    for (const MeshRenderer* renderer : obj.GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        if (const Mesh* mesh = renderer->SharedMesh())
            boxes.emplace_back(mesh->LocalBounds(), renderer->GetTransform());
    }
    return boxes;
}

Vector3 CameraFitter::calculateObjectCenter(GameObject& obj, bool weighted_center) {
    if (getWorldBounds(obj).empty()) return obj.GetTransform().Position();
    Vector3 sum;
    float totalWeight = 0;
    for (const TransformBounds& box : *m_cachedBounds) {
        const float weight = weighted_center ? box.size : 1;
        sum += box.mid * weight;
        totalWeight += weight;
    }
    // Flat boxes have no volume, so the weights can add up to 0. The unweighted call counts each
    // box as 1, and there is at least one box here, so it does not recurse again.
    return totalWeight == 0 ? calculateObjectCenter(obj, false) : sum / totalWeight;
}

}  // namespace Kestrune
