#pragma once

#include <map>
#include <optional>

#include "engine/render/mesh.h"

namespace Engine {

/// The meshes and the hierarchy of a glTF file. It serves as a template in which each node is an object, with one
/// `MeshRenderer` for each of its materials. "#node" is the mesh of a node's first material, and "#node 2" of its
/// second.
class Model final : public Asset {
public:
    struct Surface {
        std::string material;  ///< A resource path.
        std::shared_ptr<Mesh> mesh;
    };

    struct Part {
        std::string name;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale{1, 1, 1};
        std::vector<Surface> surfaces;
        std::vector<Part> children;
    };

    explicit Model(Part root);

    Asset* FindPart(std::string_view name) override;
    const Node* AsTemplate() const override;

private:
    REFLECTED(Model);
    void NameMeshes(const Part& part);
    Node Describe(const Part& part) const;

    Part m_root;
    std::map<std::string, Mesh*, std::less<>> m_meshes;
    mutable std::optional<Node> m_template;  ///< Made on first use, because it needs the resource path.
};

}  // namespace Engine
