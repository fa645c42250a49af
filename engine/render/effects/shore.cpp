/*
 * Finds the line where the meshes on and below an object cross its y = 0, stores the distance from
 * that line in a texture, and covers the part near it with quads. Survey does this once, through
 * Waterline, Stamp and CoverReached in that order, and keeps the results in m_distances and
 * m_tiles. WorldBounds calls Survey when there is no texture yet. Submit asks for the bounds
 * before it reads either member, so both are filled by then. All of it is in the object's own
 * space, which the model matrix takes to the world.
 */
#include "engine/render/effects/shore.h"

#include "engine/reflection/reflect.h"
#include "engine/render/effects/water.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/private/draw_list.h"
#include "engine/render/private/shapes.h"
#include "engine/scene/game_object.h"

namespace Engine {
namespace {

// The field's sides are whole multiples of this, so IsReached can read a full tile without
// checking the edges.
constexpr int TileTexels = 8;
constexpr int MostTexels = 384;
constexpr int TexelsPerWidth = 20;

using Segment = std::array<Vector2, 2>;

void AddCrossings(const Triangles& mesh, const Matrix4& matrix, std::vector<Segment>& line) {
    std::vector<Vector3> points;
    for (const Vertex& vertex : mesh.Vertices()) points.push_back(MultiplyPoint(matrix, vertex.position));
    const auto& indices = mesh.Indices();
    for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
        Segment segment;
        int found = 0;
        for (int edge = 0; edge < 3; ++edge) {
            const Vector3 &a = points[indices[first + edge]], &b = points[indices[first + (edge + 1) % 3]];
            // A height of exactly 0 counts as below, so a triangle has either no crossing edge or
            // two. Past this test the heights differ, so the division below is never by zero:
            // heights 3 and -1 cross at 3 / 4 of the way.
            if ((a.y > 0) == (b.y > 0)) continue;
            const Vector3 crossing = Lerp(a, b, a.y / (a.y - b.y));
            segment[found++] = {crossing.x, crossing.z};
        }
        if (found == 2) line.push_back(segment);
    }
}

std::vector<Segment> Waterline(const Transform& root) {
    std::vector<Segment> line;
    for (const MeshRenderer* part : root.GetComponentsInChildren<MeshRenderer>(Inactive::SkipBelow)) {
        if (!part->Enabled() || !part->SharedMesh()) continue;
        // Goes from the part's space through the world into the root's, which keeps the line valid
        // when the root moves later.
        AddCrossings(*part->SharedMesh(), root.WorldToLocal() * part->GetTransform().LocalToWorld(), line);
    }
    return line;
}

/// Lowers the distances around a segment. It and `reach` are in texels.
void Stamp(Bitmap& field, const Segment& segment, float reach) {
    const Vector2 along = segment[1] - segment[0];
    // Keeps the division below from being by zero when both ends of a segment coincide.
    const float squaredLength = std::max(SquaredLength(along), MinLength);
    const glm::ivec2 min = glm::max(glm::ivec2(glm::min(segment[0], segment[1]) - reach), 0);
    const glm::ivec2 max = glm::min(glm::ivec2(glm::max(segment[0], segment[1]) + reach + 1.0f),
                                    glm::ivec2(field.Width(), field.Height()));
    for (int y = min.y; y < max.y; ++y) {
        for (int x = min.x; x < max.x; ++x) {
            const float dx = x + 0.5f - segment[0].x, dy = y + 0.5f - segment[0].y;
            // The clamp makes texels beyond an end measure their distance to that end and not to
            // the endless line.
            const float t = Clamp01((dx * along.x + dy * along.y) / squaredLength);
            // The root spends more of the 256 steps close to the line: a quarter of the reach
            // gives 127, not 63. At the full reach and beyond the value is 255 or more, so the
            // test below leaves a white texel alone and the cast cannot overflow.
            const float value = 255 * std::sqrt(std::hypot(dx - along.x * t, dy - along.y * t) / reach);
            std::uint8_t& nearest = field.At(x, y).r;
            if (value < nearest) nearest = static_cast<std::uint8_t>(value);
        }
    }
}

bool IsReached(const Bitmap& field, int left, int bottom) {
    for (int y = bottom; y < bottom + TileTexels; ++y) {
        for (int x = left; x < left + TileTexels; ++x) {
            // A value of 250 stands at (250 / 255)², about 0.96 of the width, so tiles that only
            // touch the outermost rim are left out.
            if (field.At(x, y).r < 250) return true;
        }
    }
    return false;
}

/// One quad for each tile. Its second coordinate is the width, for the shader.
TriangleSoup CoverReached(const Bitmap& field, const Vector2& origin, float texel, float width) {
    // Takes texel edges, while Stamp measures at texel centres, half a texel further in; the
    // picture therefore lies exactly over the line.
    const auto corner = [&](int x, int y) {
        const Vector2 at = origin + Vector2(x, y) * texel;
        return Vertex{.position = {at.x, 0, at.y},
                      .uv = Vector2(x, y) / Vector2(field.Width(), field.Height()),
                      .uv1 = {width, 0}};
    };
    TriangleSoup soup;
    for (int y = 0; y < field.Height(); y += TileTexels) {
        for (int x = 0; x < field.Width(); x += TileTexels) {
            if (!IsReached(field, x, y)) continue;
            soup.AddQuad(corner(x, y), corner(x, y + TileTexels), corner(x + TileTexels, y + TileTexels),
                         corner(x + TileTexels, y));
        }
    }
    return soup;
}

}  // namespace

