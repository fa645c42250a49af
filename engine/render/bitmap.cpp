#include "engine/render/bitmap.h"

#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/base/maths.h"

namespace Engine {

Pixel Pixel::From(const Color& color) {
    const auto byte = [](float value) { return static_cast<std::uint8_t>(ToInt(Clamp01(value) * 255 + 0.5f)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Bitmap::Bitmap(int width, int height, Pixel fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_pixels(std::size_t(m_width) * m_height, fill) {}

std::optional<Bitmap> Bitmap::FromPng(std::string_view bytes) {
    int width = 0, height = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> rows(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                              &height, nullptr, sizeof(Pixel)),
        stbi_image_free);
    if (!rows) return std::nullopt;

    Bitmap bitmap(width, height);
    const std::size_t rowBytes = width * sizeof(Pixel);
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<void*>(&bitmap.At(0, height - 1 - y)), rows.get() + y * rowBytes, rowBytes);
    return bitmap;
}

std::string Bitmap::ToPng() const {
    std::string bytes;
    if (m_pixels.empty()) return bytes;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
    };
    const int downOneRow = -m_width * static_cast<int>(sizeof(Pixel));
    stbi_write_png_to_func(append, &bytes, m_width, m_height, sizeof(Pixel), &At(0, m_height - 1), downOneRow);
    return bytes;
}

void Bitmap::MakeOpaque() {
    for (Pixel& pixel : m_pixels) pixel.a = 255;
}

}  // namespace Engine
