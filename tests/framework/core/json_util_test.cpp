/*
 * Tests the lenient JSON reader and its writer. Text is decoded and encoded again to show what was
 * understood, and bad text must give none and leave an index and a snippet for the error.
 */
#include "framework/core/json_util.h"

#include "tests/support/world_test.h"

namespace {

using namespace Kestrune::JSONutil;
using JsonUtilTest = WorldTest;

TEST_F(JsonUtilTest, ReadsLenientlyAndWritesWhatItRead) {
    // Commas may be missing or doubled, text after the value is ignored, an unknown escape such as
    // \q is dropped, and the later of two equal keys wins.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a":1 "b":[true,,null, -2.5e1], "a":false} rest)", R"({"a":false, "b":[true, null, -25]})"},
        {R"("\"\\\/\b\f\n\r\t\q")", R"("\"\\/\b\f\n\r\t")"},
        {R"("é\u00E9\ud83d\ude00")", R"("\u00e9\u00e9\ud83d\ude00")"},
        {" null", "null"},
        // A key's first character is taken for its opening quote, whatever it is.
        {R"({1a":1, 'b":2})", R"({"a":1, "b":2})"},
        // Bytes beyond UTF-8 read as the writer writes them: these two keys are one, and the later value holds.
        {"{\"\xd6\":1, \"\xe2\":2}", R"({"\ufffd":2})"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(jsonEncode(jsonDecode(text)), written);
        EXPECT_TRUE(lastDecodeSuccessful()) << text;
    }
    EXPECT_EQ(jsonEncode(JsonArray{1, 'x', true}), R"([1, "x", true])");
    EXPECT_EQ(jsonEncode(JsonArray{1, Infinity}), std::nullopt);
}

TEST_F(JsonUtilTest, EveryFailureGivesNoneAndSaysWhere) {
    const std::pair<std::string, int> cases[] = {
        {"  ?", 0}, {R"({"a":})", 5},   {R"({"a" 1})", 4}, {"[1, [2", 6},   {"[-]", 1},
        {"1e", 0},  {R"("\u12G4")", 3}, {R"("\u12)", 3},   {R"("open)", 5}, {std::string(100000, '['), 129},
    };
    for (const auto& [text, index] : cases) {
        EXPECT_TRUE(jsonDecode(text).IsNone());
        EXPECT_EQ(getLastErrorIndex(), index) << text.substr(0, 20);
    }

    jsonDecode("[1,2,3,4,5,?,7,8,9,10,11,12,13,14]");
    // The fault is at 11; the snippet runs from 5 characters before it to 15 after.
    EXPECT_EQ(getLastErrorSnippet(), ",4,5,?,7,8,9,10,11,12");
    jsonDecode(std::nullopt);
    // Decoding no text keeps the old index but empties the snippet.
    EXPECT_EQ(getLastErrorIndex(), 11);
    EXPECT_EQ(getLastErrorSnippet(), "");
}

}  // namespace
