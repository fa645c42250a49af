/*
 * Converts colours to and from hexadecimal text, and blends them with the fraction held within 0
 * to 1.
 */
#include "engine/base/color.h"

#include <charconv>
#include <cstdint>

#include <fmt/core.h>

#include "engine/base/maths.h"

namespace Engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Parsing halts at the first character that is not a hex digit, so "#12G456" stops short of
    // the end and is refused.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // Six digits gain an opaque alpha: FF8000 becomes FF8000FF.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::string Color::ToHex() const {
    // Clamping first keeps each channel to two digits.
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

Color Lerp(const Color& from, const Color& to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

}  // namespace Engine
