/*
 * Checks how saved records are turned into text and back. Save packs a reflected struct into a
 * container holding a checksum and scrambled data; Load reverses that, passes older plain JSON
 * through, and treats a record it cannot accept as absent. The first tests work on strings alone,
 * while the fixture near the end goes through a dataset and also counts the logged warnings.
 */
#include "game/progress/data_utils.h"

#include "engine/reflection/reflect.h"
#include "tests/services/cloud_test.h"

namespace {

struct Sample {
    int Gems = 0;
    std::string Name;

    REFLECTED_RECORD(Sample);
};

}  // namespace

REFLECT(Sample) {
    FIELD(Gems);
    FIELD(Name);
}

namespace {

using Services::Dataset;

/// Counts the warnings that the codec logs.
class Warnings {
public:
    int Count() const { return m_count; }

private:
    int m_count = 0;
    // Declared after m_count, so the counter is initialised before the listener can add to it. The
    // comparison adds 1 for a warning and 0 for other levels.
    Log::Listener m_listener{[this](Log::Level level, std::string_view) { m_count += level == Log::Level::Warning; }};
};

TEST(DataUtils, APinnedRecordDecodesAndIsWrittenTheSameForGood) {
    // Saves on every device depend on the tables and the key: this text must never change.
    constexpr std::string_view pinned =
        R"({"checksum":"4ccf003014402d56946e19db72b5be3d","data":"x^t3E*^K1:q^g0E3^K^M+3..O^4"})";
    // A round trip would still pass if both tables changed together, so saving and loading are
    // each compared with fixed text.
    EXPECT_EQ(DataUtils::Save(Sample{25, "Skerry"}), pinned);
    EXPECT_EQ(DataUtils::Load("game_data", pinned), R"({"Gems":25,"Name":"Skerry"})");
    EXPECT_EQ(DataUtils::ChecksumKey(), "$/Zcyx\"k,");
}

TEST(DataUtils, EveryPrintableCharacterRoundTripsAndTheTablesAreInverse) {
    std::string printable;
    for (char c = 32; c < 127; ++c) printable += c;
    const std::string scrambled = DataUtils::Win(printable);
    EXPECT_EQ(std::ranges::count(scrambled, '%'), 1);  // a permutation: each character once
    EXPECT_EQ(DataUtils::Lose(scrambled), printable);

    const Sample sample{-7, R"(quote " backslash \ slash / {braces} [and] 'ticks')"};
    const std::string text = DataUtils::Save(sample);
    EXPECT_EQ(DataUtils::Save(sample), text);
    EXPECT_EQ(DataUtils::Load("any", text), DataUtils::Load("other", text));
    const std::optional<Sample> back = DataUtils::Load<Sample>("sample", text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Gems, -7);
    EXPECT_EQ(back->Name, sample.Name);
}

TEST(DataUtils, ControlCharactersSurviveAsEscapesAndOthersBeyondAsciiBecomeQuestionMarks) {
    // A character becomes one question mark, not one per byte: the anchor takes three bytes in
    // UTF-8. The spaces after \x07 and \x7f also end those hex escapes; without the first, the d
    // of "del" would be read as another digit.
    const std::optional<Sample> back =
        DataUtils::Load<Sample>("sample", DataUtils::Save(Sample{1, "tab\there\nbell\x07 del\x7f é ⚓ 🏴"}));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Name, "tab\there\nbell\x07 del\x7f ? ? ?");
    // A raw control character given to the scramble is escaped, so it never indexes outside the tables.
    EXPECT_EQ(DataUtils::Lose(DataUtils::Win("a\tb\x7f")), "a\\u0009b\\u007f");
}

