/*
 * Turns a model tree into binary glTF in memory. Building the document walks the tree: the faces
 * of a node are grouped by material, moved into that node's own space and mirrored, and each group
 * with triangles becomes a primitive. Vertex and index arrays are appended to one shared buffer,
 * and the parts of the document refer to each other by the index that appending returned.
 * Serialising comes last, once the whole tree is in place.
 */
#include "tools/bake/model/gltf_writer.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

#include <tiny_gltf.h>

namespace Bake {

using namespace Engine;

namespace {

// Negating x switches between left-handed and right-handed axes. It also flips the winding of
// faces and the sense of turns, so the triangle order and the node rotations below must
// compensate.
Vector3 RightHanded(const Vector3& v) { return {-v.x, v.y, v.z}; }

// Undoes the sRGB curve, since glTF expects linear vertex colours. A channel of 0.5 becomes about
// 0.21.
float Linear(float channel) {
    const float c = Clamp01(channel);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

/// A node's pivot, in the model's space.
struct Frame {
    Vector3 origin;
    Quaternion rotation;

    // Undoes the pivot's placement: first the offset, then the turn. The other order would turn
    // the point about the wrong centre.
    Vector3 Local(const Vector3& point) const { return Inverse(rotation) * (point - origin); }
};

/// The faces of one node that share a material, as glTF wants them.
struct Surface {
    std::vector<Vector3> positions, normals, colors;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    bool textured = false;

    // Corners are not shared between faces, so each face keeps its own flat normal and colour.
    void Add(const Face& face, const Frame& frame) {
        const Vector3 area = face.AreaNormal();
        // A face without area has no direction, and normalizing its zero vector would put NaN into
        // the normals.
        if (area == Vector3()) return;
        const std::uint32_t first = positions.size();
        for (const Corner& corner : face.corners) {
            positions.push_back(RightHanded(frame.Local(corner.position)));
            normals.push_back(RightHanded(Inverse(frame.rotation) * glm::normalize(area)));
            colors.emplace_back(Linear(face.color.r), Linear(face.color.g), Linear(face.color.b));
            uvs.push_back(corner.uv);
        }
        // A fan around the face's first corner, wound backwards to make up for the mirrored x. A
        // quad whose first vertex is 4 gives 4, 6, 5 and 4, 7, 6.
        for (std::uint32_t i = first + 2; i < positions.size(); ++i) indices.insert(indices.end(), {first, i, i - 1});
        // One textured face is enough for the whole surface to get texture coordinates. They are
        // gathered for untextured faces too, so that all attributes have equal counts.
        textured |= face.textured;
    }
};

/// Fills in a glTF document node by node.
class Document {
public:
    explicit Document(const Model& model) {
        m_gltf.asset.generator = "skerrow-bake";
        m_gltf.scenes.emplace_back().nodes = {AddNode(model, {})};
        m_gltf.defaultScene = 0;
    }

    std::string Bytes() const {
        std::ostringstream bytes;
        // The last two arguments turn pretty printing off and binary output on.
        if (!tinygltf::TinyGLTF().WriteGltfSceneToStream(&m_gltf, bytes, false, true)) {
            throw std::runtime_error("cannot write a model as glTF");
        }
        return bytes.str();
    }

private:
    // Children are appended before their parent, so the root ends up last in the list. The node
    // stays a local until then, because the recursion grows the list and would invalidate a
    // reference into it.
    int AddNode(const Model& model, const Frame& parent) {
        const Frame frame{model.origin, LookRotation(model.forward, model.up)};
        // The model keeps all pivots in one space, but glTF wants them relative to the parent.
        // With an unturned parent at x = 10, a child at x = 12 gets 2, mirrored to -2.
        const Vector3 position = RightHanded(parent.Local(frame.origin));
        const Quaternion rotation = glm::normalize(Inverse(parent.rotation) * frame.rotation);

        tinygltf::Node node;
        node.name = model.name;
        node.translation = {position.x, position.y, position.z};
        // Mirroring x keeps the turn about x and reverses those about y and z. glTF stores w last.
        node.rotation = {rotation.x, -rotation.y, -rotation.z, rotation.w};
        node.mesh = AddMesh(model, frame);
        for (const Model& child : model.children) node.children.push_back(AddNode(child, frame));
        return Append(m_gltf.nodes, std::move(node));
    }

    /// -1 when the node has no faces.
    int AddMesh(const Model& model, const Frame& frame) {
        // The map is sorted by material name, so the order of primitives does not depend on the
        // order of faces.
        std::map<std::string, Surface> surfaces;
        for (const Face& face : model.faces) surfaces[face.material].Add(face, frame);

        tinygltf::Mesh mesh;
        mesh.name = model.name;
        for (const auto& [material, surface] : surfaces) {
            // A surface is empty when all its faces lacked area.
            if (!surface.indices.empty()) mesh.primitives.push_back(AddPrimitive(material, surface));
        }
        return mesh.primitives.empty() ? -1 : Append(m_gltf.meshes, std::move(mesh));
    }

    tinygltf::Primitive AddPrimitive(const std::string& material, const Surface& surface) {
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = MaterialIndex(material);
        primitive.indices = AddAccessor(surface.indices, TINYGLTF_TYPE_SCALAR);
        primitive.attributes["POSITION"] = AddPositions(surface.positions);
        primitive.attributes["NORMAL"] = AddAccessor(surface.normals, TINYGLTF_TYPE_VEC3);
        primitive.attributes["COLOR_0"] = AddAccessor(surface.colors, TINYGLTF_TYPE_VEC3);
        if (surface.textured) primitive.attributes["TEXCOORD_0"] = AddAccessor(surface.uvs, TINYGLTF_TYPE_VEC2);
        return primitive;
    }

    // Materials are shared by name across all meshes of the document.
    int MaterialIndex(const std::string& name) {
        const auto found = std::ranges::find(m_gltf.materials, name, &tinygltf::Material::name);
        if (found != m_gltf.materials.end()) return found - m_gltf.materials.begin();
        tinygltf::Material material;
        material.name = name;
        // glTF's default is 1, which would make everything metal.
        material.pbrMetallicRoughness.metallicFactor = 0;
        return Append(m_gltf.materials, std::move(material));
    }

    // glTF requires bounds on positions. The list must not be empty, or the bounds would stay
    // infinite; AddMesh sees to that by skipping empty surfaces.
    int AddPositions(const std::vector<Vector3>& positions) {
        Vector3 low(Infinity), high(-Infinity);
        for (const Vector3& position : positions) {
            low = glm::min(low, position);
            high = glm::max(high, position);
        }
        const int index = AddAccessor(positions, TINYGLTF_TYPE_VEC3);
        m_gltf.accessors[index].minValues = {low.x, low.y, low.z};
        m_gltf.accessors[index].maxValues = {high.x, high.y, high.z};
        return index;
    }

    // Copies the values as they lie in memory, so T must be tightly packed. Integers are taken for
    // indices and everything else for float vertex data. Both are built from four-byte parts,
    // which keeps each offset aligned as glTF demands.
    template <class T>
    int AddAccessor(const std::vector<T>& values, int type) {
        if (m_gltf.buffers.empty()) m_gltf.buffers.emplace_back();
        std::vector<unsigned char>& data = m_gltf.buffers.front().data;

        tinygltf::BufferView view;
        view.buffer = 0;
        // Must be read before the insertion below, while the size still marks where these values
        // will start.
        view.byteOffset = data.size();
        view.byteLength = values.size() * sizeof(T);
        view.target = std::is_integral_v<T> ? TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER : TINYGLTF_TARGET_ARRAY_BUFFER;
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);

        tinygltf::Accessor accessor;
        accessor.bufferView = Append(m_gltf.bufferViews, std::move(view));
        accessor.componentType =
            std::is_integral_v<T> ? TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT : TINYGLTF_COMPONENT_TYPE_FLOAT;
        accessor.count = values.size();
        accessor.type = type;
        return Append(m_gltf.accessors, std::move(accessor));
    }

    template <class T>
    static int Append(std::vector<T>& list, T item) {
        list.push_back(std::move(item));
        return list.size() - 1;
    }

    tinygltf::Model m_gltf;
};

}  // namespace

std::string WriteGltf(const Model& model) { return Document(model).Bytes(); }

}  // namespace Bake
