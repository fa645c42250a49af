/*
 * Fills the placeholders of a format string and shapes numbers by a pattern. FormatList walks the
 * text and passes what stands between braces to Fill, which parses index, width and pattern and
 * asks the argument to shape itself. A finite number with a pattern goes to ShapeByLetter first
 * and, when that declines, to ShapeBySections. Apart from hexadecimal, both describe the layout as
 * a Picture and take the digits from a Decimal, which rounds in decimal. The digit group mark is
 * shared state, read whenever a grouped number is written.
 */
#include "engine/base/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/core.h>

#include "engine/base/digit_grouping.h"
#include "engine/base/text.h"
#include "engine/base/world_local.h"

namespace Engine {
namespace {

constexpr std::size_t Nowhere = std::string_view::npos;
constexpr int MaxPrecision = 99;
constexpr int MaxWidth = 1000;

WorldLocal<std::string> groupMark{","};

/// A number as the digits of its shortest form, so that rounding sees 2.675 and not the float just below it.
class Decimal {
public:
    // Turns 2.675 into the digits 2675 with m_point 1, and 1.5e-07 into the digits 15 with m_point
    // 1 - 7 = -6. The number must be finite, which Shape makes sure of.
    explicit Decimal(auto number) {
        char buffer[32];
        std::string_view text(buffer, std::to_chars(buffer, std::end(buffer), number).ptr);
        m_negative = text.starts_with('-');
        if (m_negative) text.remove_prefix(1);
        const std::size_t mark = text.find('e');
        m_digits = text.substr(0, mark);
        // Without a point this is the end of the digits, where erase removes nothing; npos would
        // make it throw.
        const std::size_t point = std::min(m_digits.find('.'), m_digits.size());
        m_digits.erase(point, 1);
        m_point = static_cast<int>(point) + (mark == Nowhere ? 0 : *ParseInt(text.substr(mark + 1)));
    }

    bool IsZero() const { return m_digits.find_first_not_of('0') == Nowhere; }
    bool IsNegative() const { return m_negative && !IsZero(); }
    std::string Sign() const { return IsNegative() ? "-" : ""; }

    Decimal Percent() const {
        Decimal scaled = *this;
        scaled.m_point += 2;
        return scaled;
    }

    // Cuts after `kept` digits and looks at the first one dropped. For 9.96 to one decimal, kept
    // is 2, the digits become 099, and the dropped 6 carries them to 100, which reads 10.0 with
    // m_point 2.
    Decimal Rounded(int decimals) const {
        const int kept = m_point + decimals;
        Decimal rounded = *this;
        // The zero in front takes the last carry.
        rounded.m_digits = Digits(-1, std::max(kept, 0));
        ++rounded.m_point;
        // For a number far below the last decimal, kept is negative and Digit gives 0, so it
        // rounds to zero.
        if (Digit(kept) >= '5') {
            auto digit = rounded.m_digits.rbegin();
            while (*digit == '9') *digit++ = '0';
            ++*digit;
        }
        return rounded;
    }

    std::string Whole(int leastDigits, bool grouped) const {
        // Begins left of the first digit where needed, since Digit gives zeros there: 7 with
        // leastDigits 3 begins at -2 and becomes 007.
        std::string whole = Digits(std::min(0, m_point - leastDigits), m_point);
        // Drops leading zeros down to leastDigits characters; with leastDigits 0, the whole part
        // of 0.5 is empty.
        whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - leastDigits));
        if (!grouped) return whole;
        const std::string& mark = DigitGroupMark();
        // Working from the right keeps the positions still to come valid, however long the mark
        // is: 1234567 gets marks at 4 and then at 1.
        for (auto i = std::ssize(whole) - 3; i > 0; i -= 3) whole.insert(static_cast<std::size_t>(i), mark);
        return whole;
    }

    /// With its point, unless it has no digits.
    std::string Fraction(int leastDigits, int mostDigits) const {
        while (mostDigits > leastDigits && Digit(m_point + mostDigits - 1) == '0') --mostDigits;
        return mostDigits == 0 ? "" : '.' + Digits(m_point, m_point + mostDigits);
    }

private:
    char Digit(int index) const { return index >= 0 && index < std::ssize(m_digits) ? m_digits[index] : '0'; }

