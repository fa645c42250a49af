#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/maths.h"

namespace Engine {

/// How a letter is to be drawn, in pixels.
struct GlyphStyle {
    float size = 0;     ///< Of the em.
    float outline = 0;  ///< How much thicker it is made on every side.
    float shift = 0;    ///< To the right, by a fraction of a pixel.

    auto operator<=>(const GlyphStyle&) const = default;  // NOLINT(modernize-use-nullptr): it misreads a defaulted <=>
};

/// One letter as coverage from 0 to 255, row after row from the bottom.
struct GlyphImage {
    glm::ivec2 corner;  ///< Its bottom left, from the pen on the baseline.
    glm::ivec2 size;
    std::vector<std::uint8_t> coverage;
};

/// A typeface from a ".ttf" or ".otf" file. Its measures are in ems, and the same at every size.
class Font final : public Asset {
public:
    Font();
    ~Font() override;
    /// A damaged file gives a font whose letters are all blank.
    static std::unique_ptr<Asset> Import(const std::filesystem::path& file, Problems& problems);
    /// "Fonts/Text", or a blank font where there is none.
    static Font& Default();

    /// The font at its own path with "Bold" added, or else itself.
    Font& Bold();
    /// The same with "Italic".
    Font& Italic();
    /// With "BoldItalic", or else `Italic`.
    Font& BoldItalic();
    float CapHeight() const;
    float Advance(char32_t letter) const;
    float Kerning(char32_t left, char32_t right) const;
    GlyphImage Rasterize(char32_t letter, const GlyphStyle& style) const;

private:
    REFLECTED(Font);

    struct Face;
    std::unique_ptr<Face> m_face;
};

}  // namespace Engine
