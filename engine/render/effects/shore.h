#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/triangles.h"

namespace Engine {

/// Shallows and surf on the water around the meshes on and below its object, following the line where they cross the
/// object's own y = 0. The line is found once, when it is first needed, and then moves with the object.
class Shore final : public Renderer {
public:
    Bounds WorldBounds() const override;

private:
    REFLECTED(Shore);
    void Submit(DrawList& list) override;
    void Survey() const;

    float m_width = 24;  ///< How far out it reaches, in the object's units.

    mutable std::unique_ptr<Texture> m_distances;  ///< Red is the root of the distance from the line, over the width.
    mutable Triangles m_tiles;                     ///< Cover just the water that is within the width.
};

}  // namespace Engine
