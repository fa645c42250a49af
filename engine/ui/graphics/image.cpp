/*
 * Builds the quads or triangles that show a sprite or a texture. An image picks its sprite, fits
 * the rectangle to the sprite's shape if asked, and then either sweeps a fan or cuts a three by
 * three grid, clipped to the filled part. The setters only mark the mesh dirty; the building waits
 * for UpdateMesh.
 */
#include "engine/ui/graphics/image.h"

#include "engine/reflection/reflect.h"

namespace Engine {
namespace {

/// Where the three slices of one axis begin and end, in the rectangle and in the texture.
struct Cuts {
    std::array<float, 4> at;
    std::array<float, 4> uv;
};

// Only the positions take the border scale; the texture cuts stay at the sprite's own borders. A
// sprite 40 long with borders of 10, on a rectangle from 0 to 100 at scale 1, is cut at 0, 10, 90,
// 100 and at 0, 0.25, 0.75, 1 in the texture.
Cuts CutAxis(const Rect& rect, UiAxis axis, const Sprite* sprite, float borderScale) {
    const float from = rect.Min()[axis], to = rect.Max()[axis];
    // The outer slices have no length, so AddSlices skips them and one quad remains.
    if (!sprite) return {{from, from, to, to}, {0, 0, 1, 1}};
    const Sprite::Border& border = sprite->GetBorder();
    const float low = axis == AxisX ? border.left : border.bottom;
    const float high = axis == AxisX ? border.right : border.top;
    const float length = sprite->Size()[axis];
    return {{from, from + low * borderScale, to - high * borderScale, to}, {0, low / length, 1 - high / length, 1}};
}

/// Borders shrink alike on both axes where they would overlap, so that corners stay round.
float FittingBorderScale(const Rect& rect, const Sprite* sprite, float wanted) {
    if (!sprite) return wanted;
    const Sprite::Border& border = sprite->GetBorder();
    const Vector2 borders(border.left + border.right, border.bottom + border.top);
    for (const UiAxis axis : {AxisX, AxisY}) {
        // Borders of 30 and 30 on a rectangle 30 high bring the scale down to 0.5. An axis without
        // borders is passed over, which also avoids a division by zero.
        if (borders[axis] > 0) wanted = std::min(wanted, rect.Size()[axis] / borders[axis]);
    }
    return wanted;
}

void AddSlices(UiMesh& mesh, const Cuts& x, const Cuts& y, const Rect& shown, const Color& color) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect slice = Rect::FromMinMax({x.at[column], y.at[row]}, {x.at[column + 1], y.at[row + 1]});
            const Rect part = slice.Intersection(shown);
            // Past this point the slice has an area too, so uvAt can divide by its size.
            if (part.width <= 0 || part.height <= 0) continue;
            // A clipped slice shows a cut texture, not a squeezed one: a slice cut to its first
            // quarter also ends a quarter of the way through its texture range.
            const auto uvAt = [&](const Vector2& point) {
                return glm::mix(Vector2(x.uv[column], y.uv[row]), Vector2(x.uv[column + 1], y.uv[row + 1]),
                                (point - slice.Min()) / slice.Size());
            };
            mesh.AddQuad(part, Rect::FromMinMax(uvAt(part.Min()), uvAt(part.Max())), color);
        }
    }
}

