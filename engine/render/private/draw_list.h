#pragma once

#include <array>
#include <optional>

#include "engine/render/canvas_drawing.h"

namespace Engine {

class GpuTexture;

/// One of the places at which a draw call's triangles are drawn.
struct DrawInstance {
    Color tint = Color::White;
    Matrix4 model{1};
};

/// One draw call.
struct DrawItem {
    const Triangles* geometry = nullptr;
    const Material* material = nullptr;
    GpuTexture* mainTexture = nullptr;  ///< In place of the material's.
    std::string defines;                ///< For the shader, with spaces between them.
    int firstIndex = 0;
    std::optional<int> indexCount;
    bool lines = false;
    std::optional<Rect> clip;  ///< In viewport space.
    int order = 0;             ///< Among blended things this counts before distance.

    // The list fills these in.
    const Shader* shader = nullptr;
    bool mirrored = false;
    float distance = 0;
    int firstInstance = 0;
    int instanceCount = 0;
};

/// What one view shows, gathered from the renderers and then put in the order in which it is cheapest, or right, to
/// draw.
class DrawList {
public:
    void Begin(const Matrix4& viewProjection, const Vector3& eye = {}, const Quaternion& rotation = {});

    const Vector3& Eye() const { return m_eye; }
    const Quaternion& ViewRotation() const { return m_rotation; }
    /// False only for a box in world space that is wholly out of view.
    bool Sees(const Bounds& bounds) const;

    /// An item without triangles or without a shader is left out. It is sorted by the distance of `center`.
    void Add(DrawItem item, const Vector3& center, std::span<const DrawInstance> instances);
    void Add(DrawItem item, const Vector3& center, const DrawInstance& instance = {}) {
        Add(std::move(item), center, std::span(&instance, 1));
    }
    void AddCanvas(const CanvasDrawing& canvas, const Material& plain);
    /// Room in which a renderer can gather instances; empty.
    std::vector<DrawInstance>& Scratch();

    /// Orders by queue: opaque things near before far, with copies of one mesh as one call; blended far before near.
    void Sort();
    const std::vector<DrawItem>& Items() const { return m_items; }
    const std::vector<DrawInstance>& Instances() const { return m_instances; }

private:
    void MergeCopies();

    Matrix4 m_viewProjection{1};
    std::array<Vector4, 6> m_planes;
    Vector3 m_eye;
    Quaternion m_rotation;
    std::vector<DrawItem> m_items;
    std::vector<DrawInstance> m_instances;
    std::vector<DrawInstance> m_scratch;
};

}  // namespace Engine
