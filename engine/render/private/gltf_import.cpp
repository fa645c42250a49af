/*
 * Reads binary glTF files into a `Model`. `ImportModel` loads the bytes, `ReadRoot` parses them
 * and picks the root node, `ReadPart` walks down the nodes, and `ReadSurface` turns each primitive
 * into a mesh through `Elements`. Errors anywhere below are thrown and caught in `ImportModel`,
 * which reports them and returns an empty model.
 */
#include <cstring>

#include <tiny_gltf.h>

#include "engine/assets/resources.h"
#include "engine/base/files.h"
#include "engine/render/model.h"

// glTF is right-handed, with linear colours and textures from the top left; this turns it into our own conventions.

namespace Engine {
namespace {

constexpr std::string_view MaterialFolder = "Materials/";
constexpr std::string_view DefaultMaterial = "Materials/Painted";

// Negating x mirrors space, so `ReadSurface` must also reverse the triangles and `ReadPart` must
// adjust the rotations.
Vector3 LeftHanded(const Vector3& v) { return {-v.x, v.y, v.z}; }

// The sRGB curve: a straight line near black and a power above it. 0.002 becomes about 0.026, and
// 0.5 about 0.735.
float OnScreen(float linear) {
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
}

// Copies the bytes because they need not be aligned for `T`. A normalized byte of 51 gives 51 /
// 255 = 0.2.
template <class T>
double NumberAt(const unsigned char* bytes, bool normalized) {
    T number;
    std::memcpy(&number, bytes, sizeof number);
    return normalized ? static_cast<double>(number) / std::numeric_limits<T>::max() : number;
}

/// The elements of one accessor. It throws for one that does not lie within its buffer.
class Elements {
public:
    // `at` also throws for an index of -1, which turns into a huge unsigned one. The accessor is
    // held by reference, so `file` must outlive this object.
    Elements(const tinygltf::Model& file, int index) : m_accessor(file.accessors.at(index)) {
        const tinygltf::BufferView& view = file.bufferViews.at(m_accessor.bufferView);
        const std::vector<unsigned char>& data = file.buffers.at(view.buffer).data;
        m_stride = m_accessor.ByteStride(view);
        m_numberSize = tinygltf::GetComponentSizeInBytes(m_accessor.componentType);
        m_numbers = std::min(tinygltf::GetNumComponentsInType(m_accessor.type), 4);
        // Computed in double, so large offsets in the file can't wrap around. The last element
        // needs only its own numbers, not a whole stride: three elements of three floats at stride
        // 16 end at 2 * 16 + 12 = 44.
        const double end =
            double(view.byteOffset) + m_accessor.byteOffset + (Count() - 1.0) * m_stride + m_numbers * m_numberSize;
        if (m_stride <= 0 || Count() == 0 || end > data.size())
            throw std::runtime_error("data lies outside its buffer");
        m_first = data.data() + view.byteOffset + m_accessor.byteOffset;
    }

    std::size_t Count() const { return m_accessor.count; }

    double Number(std::size_t element, int place = 0) const {
        const unsigned char* bytes = m_first + element * m_stride + std::size_t(place) * m_numberSize;
        switch (m_accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return NumberAt<float>(bytes, false);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return NumberAt<std::uint32_t>(bytes, false);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return NumberAt<std::uint16_t>(bytes, m_accessor.normalized);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return NumberAt<std::uint8_t>(bytes, m_accessor.normalized);
        }
        throw std::runtime_error("numbers are of an unknown kind");
    }

