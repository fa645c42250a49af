#pragma once

#include <string>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/text/typesetting.h"

namespace Engine {

/// Text that stands in the scene, facing along its object's -z, with the tags of `Text`. It breaks only at line ends.
/// Its material, if it is given one, gets the letters as its main texture.
class TextMesh final : public Renderer {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    Color Tint() const { return m_tint; }
    void SetTint(const Color& tint);
    /// None is `Font::Default`.
    void SetFont(Font* font);
    /// Of the em, in the object's units.
    float CharacterSize() const { return m_size; }
    void SetCharacterSize(float size);

    /// Around its lines as they are now, drawn or not.
    Bounds WorldBounds() const override;

private:
    REFLECTED(TextMesh);
    void Submit(DrawList& list) override;

    std::vector<Letter> Letters() const;
    void UpdateMesh();

    std::string m_text;
    Ref<Font> m_font;
    float m_size = 1;
    Color m_tint = Color::White;
    Alignment m_alignment;  ///< The point of the text that lies at the object's origin.
    float m_outline = 0;
    Color m_edgeColor = Color::Black;

    Triangles m_triangles;
    std::optional<int> m_builtGeneration;
};

}  // namespace Engine
