/*
 * Loads PNG files as sprites in two stages. Import walks the file's chunks for the size, scale and
 * border and remembers the path; Decode reads the file again when the pixels are first needed, by
 * Pixels or by Check. Until then the size comes from the header. A file that fails at either stage
 * gets a chequered bitmap in place of its picture.
 */
#include "engine/render/sprite.h"

#include "engine/assets/content_check.h"
#include "engine/assets/resources.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/reflection/reflect.h"

namespace Engine {
namespace {

constexpr std::string_view Damaged = "the picture is damaged";

const Importer pictures(".png", &Sprite::Import);

/// What a PNG file says without being decoded.
struct PngOutline {
    glm::ivec2 size;
    std::map<std::string, std::string> texts;
};

// The cast keeps bytes from 0x80 up from being sign-extended over the rest: 00 00 01 2C gives 300.
// An offset past the end makes `substr` throw.
std::uint32_t BigEndianAt(std::string_view bytes, std::size_t offset) {
    std::uint32_t number = 0;
    for (const char byte : bytes.substr(offset, 4)) number = number << 8 | static_cast<std::uint8_t>(byte);
    return number;
}

/// None unless the chunks lead to the closing one.
std::optional<PngOutline> ReadOutline(std::string_view bytes) {
    constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
    constexpr std::size_t framing = 12;  // A chunk's length, type and checksum.
    if (!bytes.starts_with(signature)) return std::nullopt;
    bytes.remove_prefix(signature.size());

    PngOutline outline;
    // Testing the size first keeps the subtraction from wrapping. With 25 bytes left, a chunk may
    // hold up to 13 bytes of data; one that claims more ends the walk without an outline.
    while (bytes.size() >= framing && BigEndianAt(bytes, 0) <= bytes.size() - framing) {
        const std::string_view type = bytes.substr(4, 4), data = bytes.substr(8, BigEndianAt(bytes, 0));
        // A side of 2^31 or more turns negative here, and the test at the closing chunk then
        // refuses it.
        if (type == "IHDR" && data.size() >= 8) outline.size = {BigEndianAt(data, 0), BigEndianAt(data, 4)};
        // A null separates the key from its text. `npos` stands both for another type of chunk and
        // for a missing separator; a repeated key keeps its last text.
        if (const std::size_t end = type == "tEXt" ? data.find('\0') : data.npos; end != data.npos) {
            outline.texts[std::string(data.substr(0, end))] = data.substr(end + 1);
        }
        if (type == "IEND" && outline.size.x > 0 && outline.size.y > 0) return outline;
        bytes.remove_prefix(framing + data.size());
    }
    return std::nullopt;
}

// The four words are left, bottom, right and top in pixels: "12 8 12 8" at a scale of 2 gives 6,
// 4, 6 and 4 canvas units. Any other count gives no border, and an unreadable word counts as 0.
Sprite::Border ParseBorder(std::string_view text, float scale) {
    const std::vector<std::string> words = Split(text, " ", EmptyPieces::Drop);
    if (words.size() != 4) return {};
    const auto edge = [&](int index) { return ParseFloat(words[index]).value_or(0) / scale; };
    return {edge(0), edge(1), edge(2), edge(3)};
}

Bitmap Chequers() {
    Bitmap bitmap(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) bitmap.At(x, y) = Pixel::From((x / 4 + y / 4) % 2 ? Color::Magenta : Color::Black);
    }
    return bitmap;
}

}  // namespace

REFLECT(Sprite, Texture) {}

Sprite::Sprite(Bitmap pixels, const Border& border, float scale)
    : Texture(std::move(pixels)), m_border(border), m_scale(scale) {}

std::unique_ptr<Asset> Sprite::Import(const std::filesystem::path& file, Problems& problems) {
    std::optional<PngOutline> outline = ReadOutline(ReadFile(file).value_or(""));
    if (!outline) {
        problems.Add(SourceLocation(file.string()), Damaged);
        return std::make_unique<Sprite>(Chequers(), Border());
    }
    const float stated = ParseFloat(outline->texts["scale"]).value_or(1);
    // Both Size and the border divide by the scale, so zero, negative numbers and NaN become 1.
    const float scale = stated > 0 ? stated : 1;
    auto sprite = std::make_unique<Sprite>(Bitmap(), ParseBorder(outline->texts["border"], scale), scale);
    sprite->m_fileSize = outline->size;
    sprite->m_undecoded = file;
    return sprite;
}

const Bitmap& Sprite::Pixels() const {
    if (!Decode()) Log::Error("{0}: {1}", Source().ToString(), Damaged);
    return m_pixels;
}

void Sprite::Check(ContentCheck& check) const {
    if (!Decode()) check.Problem(Damaged);
}

// Taking the path out before reading means that the file is tried once. A failure is thus reported
// by the first call alone; later ones return true and leave the chequers in place.
bool Sprite::Decode() const {
    if (m_undecoded.empty()) return true;
    std::optional<Bitmap> decoded = Bitmap::FromPng(ReadFile(std::exchange(m_undecoded, {})).value_or(""));
    m_pixels = decoded ? std::move(*decoded) : Chequers();
    return decoded.has_value();
}

}  // namespace Engine
