/*
 * Surveys the mesh renderers it finds and groups their shared materials, main textures and meshes
 * by use. Collecting comes first, since costs and user lists grow with each renderer, and the
 * sorts run on the finished totals.
 */
#include "framework/core/tools/scene_analysis.h"

void SceneAnalysis::Analyse() {
    *this = {};
    for (MeshRenderer* renderer : FindObjectsOfType<MeshRenderer>()) {
        renderers.push_back(renderer);
        if (Material* material = renderer->SharedMaterial()) AddMaterial(*material);
        if (Mesh* mesh = renderer->SharedMesh()) AddMesh(*mesh, *renderer);
    }
    // Stable sorts keep entries of equal cost in the order in which they were found.
    std::ranges::stable_sort(meshes, std::greater(), &MeshData::cost);
    std::ranges::stable_sort(textures, std::greater(), [](const TextureData& data) { return data.usedBy.size(); });
}

void SceneAnalysis::AddMaterial(Material& material) {
    // A material is handled once, however many renderers share it, so a texture's users are
    // distinct materials.
    if (Contains(materials, &material)) return;
    materials.push_back(&material);
    Texture* texture = material.MainTexture();
    if (!texture) return;
    TextureData* entry = FindIf(textures, [&](const TextureData& data) { return data.texture == texture; });
    if (!entry) entry = &textures.emplace_back(TextureData{.texture = texture});
    entry->usedBy.push_back(&material);
}

void SceneAnalysis::AddMesh(Mesh& mesh, MeshRenderer& user) {
    MeshData* entry = FindIf(meshes, [&](const MeshData& data) { return data.mesh == &mesh; });
    if (!entry) entry = &meshes.emplace_back(MeshData{.numTriangles = mesh.TriangleCount(), .mesh = &mesh});
    entry->usedBy.push_back(&user);
    // A mesh of 500 triangles in three renderers reaches a cost of 1500.
    entry->cost += entry->numTriangles;
    filters.push_back(&user);
}
