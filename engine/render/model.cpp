/*
 * Keeps an imported hierarchy of parts and presents it as a template of objects. The constructor
 * gives each mesh a unique name, which `Describe` writes into the template as a reference and
 * `FindPart` looks up. The lookup table holds plain pointers, which stay valid because the part
 * tree shares ownership of the meshes.
 */
#include "engine/render/model.h"

#include "engine/base/containers.h"
#include "engine/reflection/reflect.h"

namespace Engine {
namespace {

Node ListOf(const Vector3& v) {
    return Node::List({Node::Plain(ToText(v.x)), Node::Plain(ToText(v.y)), Node::Plain(ToText(v.z))});
}

void Locate(Node& node, SourceLocation where) {
    node.where = where;
    for (Node& item : node.items) Locate(item, where);
}

}  // namespace

REFLECT(Model, Asset) {}

Model::Model(Part root) : m_root(std::move(root)) { NameMeshes(m_root); }

// A parent takes its names before its children. Two surfaces of "Wheel" become "Wheel" and "Wheel
// 2", and a later part that is also called "Wheel" gets "Wheel 3".
void Model::NameMeshes(const Part& part) {
    for (const Surface& surface : part.surfaces) {
        std::string name = part.name;
        for (int number = 2; m_meshes.contains(name); ++number) name = Format("{0} {1}", part.name, number);
        surface.mesh->SetName(name);
        m_meshes[name] = surface.mesh.get();
    }
    for (const Part& child : part.children) NameMeshes(child);
}

Asset* Model::FindPart(std::string_view name) {
    Mesh** mesh = FindValue(m_meshes, name);
    return mesh ? *mesh : nullptr;
}

const Node* Model::AsTemplate() const {
    // Every node of the template gets the model's own source as its location.
    if (!m_template) Locate(m_template.emplace(Describe(m_root)), Source());
    return &*m_template;
}

Node Model::Describe(const Part& part) const {
    Node components = Node::List();
    for (const Surface& surface : part.surfaces) {
        Node& fields = components.items.emplace_back(Node::Map()).Set("MeshRenderer", Node::Map());
        // What follows the "#" must be a key of `m_meshes`, or `FindPart` returns null.
        fields.Set("mesh", Node::Text(ResourcePath() + "#" + surface.mesh->Name()));
        fields.Set("material", Node::Text(surface.material));
    }
    Node children = Node::List();
    for (const Part& child : part.children) children.items.push_back(Describe(child));

    Node object = Node::Map();
    object.Set("name", Node::Text(part.name));
    object.Set("position", ListOf(part.position));
    object.Set("rotation", ListOf(EulerAngles(part.rotation)));
    object.Set("scale", ListOf(part.scale));
    object.Set("components", std::move(components));
    object.Set("children", std::move(children));
    return object;
}

}  // namespace Engine
