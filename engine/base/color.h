/*
 * Holds a colour as four floats with arithmetic on them and a set of named constants. The
 * operators treat alpha like the other channels and clamp nothing, so results may leave the 0 to 1
 * range until ToHex clamps them.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A colour as it appears on screen (sRGB), each channel from 0 to 1, alpha not multiplied in.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    // Three-value colours such as Color{1, 0, 0} are therefore opaque.
    float a = 1;

    static const Color White, Black, Grey, Red, Green, Blue, Yellow, Cyan, Magenta, Clear;

    /// Reads "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> FromHex(std::string_view text);
    /// "RRGGBBAA", without the "#".
    std::string ToHex() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Fades alpha too: White * 0.5f has alpha 0.5, which WithAlpha(1) can restore.
    constexpr Color operator*(float scale) const { return {r * scale, g * scale, b * scale, a * scale}; }
    bool operator==(const Color&) const = default;
};

// Defined after the class because a constexpr Color needs the complete type.
inline constexpr Color Color::White{1, 1, 1}, Color::Black{0, 0, 0}, Color::Grey{0.5f, 0.5f, 0.5f}, Color::Red{1, 0, 0},
    Color::Green{0, 1, 0}, Color::Blue{0, 0, 1}, Color::Yellow{1, 1, 0}, Color::Cyan{0, 1, 1}, Color::Magenta{1, 0, 1},
    Color::Clear{0, 0, 0, 0};

Color Lerp(const Color& from, const Color& to, float t);

}  // namespace Engine
