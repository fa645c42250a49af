#pragma once

#include "engine/render/gizmos.h"
#include "framework/core/cached_behaviour.h"
#include "framework/motion/steering/locomotion.h"

/// A single marker, for where a level needs one place rather than a route.
class WeighPoint final : public CachedBehaviour, public IPathPoint, public IGizmoSource {
public:
    float Radius = 10;
    // For authoring tools.
    float Distance = 0;
    Vector3 cachedPosition;
    Vector3 cachedForward;

    Vector3 position() const override { return GetTransform().Position(); }
    Vector3 forward() const override { return GetTransform().Forward(); }
    bool IsInside(const Vector3& place) const override;

private:
    REFLECTED(WeighPoint);
    void DrawGizmos(Gizmos& gizmos) override;
};