    /// What the element lacks is 1.
    Vector4 Vector(std::size_t element) const {
        // So a colour without alpha comes out opaque.
        Vector4 vector(1);
        for (int place = 0; place < m_numbers; ++place) vector[place] = Number(element, place);
        return vector;
    }

private:
    const tinygltf::Accessor& m_accessor;
    const unsigned char* m_first;
    int m_stride;
    int m_numberSize;
    int m_numbers;
};

std::vector<Vertex> ReadVertices(const tinygltf::Model& file, const tinygltf::Primitive& primitive) {
    // The positions set the number of vertices, and a primitive without them throws.
    std::vector<Vertex> vertices(Elements(file, primitive.attributes.at("POSITION")).Count());
    const auto read = [&](const std::string& attribute, void (*store)(Vertex&, const Vector4&)) {
        if (!primitive.attributes.contains(attribute)) return;
        const Elements elements(file, primitive.attributes.at(attribute));
        // An attribute with more elements than there are positions throws at `vertices.at`; with
        // fewer, the remaining vertices keep their defaults.
        for (std::size_t i = 0; i < elements.Count(); ++i) store(vertices.at(i), elements.Vector(i));
    };
    read("POSITION", [](Vertex& vertex, const Vector4& v) { vertex.position = LeftHanded(v); });
    read("NORMAL", [](Vertex& vertex, const Vector4& v) { vertex.normal = LeftHanded(v); });
    read("TEXCOORD_0", [](Vertex& vertex, const Vector4& v) { vertex.uv = {v.x, 1 - v.y}; });
    read("COLOR_0", [](Vertex& vertex, const Vector4& v) {
        vertex.color = {OnScreen(v.x), OnScreen(v.y), OnScreen(v.z), v.w};
    });
    return vertices;
}

Model::Surface ReadSurface(const tinygltf::Model& file, const tinygltf::Primitive& primitive) {
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES || primitive.indices < 0) {
        throw std::runtime_error("a mesh is not made of indexed triangles");
    }
    const Elements elements(file, primitive.indices);
    std::vector<std::uint32_t> indices;
    // One or two indices left over at the end are dropped.
    for (std::size_t first = 0; first + 2 < elements.Count(); first += 3) {
        // Swapping two corners undoes the change of facing that comes from mirroring x: 4, 5, 6
        // becomes 4, 6, 5.
        for (const int corner : {0, 2, 1}) indices.push_back(ToInt(elements.Number(first + corner)));
    }
    // The material's name in the file doubles as a resource path. One outside the folder, or no
    // material at all, gives the default.
    const std::string material = primitive.material < 0 ? "" : file.materials.at(primitive.material).name;
    Model::Surface surface{material.starts_with(MaterialFolder) ? material : std::string(DefaultMaterial),
                           std::make_shared<Mesh>()};
    surface.mesh->Set(ReadVertices(file, primitive), indices);
    return surface;
}

Model::Part ReadPart(const tinygltf::Model& file, int index, std::vector<bool>& seen) {
    const tinygltf::Node& node = file.nodes.at(index);
    // Without this, a node among its own descendants would recurse without end. `seen` has one
    // entry per node, and `at` above has already checked the index.
    if (seen[index]) throw std::runtime_error("a node is used twice");
    seen[index] = true;

    Model::Part part{.name = node.name};
    if (const auto& t = node.translation; t.size() == 3) part.position = LeftHanded({t[0], t[1], t[2]});
    // glTF stores w last, while the constructor takes it first. Mirroring x keeps turns about x
    // and reverses those about y and z.
    if (const auto& r = node.rotation; r.size() == 4) part.rotation = Quaternion(r[3], r[0], -r[1], -r[2]);
    if (const auto& s = node.scale; s.size() == 3) part.scale = {s[0], s[1], s[2]};
    if (node.mesh >= 0) {
        // A mesh that several nodes use is read again for each of them, so every part has meshes
        // of its own.
        for (const auto& primitive : file.meshes.at(node.mesh).primitives)
            part.surfaces.push_back(ReadSurface(file, primitive));
    }
    for (const int child : node.children) part.children.push_back(ReadPart(file, child, seen));
    return part;
}

Model::Part ReadRoot(const std::string& bytes) {
    tinygltf::Model file;
    std::string error, warning;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!tinygltf::TinyGLTF().LoadBinaryFromMemory(&file, &error, &warning, data, bytes.size())) {
        throw std::runtime_error(error.substr(0, error.find('\n')));
    }
    // The default scene is -1 when the file names none; the first one is used then.
    const std::vector<int>& roots = file.scenes.at(std::max(file.defaultScene, 0)).nodes;
    if (roots.size() != 1) throw std::runtime_error("it needs exactly one root node");
    std::vector<bool> seen(file.nodes.size());
    return ReadPart(file, roots.front(), seen);
}

/// A damaged file gives a model that is one empty object.
std::unique_ptr<Asset> ImportModel(const std::filesystem::path& file, Problems& problems) {
    try {
        // A file that can't be read becomes an empty string, which the parser rejects, so it takes
        // the same path as a damaged one.
        return std::make_unique<Model>(ReadRoot(ReadFile(file).value_or("")));
    } catch (const std::exception& error) {
        problems.Add(SourceLocation(file.string()), "the model is damaged: {0}", error.what());
        return std::make_unique<Model>(Model::Part{.name = file.stem()});
    }
}

const Importer models(".glb", &ImportModel);

}  // namespace
}  // namespace Engine
