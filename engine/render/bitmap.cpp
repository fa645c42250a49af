/*
 * Turns pictures into PNG files and back, and halves them for mipmaps. Memory holds the bottom row
 * first while a PNG holds the top row first, so reading and writing each turn the rows over, and a
 * picture that goes through both keeps its orientation. Pixels are four bytes without padding,
 * which lets whole rows pass as raw bytes.
 */
#include "engine/render/bitmap.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/base/maths.h"

namespace Engine {

Pixel Pixel::From(const Color& color) {
    // Clamping comes first, as a value above 1 would not fit in a byte. Adding 0.5 rounds to the
    // nearest step: 0.5 becomes 127.5 + 0.5 = 128.
    const auto byte = [](float value) { return static_cast<std::uint8_t>(ToInt(Clamp01(value) * 255 + 0.5f)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// Negative sides become 0 before the product is formed, where they would otherwise turn into a
// huge unsigned count.
Bitmap::Bitmap(int width, int height, Pixel fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_pixels(std::size_t(m_width) * m_height, fill) {}

std::optional<Bitmap> Bitmap::FromPng(std::string_view bytes) {
    int width = 0, height = 0;
    // `sizeof(Pixel)` asks for four channels whatever the file holds, so a row has the layout of
    // `Pixel`. The deleter frees the rows on every return.
    const std::unique_ptr<stbi_uc, void (*)(void*)> rows(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                              &height, nullptr, sizeof(Pixel)),
        stbi_image_free);
    if (!rows) return std::nullopt;

    Bitmap bitmap(width, height);
    const std::size_t rowBytes = width * sizeof(Pixel);
    // Of three rows, the file's row 0 lands in row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<void*>(&bitmap.At(0, height - 1 - y)), rows.get() + y * rowBytes, rowBytes);
    return bitmap;
}

std::string Bitmap::ToPng() const {
    std::string bytes;
    // The address of the top row, taken below, needs at least one pixel.
    if (m_pixels.empty()) return bytes;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
    };
    // Writing starts at the top row, last in memory, and steps backwards: 10 pixels across give a
    // stride of -40 bytes.
    const int downOneRow = -m_width * static_cast<int>(sizeof(Pixel));
    stbi_write_png_to_func(append, &bytes, m_width, m_height, sizeof(Pixel), &At(0, m_height - 1), downOneRow);
    return bytes;
}

void Bitmap::MakeOpaque() {
    for (Pixel& pixel : m_pixels) pixel.a = 255;
}

Bitmap Bitmap::Halved() const {
    Bitmap half(std::max(m_width / 2, 1), std::max(m_height / 2, 1));
    // A side of 1 has no second pixel to read. With an odd side the last row or column is left
    // out: 5 across give 2, made from columns 0 to 3.
    const int stepX = m_width > 1 ? 2 : 1, stepY = m_height > 1 ? 2 : 1;
    const int count = stepX * stepY;
    for (int y = 0; y < half.m_height; ++y)
        for (int x = 0; x < half.m_width; ++x) {
            int sum[4] = {};
            for (int dy = 0; dy < stepY; ++dy)
                for (int dx = 0; dx < stepX; ++dx) {
                    const Pixel& from = At(x * stepX + dx, y * stepY + dy);
                    sum[0] += from.r, sum[1] += from.g, sum[2] += from.b, sum[3] += from.a;
                }
            // Half the count is added to round to the nearest: a sum of 10 over 4 pixels gives 12
            // / 4 = 3.
            const auto mean = [&](int total) { return static_cast<std::uint8_t>((total + count / 2) / count); };
            half.At(x, y) = {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
        }
    return half;
}

}  // namespace Engine