/// A fan around the middle, with a spoke to each corner that the sweep passes.
void AddSweep(UiMesh& mesh, const Rect& rect, float amount, const Color& color) {
    const auto addVertex = [&](const Vector2& uv) {
        mesh.vertices.push_back({{rect.Min() + rect.Size() * uv, 0}, Axis::Back, color, uv});
    };
    // Turns run clockwise from the top, hence sine for x and cosine for y. Dividing by the larger
    // part pushes the point from the circle out to the edge of the square: an eighth of a turn
    // lands on the corner (1, 1).
    const auto addSpoke = [&](float turn) {
        const Vector2 direction(std::sin(turn * 2 * Pi), std::cos(turn * 2 * Pi));
        addVertex(0.5f + direction * 0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    addVertex({0.5f, 0.5f});
    addSpoke(0);
    // The corners lie at 0.125, 0.375, 0.625 and 0.875 of a turn. An amount of 0.5 passes two of
    // them, which makes four spokes and three triangles.
    for (int corner = 0; corner < 4 && 0.125f + 0.25f * float(corner) < amount; ++corner) {
        addSpoke(0.125f + 0.25f * float(corner));
    }
    addSpoke(amount);
    for (std::uint32_t spoke = 2; spoke < mesh.vertices.size(); ++spoke) {
        // Indices count from 0, so the mesh must be empty on entry; UpdateMesh clears it before
        // each build.
        mesh.indices.insert(mesh.indices.end(), {0, spoke - 1, spoke});
    }
}

// A shape of 2 by 1 in a square of 100 becomes 100 by 50, centred.
Rect Letterboxed(const Rect& rect, const Vector2& shape) {
    const Vector2 size = shape * std::min(rect.width / shape.x, rect.height / shape.y);
    return Rect::FromMinMax(rect.Center() - size * 0.5f, rect.Center() + size * 0.5f);
}

}  // namespace

REFLECT(Image, Graphic) {
    FIELD_AS(m_sprite, "sprite");
    FIELD_AS(m_fillDirection, "fill_direction");
    FIELD_AS(m_fill, "fill");
    FIELD_AS(m_keepAspect, "keep_aspect");
    FIELD_AS(m_borderScale, "border_scale");
    PROPERTY_AS(FillAmount, "fill");
}

void Image::SetSprite(Sprite* sprite) {
    if (std::exchange(m_sprite, sprite) == sprite) return;
    SetMeshDirty();
    // ContentLength reads this sprite. The state sprite has no part in it, so SetStateSprite
    // leaves the layout alone.
    Layout::MarkDirty(GetRect());
}

void Image::SetStateSprite(Sprite* sprite) {
    if (std::exchange(m_stateSprite, sprite) != sprite) SetMeshDirty();
}

void Image::SetFillAmount(float amount) {
    amount = std::isnan(amount) ? 0 : Clamp01(amount);
    if (std::exchange(m_fill, amount) != amount) SetMeshDirty();
}

void Image::SetNativeSize() {
    if (!m_sprite) return;
    RectTransform& rect = GetRect();
    const Vector2 middle = (rect.GetAnchors().min + rect.GetAnchors().max) * 0.5f;
    // Anchors that meet in one point no longer stretch the rectangle with its parent.
    rect.SetAnchors({middle, middle});
    rect.SetSize(m_sprite->Size());
}

void Image::BuildMesh(UiMesh& mesh, const Rect& whole, const Resolution2D&) {
    const Sprite* sprite = Shown();
    const Rect rect = sprite && m_keepAspect ? Letterboxed(whole, sprite->Size()) : whole;
    if (m_fillDirection == FillDirection::Clockwise) return AddSweep(mesh, rect, m_fill, Tint());
    const float scale = FittingBorderScale(rect, sprite, m_borderScale);
    AddSlices(mesh, CutAxis(rect, AxisX, sprite, scale), CutAxis(rect, AxisY, sprite, scale), FilledPart(rect), Tint());
}

Rect Image::FilledPart(const Rect& rect) const {
    // Each direction below uses only one of the two lengths and keeps the opposite edge in place.
    const Vector2 size = rect.Size() * m_fill;
    switch (m_fillDirection) {
        case FillDirection::Right: return {rect.x, rect.y, size.x, rect.height};
        case FillDirection::Left: return {rect.Max().x - size.x, rect.y, size.x, rect.height};
        case FillDirection::Up: return {rect.x, rect.y, rect.width, size.y};
        case FillDirection::Down: return {rect.x, rect.Max().y - size.y, rect.width, size.y};
        default: return rect;
    }
}

REFLECT(RawImage, Graphic) { FIELD_AS(m_texture, "texture"); }

void RawImage::BuildMesh(UiMesh& mesh, const Rect& rect, const Resolution2D&) {
    // IsMeshStale compares this with the present texture. Swapping one texture for another
    // therefore keeps the quad, while gaining or losing one rebuilds it.
    m_builtWithTexture = m_texture != nullptr;
    if (m_builtWithTexture) mesh.AddQuad(rect, {0, 0, 1, 1}, Tint());
}

}  // namespace Engine
