#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Engine {

/// Draws a mesh with one material at its object's pose.
class MeshRenderer final : public Renderer {
public:
    Mesh* SharedMesh() const { return m_mesh; }
    void SetSharedMesh(Mesh* mesh) { m_mesh = mesh; }
    /// Multiplies the vertex colours, without the cost of a material of its own.
    Color Tint() const { return m_tint; }
    void SetTint(const Color& tint) { m_tint = tint; }

    Bounds WorldBounds() const override;

private:
    REFLECTED(MeshRenderer);
    void Submit(DrawList& list) override;

    Ref<Mesh> m_mesh;
    Color m_tint = Color::White;
};

/// Merges the meshes that show on and below the object into one for each material and layer, and disables their
/// renderers. From then on they move, show and hide only with `root`.
void CombineStaticMeshes(GameObject& root);

}  // namespace Engine
