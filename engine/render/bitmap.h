#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace Engine {

/// A `Color` in four bytes.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    static Pixel From(const Color& color);
    Color ToColor() const { return Color{float(r), float(g), float(b), float(a)} * (1.0f / 255); }
    bool operator==(const Pixel&) const = default;
};

/// A picture in memory. Like screen space and texture coordinates, it starts at the bottom left.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

    /// None when the bytes are not a whole PNG file.
    static std::optional<Bitmap> FromPng(std::string_view bytes);
    std::string ToPng() const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Pixel& At(int x, int y) { return m_pixels[y * m_width + x]; }
    const Pixel& At(int x, int y) const { return m_pixels[y * m_width + x]; }
    /// Row after row.
    std::span<Pixel> Pixels() { return m_pixels; }
    std::span<const Pixel> Pixels() const { return m_pixels; }

    void MakeOpaque();
    /// The next level of a mipmap chain: each side halved and rounded down, but never below 1, and each pixel the mean
    /// of the two by two that it covers (of the one or two where a side is 1).
    Bitmap Halved() const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Pixel> m_pixels;
};

}  // namespace Engine
