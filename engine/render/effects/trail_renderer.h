#pragma once

#include <vector>

#include "engine/base/curve.h"
#include "engine/render/renderer.h"
#include "engine/render/triangles.h"

namespace Engine {

/// A ribbon along the way its object has lately come. It starts afresh whenever it is enabled.
/// Its texture coordinates run from 0 to 1 across it, and along it with age.
class TrailRenderer final : public Renderer {
public:
    /// Forgets the way so far, as after a jump.
    void Clear() { m_points.clear(); }
    Bounds WorldBounds() const override;

    /// Moves the trail on. The frame calls it.
    void Simulate(float seconds);

private:
    struct Point {
        Vector3 position;
        float age = 0;
        float distance = 0;  ///< Along the way, from where the trail began.
    };

    REFLECTED(TrailRenderer);
    void OnEnable() override;
    void OnDisable() override;
    void Submit(DrawList& list) override;
    float HalfWidthAt(const Point& point) const;

    float m_lifetime = 1;
    float m_spacing = 1;  ///< Units between points.
    float m_jump = 50;    ///< A move of more units than this in one frame clears the trail.
    Curve m_widthOverLife = Curve::Constant(1);
    Gradient m_colorOverLife;
    bool m_flat = false;  ///< Lies level instead of facing the camera.

    std::vector<Point> m_points;  ///< Oldest first; the last follows the object.
    Triangles m_ribbon;
};

}  // namespace Engine
