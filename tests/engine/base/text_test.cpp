/*
 * Checks text handling on UTF-8 strings: case, splitting, strict number parsing, encodings,
 * escapes and digests. Malformed input has a defined result throughout, either no value, a
 * replacement character or the text unchanged.
 */
#include "engine/base/text.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

using testing::ElementsAre;

TEST(Text, CaseCoversFrenchAndGerman) {
    // The signs ÷ and × sit among the accented letters at the same distance as a case pair, so a
    // blanket shift would swap them. ß stays as it is.
    EXPECT_EQ(ToUpper("cœur élevé ÷ größe"), "CŒUR ÉLEVÉ ÷ GRÖßE");
    EXPECT_EQ(ToLower("ŒIL À × Z["), "œil à × z[");
    EXPECT_TRUE(EqualsIgnoreCase("Été", "éTÉ"));
    EXPECT_FALSE(EqualsIgnoreCase("ship", "Ships"));
}

TEST(Text, SplitsJoinsAndReplaces) {
    EXPECT_THAT(Split(",a;;b,", ",;"), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(Split(",a;;b,", ",;", EmptyPieces::Drop), ElementsAre("a", "b"));
    EXPECT_THAT(Split("", ","), ElementsAre(""));
    EXPECT_EQ(Join(Split(",a,b", ","), "--"), "--a--b");
    EXPECT_EQ(Trim(" \ta b\r\n"), "a b");
    EXPECT_EQ(Trim("  "), "");
    // Inserted text is not searched again, otherwise this replacement would never end.
    EXPECT_EQ(ReplaceAll("aXaa", "a", "aa"), "aaXaaaa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(Text, NumbersMustBeWholeAndFit) {
    EXPECT_EQ(ParseInt(" +42 "), 42);
    EXPECT_EQ(ParseInt64("-3000000000"), -3000000000);
    EXPECT_EQ(ParseFloat("-1.5e2"), -150);
    EXPECT_EQ(ParseBool(" FALSE"), false);
    for (const char* bad : {"", "+", "+-1", "1.0", "12a", "1 2", "3000000000"}) EXPECT_FALSE(ParseInt(bad)) << bad;
    for (const char* bad : {"", "1,5", "1e99"}) EXPECT_FALSE(ParseFloat(bad)) << bad;
    EXPECT_FALSE(ParseBool("1"));
}

TEST(Text, ConvertsBetweenEncodings) {
    EXPECT_EQ(DecodeUtf8("aé€\U0001F600"), U"aé€\U0001F600");
    EXPECT_EQ(EncodeUtf8(U"aé€\U0001F600"), "aé€\U0001F600");
    EXPECT_EQ(ToUtf16("é\U0001F600"), u"é\U0001F600");
    for (const std::string bad : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_EQ(DecodeUtf8(bad), U"\uFFFD");
        // A broken sequence yields one replacement character whatever its length, and decoding
        // resumes at the z without swallowing it.
        EXPECT_EQ(DecodeUtf8(bad + "z"), U"\uFFFDz");
    }
}

TEST(Text, EscapesAndDigests) {
    EXPECT_EQ(PercentEscape("a-b/é &"), "a-b%2F%C3%A9%20%26");
    EXPECT_EQ(PercentUnescape("%2f%C3%A9%zz%4"), "/é%zz%4");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex({}), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
}  // namespace Engine
