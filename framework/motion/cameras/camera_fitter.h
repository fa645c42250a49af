#pragma once

#include <array>
#include <vector>

#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/render/gizmos.h"

/// Marks the box colliders on and below its object as what the `CameraFitter` measures, in place of the meshes.
class CameraFitterBounds final : public Component, public IGizmoSource {
    REFLECTED(CameraFitterBounds);
    void DrawGizmos(Gizmos& gizmos) override;
};

namespace Kestrune {

/// Places a camera, without turning it, so that an object fills a square view. With nothing to measure it does nothing.
///
/// The object that was measured last is not measured again, even if it has moved since.
class CameraFitter {
public:
    /// One box of an object.
    struct TransformBounds {
        using Corners = std::array<Vector3, 8>;

        TransformBounds(const Bounds& b, Transform& t);
        /// Also sets `mid`.
        Corners getWorldBounds(const Vector3& center, const Vector3& boxSize, const Transform& t);

        Bounds bounds;  ///< In the space of `transform`.
        Ref<Transform> transform;
        Corners worldPoints;
        Vector3 mid;     ///< In world space.
        float size = 0;  ///< The volume before any scaling.
    };

    static void FitObject(Camera& camera, GameObject* obj, bool weighted_center);
    /// Slides the camera sideways until the centre lies on its view axis.
    static void PanToObjectCenter(Camera& camera, GameObject& obj, bool weighted_center);
    /// Moves the camera along its view axis to the nearest place from which it sees every corner.
    static void ZoomToFitObject(Camera& camera, GameObject& obj);

    /// The corners of all its boxes, valid until another object is measured.
    static const std::vector<Vector3>& getWorldBounds(GameObject& obj);
    /// The object itself may be inactive.
    static std::vector<TransformBounds> getTransformBounds(const GameObject& obj);
    /// The mean of its boxes' centres, weighted by volume if asked and if they have any. Without boxes, its position.
    static Vector3 calculateObjectCenter(GameObject& obj, bool weighted_center);

private:
    static inline WorldLocal<Ref<GameObject>> m_cachedObject;
    static inline WorldLocal<std::vector<Vector3>> m_cachedPoints;
    static inline WorldLocal<std::vector<TransformBounds>> m_cachedBounds;
};

}  // namespace Kestrune