TEST(DataUtils, PlainJsonOfTheOlderFormIsReadAsItStands) {
    // A "checksum" that is not text makes no container either.
    for (const std::string_view plain :
         {R"({"Gems":3,"Name":"old"})", R"({"checksum":"","Gems":3,"Name":"old"})",
          R"({"checksum":null,"Gems":3,"Name":"old"})", R"({"checksum":5,"data":"x","Gems":3,"Name":"old"})",
          R"({"checksum":["4ccf003014402d56946e19db72b5be3d"],"Gems":3,"Name":"old"})",
          R"({"checksum":{},"Gems":3,"Name":"old"})"}) {
        // The text comes back unchanged, and a stray checksum or data member does not stop Sample
        // from being read.
        EXPECT_EQ(DataUtils::Load("game_data", plain), plain);
        const std::optional<Sample> read = DataUtils::Load<Sample>("game_data", plain);
        ASSERT_TRUE(read) << plain;
        EXPECT_EQ(read->Gems, 3);
    }
}

class DataUtilsOnADataset : public CloudTest {};

TEST_F(DataUtilsOnADataset, BadRecordsAreLoggedAndReadAsAbsentLeavingTheTargetUntouched) {
    const std::string good = DataUtils::Save(Sample{25, "Skerry"});
    std::string flipped = good;
    // The text "data":" is 8 characters long, so 9 past its start is the second character of the
    // data. Flipping the lowest bit turns ^ into _, which is still printable and valid JSON, so
    // the checksum has to catch it.
    flipped[flipped.find("\"data\":\"") + 9] ^= 1;
    std::string upper = good;
    upper[upper.find("4ccf") + 1] = 'C';
    // A record whose checksum is right but whose data holds a byte that no save writes.
    const std::string tab = "a\tb";
    // The \t here is a JSON escape that decodes to the same tab byte the checksum was made from,
    // so the checksum passes and the tables have to refuse it.
    const std::string raw = R"({"checksum":")" + DataUtils::Checksum(tab) + R"(","data":"a\tb"})";

    struct Case {
        std::string_view what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"not JSON", "this is no record"},
        {"a list", "[1, 2]"},
        {"members of the wrong type", R"({"Gems":"many","Name":4})"},
        {"a container whose data is not text", R"({"checksum":"4ccf003014402d56946e19db72b5be3d","data":5})"},
        {"a container without data", R"({"checksum":"4ccf003014402d56946e19db72b5be3d"})"},
        {"one character of data changed", flipped},
        {"one digit of the checksum in upper case", upper},
        {"a byte outside the tables", raw},
    };
    Launch();
    Dataset& game = *this->game;
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.what);
        game.Put("game_data", bad.text);
        // Created after Put, so the count of 2 comes from the two loads below.
        const Warnings warnings;
        Sample target{9, "kept"};
        EXPECT_FALSE(DataUtils::Load<Sample>(game, "game_data"));
        EXPECT_FALSE(DataUtils::LoadOverwrite(game, "game_data", target));
        EXPECT_EQ(target.Gems, 9);
        EXPECT_EQ(target.Name, "kept");
        EXPECT_EQ(warnings.Count(), 2);
    }

    // Missing and empty records are simply absent.
    const Warnings warnings;
    game.Put("game_data", "");
    EXPECT_FALSE(DataUtils::Load<Sample>(game, "game_data"));
    EXPECT_FALSE(DataUtils::Load<Sample>(game, "never_written"));
    EXPECT_EQ(warnings.Count(), 0);
}

TEST_F(DataUtilsOnADataset, OverwritingKeepsTheMembersThatTheRecordLacks) {
    Launch();
    Dataset& game = *this->game;
    DataUtils::Save(game, "partial", Sample{4, "new"});
    // A plain record without Name: Gems goes from 1 to 11 and Name must stay.
    game.Put("older", R"({"Gems":11})");
    Sample target{1, "mine"};
    EXPECT_TRUE(DataUtils::LoadOverwrite(game, "older", target));
    EXPECT_EQ(target.Gems, 11);
    EXPECT_EQ(target.Name, "mine");
    EXPECT_TRUE(DataUtils::LoadOverwrite(game, "partial", target));
    EXPECT_EQ(target.Name, "new");
}

}  // namespace