    std::string Digits(int begin, int end) const {
        std::string digits;
        for (int i = begin; i < end; ++i) digits += Digit(i);
        return digits;
    }

    bool m_negative = false;
    std::string m_digits;
    int m_point = 0;  ///< How many digits come before the point.
};

/// How a number is laid out: its digits, and the text on either side of them.
struct Picture {
    std::string prefix;
    std::string suffix;
    bool hasDigits = true;
    bool grouped = false;
    bool percent = false;
    int leastWhole = 1;
    int leastDecimals = 0;
    int mostDecimals = 0;

    Decimal Round(const Decimal& number) const { return (percent ? number.Percent() : number).Rounded(mostDecimals); }

    std::string Unsigned(const Decimal& number) const {
        if (!hasDigits) return prefix;
        const Decimal shown = Round(number);
        return prefix + shown.Whole(leastWhole, grouped) + shown.Fraction(leastDecimals, mostDecimals) + suffix;
    }

    // The sign comes from the rounded number, so -0.001 at two decimals shows 0.00. It stands
    // before the prefix, as in -$5.00.
    std::string Signed(const Decimal& number) const { return Round(number).Sign() + Unsigned(number); }
};

// Text before the first 0 or # and after the last is kept as it is, a percent sign included. From
// #,##0.0# come grouping, leastWhole 1, leastDecimals 1 and mostDecimals 2.
Picture ReadPicture(std::string_view section) {
    std::size_t begin = section.find_first_of("0#");
    if (begin == Nowhere) return {.prefix = std::string(section), .hasDigits = false};
    if (begin > 0 && section[begin - 1] == '.') --begin;
    const std::size_t end = section.find_last_of("0#") + 1;

    Picture picture{std::string(section.substr(0, begin)), std::string(section.substr(end))};
    picture.percent = ContainsText(section, "%");
    picture.leastWhole = 0;
    bool afterPoint = false;
    for (char c : section.substr(begin, end - begin)) {
        if (c == '.') afterPoint = true;
        if (c == ',') picture.grouped = true;
        if (c != '0' && c != '#') continue;
        if (afterPoint) ++picture.mostDecimals;
        if (afterPoint && c == '0') picture.leastDecimals = picture.mostDecimals;
        // After the first 0, a later # counts as well, so 0# asks for two digits.
        if (!afterPoint && (c == '0' || picture.leastWhole > 0)) ++picture.leastWhole;
    }
    return picture;
}

/// A section that is absent or empty falls back on the first, and a number that rounds to zero counts as zero.
std::string ShapeBySections(const Decimal& number, std::string_view pattern) {
    std::vector<std::string> sections = Split(pattern, ";");
    sections.resize(3);
    const bool ownNegative = number.IsNegative() && !sections[1].empty();
    const Picture picture = ReadPicture(sections[ownNegative ? 1 : 0]);
    // The chosen section's own decimals decide what is zero: -0.04 under 0.0;(0.0);none rounds to
    // zero and shows none.
    if (picture.Round(number).IsZero()) return ReadPicture(sections[sections[2].empty() ? 0 : 2]).Unsigned(Decimal(0));
    // A negative section brings its own mark, such as brackets, so no minus is added to it.
    return ownNegative ? picture.Unsigned(number) : picture.Signed(number);
}

