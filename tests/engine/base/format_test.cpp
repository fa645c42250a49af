/*
 * Pins down how numbers and the engine's types become text. FormatArgument::Shaped applies one
 * pattern to one value, while Format finds placeholders in a longer text and fills them. Two tests
 * change process-wide state, the global locale and the digit group mark, and put it back before
 * they end.
 */
#include "engine/base/format.h"

#include <locale>

#include <gmock/gmock.h>

#include "engine/base/date_time.h"
#include "engine/base/digit_grouping.h"

namespace Engine {
namespace {

// The gap between 0 and 4 leaves values without a name, which the Enum test uses: Tide(3) prints
// as "3".
enum class Tide { Ebb, Flood = 4 };
REFLECT_ENUM(Tide, Ebb, Flood);

TEST(Format, ShapesNumbers) {
    const struct {
        FormatArgument value;
        // Halves round away from zero on the decimal digits, so 2.675f gives 2.68 although the
        // stored float lies slightly below 2.675. Rounding comes before the choice of sign and
        // section: -0.4 under "0" loses its minus, and 0.2 under "0;(0);none" takes the zero
        // section. An empty third section sends zero to the first one.
        const char *pattern, *text;
    } cases[] = {
        {0.1f, "", "0.1"},
        {1500000.0f, "", "1500000"},
        {-0.0f, "", "0"},
        {NAN, "0.0", "NaN"},
        {-Infinity, "", "-Infinity"},
        {0, "#,0", "0"},
        {-123456, "#,0", "-123,456"},
        {999999.5, "#,0", "1,000,000"},
        {1e10f, "#,0", "10,000,000,000"},
        {INT64_MIN, "#,0", "-9,223,372,036,854,775,808"},
        {UINT64_MAX, "", "18446744073709551615"},
        {std::uint64_t{INT64_MAX}, "#,0", "9,223,372,036,854,775,807"},
        {0.5f, "0", "1"},
        {-2.5f, "0", "-3"},
        {-0.4f, "0", "0"},
        {2.675f, "0.00", "2.68"},
        {9.96f, "0.0", "10.0"},
        {5e-7, "0.000000", "0.000001"},
        {5e-7, "0.0", "0.0"},
        {1.5f, "0.0#", "1.5"},
        {2, "0.##", "2"},
        {0.25f, "#.00", ".25"},
        {7, "00", "07"},
        {0.125f, "0%", "13%"},
        {3, "x0 knots", "x3 knots"},
        {1234.5f, "C0", "$1,235"},
        {-3, "C2", "-$3.00"},
        {-7, "D3", "-007"},
        {1234.56f, "F1", "1234.6"},
        {1234, "N", "1,234.00"},
        {0.5f, "P0", "50%"},
        {10, "X2", "0A"},
        {-1, "x", "ffffffff"},
        {1.25f, "+0.0;-0.0;", "+1.3"},
        {-1.25f, "+0.0;-0.0;", "-1.3"},
        {0, "+0.0;-0.0;", "+0.0"},
        {-0.01f, "+0.0;-0.0;", "+0.0"},
        {-2, "0;(0);none", "(2)"},
        {0.2f, "0;(0);none", "none"},
        {"text", "0.0", "text"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.Shaped(c.pattern), c.text) << c.pattern;
}

TEST(Format, FillsPlaceholdersAndCopiesBrokenOnes) {
    // Width counts characters and not bytes: é takes two bytes, yet {1,-3} adds two spaces after
    // it. A width that is too small cuts nothing off, and a placeholder that cannot be filled is
    // copied as it stands.
    const std::pair<const char*, const char*> cases[] = {
        {"{1} [{0}] {1}", "é [12] é"},
        {"{{{0}}} {{0}}", "{12} {0}"},
        {"{0,6:0.0}|{1,-3}|{0,1}", "  12.0|é  |12"},
        {"{2} {-1} {a} {} {0,x} {0,99999999}", "{2} {-1} {a} {} {0,x} {0,99999999}"},
        {"} { {0} {0", "} { 12 {0"},
    };
    for (const auto& [format, text] : cases) EXPECT_EQ(Format(format, 12, "é"), text);
}

TEST(Format, IgnoresTheLocale) {
    struct Continental : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale takes ownership of the facet, so the bare new needs no delete.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Continental));
    const std::string texts[] = {Format("{0} {1:#,0.0} {2:C0} {3}", 1234.5f, 1234567.25, 1500, 1e6),
                                 FormatArgument(0.25f).Shaped("0.00")};
    // Restored before the comparisons, so that later code and any failure message see the usual
    // locale.
    std::locale::global(before);
    EXPECT_EQ(texts[0], "1234.5 1,234,567.3 $1,500 1000000");
    EXPECT_EQ(texts[1], "0.25");
}

TEST(Format, GroupsThousandsWithTheMarkInForce) {
    const struct {
        FormatArgument value;
        const char *pattern, *comma, *space;
    } cases[] = {
        {999, "#,0", "999", "999"},
        {5428, "#,0", "5,428", "5\u00A0428"},
        {-15000, "#,0", "-15,000", "-15\u00A0000"},
        {1234567.25, "#,0.0", "1,234,567.3", "1\u00A0234\u00A0567.3"},
        {1500, "C0", "$1,500", "$1\u00A0500"},
        {12345, "N0", "12,345", "12\u00A0345"},
        {123.45f, "P0", "12,345%", "12\u00A0345%"},
        {12345, "0", "12345", "12345"},
        {12345, "", "12345", "12345"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.Shaped(c.pattern), c.comma) << c.pattern;
    SetDigitGroupMark("\u00A0");
    for (const auto& c : cases) EXPECT_EQ(c.value.Shaped(c.pattern), c.space) << c.pattern;
    EXPECT_EQ(Format("{0:#,0} {1}", 15000, 15000), "15\u00A0000 15000");
    // The mark outlives the test, so the comma has to come back for other tests that expect it.
    SetDigitGroupMark(",");
    EXPECT_EQ(Format("{0:#,0}", 15000), "15,000");
}

TEST(Format, TakesTheEnginesTypes) {
    EXPECT_EQ(Format("{0} {1} {2} {3} {4}", true, 'c', Tide::Flood, Vector2(1, 0.5f), TimeSpan::FromMinutes(2)),
              "True c Flood (1, 0.5) 00:02:00");
}

TEST(Enum, ConvertsToAndFromNames) {
    EXPECT_EQ(EnumName(Tide(3)), "3");
    EXPECT_EQ(ParseEnum<Tide>("Flood"), Tide::Flood);
    EXPECT_EQ(ParseEnum<Tide>("flood"), std::nullopt);
    EXPECT_EQ(ParseEnum<Tide>("flood", true), Tide::Flood);
    EXPECT_THAT(EnumValues<Tide>(), testing::ElementsAre(Tide::Ebb, Tide::Flood));
}

}  // namespace
}  // namespace Engine
