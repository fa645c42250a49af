#pragma once

#include <optional>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/triangles.h"

namespace Engine {

/// A run of a canvas's indices that is drawn in one call: vertex colour times texture, blended, from both sides.
struct CanvasBatch {
    int firstIndex = 0;
    int indexCount = 0;
    Ref<Texture> texture;      ///< None is white.
    Ref<Material> material;    ///< None is the plain one. It is read when drawn, and gets `texture` as its "_MainTex".
    std::optional<Rect> clip;  ///< In the space of the vertices.
};

/// What one canvas looks like: the user interface fills it in, and the renderer draws it while it exists and is
/// visible. Only `Geometry.Set` costs an upload; everything else may change in every frame.
class CanvasDrawing final : public Tracked {
public:
    enum class Space {
        Overlay,  ///< `Matrix` leads to screen space. Drawn over all cameras.
        World     ///< `Matrix` leads to world space. Drawn among transparent things by the cameras that see `Layer`.
    };

    CanvasDrawing();
    CanvasDrawing(const CanvasDrawing&) = delete;

    /// The visible ones of that space, by `Order` and then oldest first.
    static std::vector<const CanvasDrawing*> AllIn(Space space);

    Triangles Geometry;
    std::vector<CanvasBatch> Batches;  ///< Back to front.

    bool Visible = false;
    Space Where = Space::Overlay;
    Matrix4 Matrix{1};
    int Order = 0;
    int Layer = 0;
    /// How far an overlay canvas puts what lies under it out of focus, the cameras' picture and the canvases before
    /// it: from 0, which is sharp, to 1, as `BlurEffect`.
    float BlurBehind = 0;
};

}  // namespace Engine
