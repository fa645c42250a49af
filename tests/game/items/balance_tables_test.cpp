/*
 * Compares the balance tables for enemy ships, player ships and upgrades with known values, then
 * checks what they do with bad ids and bad cells. Each table is a shared instance whose rows can
 * be reached by text id, by index or by the rowIds enumeration, and a row gives its cells by
 * column name, by position or as typed fields. Failed lookups and conversions don't throw: they
 * return null or zero and log an error, which the second test collects.
 */
#include "game/items/balance_tables.h"

#include "tests/support/world_test.h"

namespace {

using testing::HasSubstr;

using BalanceTables = WorldTest;

TEST_F(BalanceTables, HoldTheBalanceModelsRows) {
    // The expected values are text, so they are compared digit for digit as GetStringData returns
    // them, with no rounding tolerance.
    struct Case {
        std::string_view id;
        std::string_view rating, duration, health, dps, damage, playership, playerrating, excesstime, ratio;
    };
    const EnemyShips& enemies = EnemyShips::Instance();
    ASSERT_EQ(enemies.Rows.size(), 56u);
    for (const Case& c :
         {Case{"enemy_1_1", "5789.47", "22", "356.89", "16.22", "19.47", "level_1_a", "10000", "16", "1.7272727"},
          Case{"enemy_1_3", "7040", "22", "393.55", "17.89", "21.47", "level_1_b", "12000", "15.5", "1.7045455"},
          Case{"enemy_2_1", "8400", "21", "420", "20", "24", "level_2_a", "14000", "14", "1.6666666"},
          Case{"enemy_7_8", "35068.49", "16", "749.06", "46.82", "56.18", "level_7_d", "40000", "2.25", "1.140625"}}) {
        const EnemyShipsRow& row = Require(enemies.GetRow(c.id));
        EXPECT_EQ(row.GetStringData("rating"), c.rating) << c.id;
        EXPECT_EQ(row.GetStringData("duration"), c.duration) << c.id;
        // Column names are matched without regard to case. Row ids are not: Enemy_1_1 finds
        // nothing in the next test.
        EXPECT_EQ(row.GetStringData("HEALTH"), c.health) << c.id;
        EXPECT_EQ(row.GetStringData("dps"), c.dps) << c.id;
        EXPECT_EQ(row.GetStringData("damage"), c.damage) << c.id;
        EXPECT_EQ(row._playership, c.playership) << c.id;
        EXPECT_EQ(row.GetStringData("playerrating"), c.playerrating) << c.id;
        EXPECT_EQ(row.GetStringData("excesstime"), c.excesstime) << c.id;
        EXPECT_EQ(row.GetStringData("ratio"), c.ratio) << c.id;
    }
    EXPECT_EQ(enemies.GetRow(0), enemies.GetRow("enemy_1_1"));
    // The index counts from 0, so the last of the 56 rows is 55.
    EXPECT_EQ(enemies.GetRow(EnemyShips::rowIds::enemy_7_8)->_index, 55);
    EXPECT_EQ(enemies.GetRow(0)->_color, "blue");
    EXPECT_EQ(enemies.GetRow(1)->_color, "red");
    EXPECT_EQ(enemies.GetRow(0)->Length(), 18);
    // Position 3 is the ship, after island, name and description. With 18 columns the last
    // position is 17, and reading 18 gives an empty string instead of failing.
    EXPECT_EQ((*enemies.GetRow(0))[3], "swift");
    EXPECT_EQ((*enemies.GetRow(0))[18], "");
    EXPECT_THAT(enemies.GetRow(0)->ToString(),
                testing::StartsWith("{island : 1} {name : } {description : } {ship : swift}"));

    const PlayerShips& players = PlayerShips::Instance();
    ASSERT_EQ(players.Rows.size(), 7u);
    EXPECT_EQ(players.GetRow("level_1")->ToString(),
              "{name : } {description : } {ship : hawk} {color : krakenkult} {sails : default} {rating : 10000} "
              "{duration : 22} {health : 469.04} {dps : 21.32} {ammo : 4} {reloadtime : 6} {damage : 31.98} ");
    EXPECT_EQ(players.GetRow(PlayerShips::rowIds::level_5)->GetStringData("damage"), "38.01");
    EXPECT_EQ(players.GetRow(PlayerShips::rowIds::level_7)->GetStringData("health"), "737.56");
    EXPECT_EQ(Upgrades::Instance().GetRow("upgrade_3")->ToString(),
              "{level : 3} {health : 3000} {reloadtime : 1500} {damage : 1500} {total : 6000} ");
    EXPECT_EQ(Upgrades::Instance().GetGenRow(1)->GetStringData("total"), "2000");
}

TEST_F(BalanceTables, ReportIdsThatAreNoRowAndColumnsThatAreNoNumber) {
    EXPECT_EQ(EnemyShips::Instance().GetRow("Enemy_1_1"), nullptr);
    // One past the last index, 55. Like the unknown id it returns null and leaves one error.
    EXPECT_EQ(EnemyShips::Instance().GetRow(56), nullptr);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Enemy_1_1 is not a member of the rowIds enumeration.",
                                                   HasSubstr("56 not found: ")));
    // A cell that can't be read as a number becomes 0 and is reported, and the columns after it
    // are still read: damage is 500 although reloadtime failed. TakeErrors has already emptied the
    // log, so just these two errors are found below.
    const UpgradesRow row({"one", "1000", "lots", "500", "2000"});
    EXPECT_EQ(row._level, 0);
    EXPECT_EQ(row._reloadtime, 0);
    EXPECT_EQ(row._damage, 500);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Failed To Convert level string: one to int",
                                                   "Failed To Convert reloadtime string: lots to float"));
    EXPECT_EQ(row.GetStringData("nothing"), "");
}

}  // namespace
