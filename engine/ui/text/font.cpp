/*
 * Turns a font file into measures in ems and into coverage images of single letters. Import gives
 * the font a Face only if it opens, so a null m_face is what marks a blank font, and measuring and
 * drawing check for it first. Advances and kernings are read in unscaled font units and kept once
 * asked for. Rasterize sets a pixel size on the same FreeType face, which the unscaled measures do
 * not depend on.
 */
#include "engine/ui/text/font.h"

#include <freetype/freetype.h>
#include <freetype/ftglyph.h>
#include <freetype/ftstroke.h>
#include <stb_truetype.h>

#include "engine/assets/resources.h"
#include "engine/base/files.h"
#include "engine/base/world_local.h"
#include "engine/reflection/reflect.h"

namespace Engine {
namespace {

const Importer trueTypeFonts(".ttf", &Font::Import);
const Importer openTypeFonts(".otf", &Font::Import);

WorldLocal<Ref<Font>> defaultFont;

/// FreeType counts in 64ths of a pixel.
FT_Pos ToFixed(float pixels) { return std::lround(pixels * 64); }

void Thicken(FT_Library library, FT_Glyph& glyph, float pixels) {
    FT_Stroker stroker = nullptr;
    // FreeType returns nonzero on failure; the letter then stays at its normal thickness.
    if (FT_Stroker_New(library, &stroker)) return;
    FT_Stroker_Set(stroker, ToFixed(pixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // False asks for the outer border, so the letter grows and stays filled. True frees the old
    // glyph and puts the new one in its place.
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

GlyphImage ToImage(const FT_BitmapGlyphRec& glyph) {
    const int width = glyph.bitmap.width, height = glyph.bitmap.rows;
    // FreeType gives the top edge above the baseline: a top of 10 and a height of 12 put the
    // bottom at -2, below the baseline.
    GlyphImage image{{glyph.left, glyph.top - height}, {width, height}};
    // FreeType's rows start at the top, so they are copied last to first. A row may be padded up
    // to the pitch, so only `width` bytes of it are taken.
    for (int row = height - 1; row >= 0; --row) {
        const std::uint8_t* start = glyph.bitmap.buffer + std::ptrdiff_t(row) * glyph.bitmap.pitch;
        image.coverage.insert(image.coverage.end(), start, start + width);
    }
    return image;
}

}  // namespace

/// FreeType draws the letters. It cannot read the kerning tables of OpenType fonts, so stb does that.
struct Font::Face {
    // Both libraries read from this buffer without copying it, so it has to stay unchanged for as
    // long as they are in use.
    std::string bytes;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    stbtt_fontinfo tables{};
    float capHeight = 0;
    std::map<char32_t, float> advances;
    std::map<std::pair<char32_t, char32_t>, float> kernings;

    // Closes the face along with the library, and runs before the bytes are destroyed.
    ~Face() { FT_Done_FreeType(library); }

    bool Open() {
        const auto* data = reinterpret_cast<const FT_Byte*>(bytes.data());
        if (FT_Init_FreeType(&library) || FT_New_Memory_Face(library, data, bytes.size(), 0, &face)) return false;
        if (!FT_IS_SCALABLE(face) || FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE)) return false;
        // The top of an unscaled H above the baseline is taken as the height of capitals.
        capHeight = InEms(face->glyph->metrics.horiBearingY);
        return stbtt_InitFont(&tables, data, 0);
    }
    /// The no-break spaces that French needs are missing from many fonts.
    FT_UInt IndexOf(char32_t letter) const {
        const FT_UInt index = FT_Get_Char_Index(face, letter);
        return index == 0 && (letter == U'\u00A0' || letter == U'\u202F') ? FT_Get_Char_Index(face, ' ') : index;
    }
    // In a font with 2048 units to the em, 1024 units are 0.5.
    float InEms(FT_Pos units) const { return static_cast<float>(units) / face->units_per_EM; }
};

REFLECT(Font, Asset) {}

Font::Font() = default;
Font::~Font() = default;

std::unique_ptr<Asset> Font::Import(const std::filesystem::path& file, Problems& problems) {
    auto font = std::make_unique<Font>();
    auto face = std::make_unique<Face>();
    face->bytes = ReadFile(file).value_or("");
    if (face->Open()) {
        font->m_face = std::move(face);
    } else {
        problems.Add(SourceLocation(file.string()), "not a usable font");
    }
    return font;
}

Font& Font::Default() {
    Ref<Font>& font = *defaultFont;
    if (!font) font = Resources::Load<Font>("Fonts/Text");
    // The blank font is kept in the same place, so later calls return it without creating another.
    if (!font) font = &CreateAsset<Font>();
    return *font;
}

Font& Font::Bold() {
    // For "Fonts/Text" this looks for "Fonts/TextBold".
    Font* bold = Resources::Load<Font>(ResourcePath() + "Bold");
    return bold ? *bold : *this;
}

Font& Font::Italic() {
    Font* italic = Resources::Load<Font>(ResourcePath() + "Italic");
    return italic ? *italic : *this;
}

Font& Font::BoldItalic() {
    Font* both = Resources::Load<Font>(ResourcePath() + "BoldItalic");
    return both ? *both : Italic();
}

float Font::CapHeight() const { return m_face ? m_face->capHeight : 0; }

float Font::Advance(char32_t letter) const {
    if (!m_face) return 0;
    // A new entry starts at 0, so a letter that fails to load is remembered with no width and not
    // tried again.
    const auto [entry, isNew] = m_face->advances.try_emplace(letter);
    if (isNew && !FT_Load_Glyph(m_face->face, m_face->IndexOf(letter), FT_LOAD_NO_SCALE)) {
        entry->second = m_face->InEms(m_face->face->glyph->advance.x);
    }
    return entry->second;
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (!m_face) return 0;
    const auto [entry, isNew] = m_face->kernings.try_emplace({left, right});
    // The two libraries can share glyph indices because these are positions in the same file. The
    // order of the pair matters: "AV" and "VA" are separate entries.
    if (isNew) {
        entry->second =
            m_face->InEms(stbtt_GetGlyphKernAdvance(&m_face->tables, m_face->IndexOf(left), m_face->IndexOf(right)));
    }
    return entry->second;
}

GlyphImage Font::Rasterize(char32_t letter, const GlyphStyle& style) const {
    FT_Glyph glyph = nullptr;
    // At 72 dots per inch a point is a pixel, so the size is the em in pixels. Light hinting
    // leaves the horizontal shape alone, which keeps fractional shifts meaningful, and bitmaps are
    // refused because the stroker needs an outline.
    if (!m_face || FT_Set_Char_Size(m_face->face, 0, ToFixed(style.size), 72, 72) ||
        FT_Load_Glyph(m_face->face, m_face->IndexOf(letter), FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) ||
        FT_Get_Glyph(m_face->face->glyph, &glyph)) {
        return {};
    }
    if (style.outline > 0) Thicken(m_face->library, glyph, style.outline);
    // A quarter of a pixel becomes 16 of FreeType's 64ths.
    FT_Vector shift{ToFixed(style.shift), 0};
    GlyphImage image;
    // On success the outline is freed and `glyph` points to the bitmap; on failure it still holds
    // the outline. The one release below fits both cases.
    if (!FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &shift, true)) {
        image = ToImage(*reinterpret_cast<FT_BitmapGlyph>(glyph));
    }
    FT_Done_Glyph(glyph);
    return image;
}

}  // namespace Engine
