/*
 * Checks that a data block finds a value by exact, case-sensitive key, giving the first pair when
 * a key repeats and null when none fits.
 */
#include "game/progress/datablock_definitions.h"
#include "tests/support/world_test.h"

namespace {

using DataBlocks = WorldTest;

TEST_F(DataBlocks, ALookupFindsTheFirstPairOfExactlyThatKey) {
    auto& blocks = Load<DatablockDefinitions>("Data/Blocks", R"(
        asset: DatablockDefinitions
        Data:
          - Name: harbour
            Data: [{Key: crane, Value: first}, {Key: Crane, Value: upper}, {Key: crane, Value: second}]
    )");
    const DatablockDefinitions::DataBlock& block = blocks.Data.at(0);
    ASSERT_NE(block.GetData("crane"), nullptr);
    EXPECT_EQ(block.GetData("crane")->Value, "first");
    EXPECT_EQ(block.GetData("Crane")->Value, "upper");
    EXPECT_EQ(block.GetData("CRANE"), nullptr);
    // The start of a stored key is not a match.
    EXPECT_EQ(block.GetData("cran"), nullptr);
}

}  // namespace
