#pragma once

#include "engine/core.h"
#include "engine/render/mesh_renderer.h"

/// What the meshes and pictures of the loaded scenes cost, the dearest first.
class SceneAnalysis {
public:
    struct TextureData {
        Ref<Texture> texture;
        std::vector<Ref<Material>> usedBy;
    };
    struct MeshData {
        int numTriangles = 0;
        std::vector<Ref<MeshRenderer>> usedBy;
        int cost = 0;  ///< Its triangles, once for each use.
        Ref<Mesh> mesh;
    };

    std::vector<Ref<Material>> materials;
    std::vector<Ref<MeshRenderer>> renderers;
    std::vector<Ref<MeshRenderer>> filters;  ///< The renderers that have a mesh.
    std::vector<TextureData> textures;
    std::vector<MeshData> meshes;

    void Analyse();

private:
    void AddMaterial(Material& material);
    void AddMesh(Mesh& mesh, MeshRenderer& user);
};
