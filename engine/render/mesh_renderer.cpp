/*
 * Draws a mesh at its object's pose, and merges meshes that will move together. `Submit` hands the
 * draw list one item with one instance if the mesh's world box is in view. `CombineStaticMeshes`
 * works in two passes: it gathers triangles into batches in the space of `root`, then gives each
 * batch a child object that holds the merged mesh beside an ordinary `MeshRenderer`.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/base/containers.h"
#include "engine/reflection/reflect.h"
#include "engine/render/private/draw_list.h"
#include "engine/render/private/shapes.h"
#include "engine/scene/game_object.h"

namespace Engine {
namespace {

/// Holds a merged mesh for as long as its object lasts.
class CombinedMesh final : public Component {
public:
    Mesh Merged;

private:
    REFLECTED(CombinedMesh);
};

REFLECT(CombinedMesh, Component) {}

struct Batch {
    Material* material;
    int layer;
    TriangleSoup soup;
};

}  // namespace

REFLECT(MeshRenderer, Renderer) {
    FIELD_AS(m_mesh, "mesh");
    FIELD_AS(m_tint, "tint");
}

Bounds MeshRenderer::WorldBounds() const {
    return (m_mesh ? m_mesh->LocalBounds() : Bounds()).Transformed(GetTransform().LocalToWorld());
}

void MeshRenderer::Submit(DrawList& list) {
    if (!m_mesh) return;
    const Bounds bounds = WorldBounds();
    if (!list.Sees(bounds)) return;
    // The tint travels with the instance, not the material, so copies with different tints can
    // still share one draw call.
    list.Add({m_mesh.Get(), SharedMaterial()}, bounds.center, {m_tint, GetTransform().LocalToWorld()});
}

void CombineStaticMeshes(GameObject& root) {
    const Matrix4 worldToRoot = root.GetTransform().WorldToLocal();
    std::vector<Batch> batches;
    for (MeshRenderer* part : root.GetComponentsInChildren<MeshRenderer>(Inactive::SkipBelow)) {
        if (!part->Enabled() || !part->SharedMesh()) continue;
        Material* material = part->SharedMaterial();
        const int layer = part->GetGameObject().Layer();
        // The pointer lasts only until `batches` next grows, so it is looked up again for each
        // part.
        Batch* batch = FindIf(batches, [&](const Batch& b) { return b.material == material && b.layer == layer; });
        if (!batch) batch = &batches.emplace_back(Batch{material, layer});
        // The tint goes into the soup here, so the new renderer keeps its white one.
        batch->soup.Append(*part->SharedMesh(), worldToRoot * part->GetTransform().LocalToWorld(), part->Tint());
        part->SetEnabled(false);
    }
    for (const Batch& batch : batches) {
        GameObject& object = GameObject::Create("combined", &root.GetTransform());
        object.SetLayer(batch.layer);
        Mesh& mesh = object.AddComponent<CombinedMesh>().Merged;
        batch.soup.CopyTo(mesh);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMesh(&mesh);
        renderer.SetSharedMaterial(batch.material);
    }
}

}  // namespace Engine
