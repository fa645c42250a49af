/*
 * Turns a string into triangles in the object's own units and draws them with the glyph atlas as
 * texture. The setters only mark the mesh as stale by emptying `m_builtGeneration`; it is rebuilt
 * when `Submit` next runs. `WorldBounds` sets the text anew instead, so it does not wait for a
 * draw.
 */
#include "engine/ui/text/text_mesh.h"

#include "engine/assets/resources.h"
#include "engine/reflection/reflect.h"
#include "engine/render/private/draw_list.h"
#include "engine/ui/text/glyph_atlas.h"

namespace Engine {

REFLECT(TextMesh, Renderer) {
    FIELD_AS(m_text, "text");
    FIELD_AS(m_font, "font");
    FIELD_AS(m_size, "size");
    FIELD_AS(m_tint, "color");
    FIELD_AS(m_alignment, "align");
    FIELD_AS(m_outline, "outline");
    FIELD_AS(m_edgeColor, "edge_color");
    PROPERTY_AS(Tint, "color");
}

void TextMesh::SetText(std::string text) {
    m_text = std::move(text);
    m_builtGeneration.reset();
}

void TextMesh::SetTint(const Color& tint) {
    if (std::exchange(m_tint, tint) != tint) m_builtGeneration.reset();
}

void TextMesh::SetFont(Font* font) {
    m_font = font;
    m_builtGeneration.reset();
}

void TextMesh::SetCharacterSize(float size) {
    m_size = size;
    m_builtGeneration.reset();
}

std::vector<Letter> TextMesh::Letters() const { return ParseRichText(m_text, m_font ? *m_font : Font::Default()); }

Bounds TextMesh::WorldBounds() const {
    const Vector2 size = BreakLines(Letters()).Size() * m_size;
    // The same placing that `AddTextQuads` gives in an empty rectangle: a point of (0, 1) puts the
    // centre half a width right of the origin and half a height below it.
    const Vector2 center = size * (0.5f - m_alignment.point);
    return Bounds::FromSize({center, 0}, {size, 0}).Transformed(GetTransform().LocalToWorld());
}

void TextMesh::UpdateMesh() {
    const int generation = GlyphAtlas::For(true).Generation();
    // An empty value equals no generation, so a changed text is rebuilt too. The generation is
    // stored before the glyphs are looked up: should that raise it, the next call builds again.
    if (std::exchange(m_builtGeneration, generation) == generation) return;
    UiMesh mesh;
    // Needs a name, as the lines are spans into it.
    const std::vector<Letter> letters = Letters();
    const TextLook look{m_size, m_tint, m_alignment.point, {m_outline, {}, m_edgeColor}};
    AddTextQuads(mesh, BreakLines(letters), {}, look, {.inWorld = true});
    m_triangles.Set(mesh.vertices, mesh.indices);
}

void TextMesh::Submit(DrawList& list) {
    UpdateMesh();
    const Matrix4& toWorld = GetTransform().LocalToWorld();
    const Bounds bounds = m_triangles.LocalBounds().Transformed(toWorld);
    if (!list.Sees(bounds)) return;
    const Material* material = SharedMaterial() ? SharedMaterial() : Resources::Load<Material>("Materials/Unlit");
    list.Add({&m_triangles, material, &GlyphAtlas::For(true).GetTexture().OnGpu()}, bounds.center, {.model = toWorld});
}

}  // namespace Engine