/// None when the pattern is not a known letter with an optional precision.
template <class Number>
std::optional<std::string> ShapeByLetter(Number number, std::string_view pattern) {
    // The pattern is not empty here, as Shape has dealt with that. A picture such as 00 passes
    // this test and is turned down by the switch.
    if (pattern.find_first_not_of("0123456789", 1) != Nowhere) return std::nullopt;
    const std::optional<int> precision = ParseInt(pattern.substr(1));
    if (precision > MaxPrecision) return std::nullopt;
    const int width = std::max(precision.value_or(1), 1);
    const int decimals = precision.value_or(2);
    const auto fixed = [&](Picture picture) {
        picture.leastDecimals = picture.mostDecimals = decimals;
        return picture.Signed(Decimal(number));
    };
    switch (ToUpper(pattern.substr(0, 1)).front()) {
        case 'C': return fixed({.prefix = "$", .grouped = true});
        case 'D': return Picture{.leastWhole = width}.Signed(Decimal(number));
        case 'F': return fixed({});
        case 'N': return fixed({.grouped = true});
        case 'P': return fixed({.suffix = "%", .grouped = true, .percent = true});
        case 'X':
            if constexpr (std::is_integral_v<Number>) {
                // A negative that fits an int shows the bits of one.
                const bool narrow = number < 0 && number >= std::numeric_limits<int>::min();
                // So -1 gives ffffffff, while a number below the range of int keeps all 64 bits.
                const std::uint64_t bits = static_cast<std::uint64_t>(number) & (narrow ? 0xFFFFFFFFull : ~0ull);
                const std::string digits = fmt::format("{:0{}x}", bits, width);
                return pattern.front() == 'X' ? ToUpper(digits) : digits;
            }
    }
    return std::nullopt;
}

std::string Shape(const std::string& text, std::string_view) { return text; }

template <class Number>
std::string Shape(Number number, std::string_view pattern) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    // The comparison also catches negative zero, which would otherwise show as -0.
    if (pattern.empty()) return number == 0 ? "0" : fmt::format("{}", number);
    if (auto shaped = ShapeByLetter(number, pattern)) return *shaped;
    return ShapeBySections(Decimal(number), pattern);
}

/// What the text between a pair of braces stands for; none when it is malformed or has no argument.
std::optional<std::string> Fill(std::string_view placeholder, std::span<const FormatArgument> arguments) {
    const std::size_t colon = placeholder.find(':');
    const std::string_view head = placeholder.substr(0, colon);
    // Only the part before the colon is searched, so the comma in {0:#,0} is not taken for a
    // width.
    const std::size_t comma = head.find(',');
    const std::optional<int> index = ParseInt(head.substr(0, comma));
    const std::optional<int> width = comma == Nowhere ? 0 : ParseInt(head.substr(comma + 1));
    if (!index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;
    if (!width || *width < -MaxWidth || *width > MaxWidth) return std::nullopt;

    const std::string text = arguments[*index].Shaped(colon == Nowhere ? "" : placeholder.substr(colon + 1));
    if (*width == 0) return text;
    // The width is measured on the decoded text, not on its bytes. A positive width pads in front:
    // {0,5} with 42 gives three spaces and then 42.
    const std::string padding(std::max<std::ptrdiff_t>(0, std::abs(*width) - std::ssize(DecodeUtf8(text))), ' ');
    return *width < 0 ? text + padding : padding + text;
}

}  // namespace

void SetDigitGroupMark(std::string mark) { *groupMark = std::move(mark); }

const std::string& DigitGroupMark() { return *groupMark; }

// The parts become text at once, so a pattern applied later does not change them.
FormatArgument::FormatArgument(const Vector2& value) : m_value(Format("({0}, {1})", value.x, value.y)) {}

FormatArgument::FormatArgument(const Vector3& value) : m_value(Format("({0}, {1}, {2})", value.x, value.y, value.z)) {}

std::string FormatArgument::Shaped(std::string_view pattern) const {
    return std::visit([pattern](const auto& value) { return Shape(value, pattern); }, m_value);
}

// Filled text is not scanned again, so braces inside an argument stay as they are. With the single
// argument 5, {9} {0} becomes {9} 5: a failed placeholder gives up one character, and the scan
// goes on right behind it.
std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string text;
    while (!format.empty()) {
        const bool doubled = format.starts_with("{{") || format.starts_with("}}");
        const std::size_t close = format.front() == '{' && !doubled ? format.find('}') : Nowhere;
        if (const auto filled = close == Nowhere ? std::nullopt : Fill(format.substr(1, close - 1), arguments)) {
            text += *filled;
            format.remove_prefix(close + 1);
        } else {
            text += format.front();
            format.remove_prefix(doubled ? 2 : 1);
        }
    }
    return text;
}

}  // namespace Engine