REFLECT(Shore, Renderer) { FIELD_AS(m_width, "width"); }

Bounds Shore::WorldBounds() const {
    if (!m_distances) Survey();
    return m_tiles.LocalBounds().Transformed(GetTransform().LocalToWorld());
}

void Shore::Submit(DrawList& list) {
    if (!Water::Current() || !Water::Current()->BlendsEdges) return;
    const Bounds bounds = WorldBounds();
    if (!list.Sees(bounds)) return;
    list.Add({.geometry = &m_tiles, .material = SharedMaterial(), .mainTexture = &m_distances->OnGpu(), .order = -1},
             bounds.center, {.model = GetTransform().LocalToWorld()});
}

void Shore::Survey() const {
    // Set before the early return, so that an empty result also counts as surveyed and is not
    // sought again.
    m_distances = std::make_unique<Texture>(Bitmap(), Mipmaps::No);
    const std::vector<Segment> line = Waterline(GetTransform());
    if (line.empty() || m_width <= 0) return;

    Vector2 min(Infinity), max(-Infinity);
    for (const Segment& segment : line) {
        min = glm::min(min, glm::min(segment[0], segment[1]) - m_width);
        max = glm::max(max, glm::max(segment[0], segment[1]) + m_width);
    }
    // A width of 24 gives texels of 1.2 units. Once the longer side passes 460.8 units the texels
    // grow instead, so 960 units get texels of 2.5.
    const float texel = std::max(m_width / TexelsPerWidth, std::max(max.x - min.x, max.y - min.y) / MostTexels);
    // Rounds up to whole tiles: 100 units at 1.2 a texel are 83.3 texels, which become 11 tiles or
    // 88 texels.
    const glm::ivec2 size = glm::ivec2(glm::ceil((max - min) / (texel * TileTexels))) * TileTexels;

    Bitmap& field = m_distances->EditPixels() = Bitmap(size.x, size.y, Pixel::From(Color::White));
    for (const Segment& segment : line)
        Stamp(field, {(segment[0] - min) / texel, (segment[1] - min) / texel}, m_width / texel);
    CoverReached(field, min, texel, m_width).CopyTo(m_tiles);
}

}  // namespace Engine
