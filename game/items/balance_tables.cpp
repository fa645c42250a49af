/*
 * Works out the rows of the three balance tables from formulas and answers them as text by column.
 * A table's constructor computes in double, writes the numbers as strings in column order and
 * hands them to the row's constructor, which parses them into typed fields, so a field holds the
 * value as rounded in the text. A lookup by name finds the position in ColumnNames and goes on
 * through the index switch. For a row type, the constructor's positions, the names, the switch and
 * Length must therefore agree.
 */
#include "game/items/balance_tables.h"

#include <cmath>

namespace {

/// A number as the balance sheet stores it: to two decimals.
std::string Cents(double value) { return Format("{0}", static_cast<float>(std::round(value * 100) / 100)); }
std::string Text(float value) { return Format("{0}", value); }
std::string Text(int value) { return Format("{0}", value); }

}  // namespace

std::string BalanceRow::GetStringData(std::string_view colID) const {
    // The name asked for is lowered but the column names are not, so an entry in ColumnNames has
    // to be lower case to be found.
    const int column = IndexOf(ColumnNames(), std::string_view(ToLower(colID)));
    return column >= 0 ? GetStringDataByIndex(column) : std::string();
}

std::string BalanceRow::ToString() const {
    std::string text;
    // Doubled braces print as one, and the trailing space also follows the last pair.
    for (int i = 0; i < Length(); ++i) text += Format("{{{0} : {1}}} ", ColumnNames()[i], GetStringDataByIndex(i));
    return text;
}

float BalanceRow::ParseFloatColumn(std::string_view column, const std::string& text) {
    // The optional tells a real 0 from text that is no number, so a cell of "0" logs nothing.
    if (const std::optional<float> value = ParseFloat(text)) return *value;
    Log::Error("Failed To Convert {0} string: {1} to float", column, text);
    return 0;
}

int BalanceRow::ParseIntColumn(std::string_view column, const std::string& text) {
    if (const std::optional<int> value = ParseInt(text)) return *value;
    Log::Error("Failed To Convert {0} string: {1} to int", column, text);
    return 0;
}

// at() throws std::out_of_range for a list of fewer than 18 texts; texts past the last column are
// ignored.
EnemyShipsRow::EnemyShipsRow(const std::vector<std::string>& t)
    : _island(t.at(0)),
      _name(t.at(1)),
      _description(t.at(2)),
      _ship(t.at(3)),
      _color(t.at(4)),
      _sails(t.at(5)),
      _rating(ParseFloatColumn("rating", t.at(6))),
      _duration(ParseFloatColumn("duration", t.at(7))),
      _health(ParseFloatColumn("health", t.at(8))),
      _dps(ParseFloatColumn("dps", t.at(9))),
      _ammo(ParseIntColumn("ammo", t.at(10))),
      _reloadtime(ParseFloatColumn("reloadtime", t.at(11))),
      _damage(ParseFloatColumn("damage", t.at(12))),
      _playership(t.at(13)),
      _playerrating(ParseFloatColumn("playerrating", t.at(14))),
      _excesstime(ParseFloatColumn("excesstime", t.at(15))),
      _ratio(ParseFloatColumn("ratio", t.at(16))),
      _index(ParseIntColumn("index", t.at(17))) {}

const std::vector<std::string_view>& EnemyShipsRow::ColumnNames() const {
    // Made once and then shared; the views point at string literals, which live as long as the
    // program.
    static const std::vector<std::string_view> names{
        "island", "name", "description", "ship",   "color",      "sails",        "rating",     "duration", "health",
        "dps",    "ammo", "reloadtime",  "damage", "playership", "playerrating", "excesstime", "ratio",    "index"};
    return names;
}

std::string EnemyShipsRow::GetStringDataByIndex(int column) const {
    switch (column) {
        case 0: return _island;
        case 1: return _name;
        case 2: return _description;
        case 3: return _ship;
        case 4: return _color;
        case 5: return _sails;
        case 6: return Text(_rating);
        case 7: return Text(_duration);
        case 8: return Text(_health);
        case 9: return Text(_dps);
        case 10: return Text(_ammo);
        case 11: return Text(_reloadtime);
        case 12: return Text(_damage);
        case 13: return _playership;
        case 14: return Text(_playerrating);
        case 15: return Text(_excesstime);
        case 16: return Text(_ratio);
        case 17: return Text(_index);
        default: return {};
    }
}

// The same columns as an enemy row up to damage but without the leading island, so each sits one
// position lower: rating is 5 here and 6 there.
PlayerShipsRow::PlayerShipsRow(const std::vector<std::string>& t)
    : _name(t.at(0)),
      _description(t.at(1)),
      _ship(t.at(2)),
      _color(t.at(3)),
      _sails(t.at(4)),
      _rating(ParseFloatColumn("rating", t.at(5))),
      _duration(ParseFloatColumn("duration", t.at(6))),
      _health(ParseFloatColumn("health", t.at(7))),
      _dps(ParseFloatColumn("dps", t.at(8))),
      _ammo(ParseIntColumn("ammo", t.at(9))),
      _reloadtime(ParseFloatColumn("reloadtime", t.at(10))),
      _damage(ParseFloatColumn("damage", t.at(11))) {}

const std::vector<std::string_view>& PlayerShipsRow::ColumnNames() const {
    static const std::vector<std::string_view> names{"name",  "description", "ship",       "color",
                                                     "sails", "rating",      "duration",   "health",
                                                     "dps",   "ammo",        "reloadtime", "damage"};
    return names;
}

std::string PlayerShipsRow::GetStringDataByIndex(int column) const {
    switch (column) {
        case 0: return _name;
        case 1: return _description;
        case 2: return _ship;
        case 3: return _color;
        case 4: return _sails;
        case 5: return Text(_rating);
        case 6: return Text(_duration);
        case 7: return Text(_health);
        case 8: return Text(_dps);
        case 9: return Text(_ammo);
        case 10: return Text(_reloadtime);
        case 11: return Text(_damage);
        default: return {};
    }
}

UpgradesRow::UpgradesRow(const std::vector<std::string>& t)
    : _level(ParseIntColumn("level", t.at(0))),
      _health(ParseFloatColumn("health", t.at(1))),
      _reloadtime(ParseFloatColumn("reloadtime", t.at(2))),
      _damage(ParseFloatColumn("damage", t.at(3))),
      _total(ParseFloatColumn("total", t.at(4))) {}

const std::vector<std::string_view>& UpgradesRow::ColumnNames() const {
    static const std::vector<std::string_view> names{"level", "health", "reloadtime", "damage", "total"};
    return names;
}

std::string UpgradesRow::GetStringDataByIndex(int column) const {
    switch (column) {
        case 0: return Text(_level);
        case 1: return Text(_health);
        case 2: return Text(_reloadtime);
        case 3: return Text(_damage);
        case 4: return Text(_total);
        default: return {};
    }
}

// The sheets' rows follow the balance model, so they are worked out here as the sheet works them out.

EnemyShips::EnemyShips() {
    for (int island = 1; island <= 7; ++island) {
        for (int slot = 1; slot <= 8; ++slot) {
            // Read before the row is added, so it is the new row's own position: island 2, slot 3
            // gets 10. The rowIds values are cast to positions, so the loops must keep the order
            // of that enum.
            const int index = CountOf(Rows);
            // Slots 1 and 2 give 1, slots 7 and 8 give 4; the pair sets the rating step and the
            // letter a to d of the player ship's id.
            const int pair = (slot + 1) / 2;
            const double duration = 23 - island;
            // Falls by a quarter with each row, from 16 at index 0 to 2.25 at index 55, so the
            // ratio stays above 1 and the enemy is rated below the player ship.
            const double excess = 16 - 0.25 * index;
            const double ratio = (duration + excess) / duration;
            const double playerRating = 10000 + 4000 * (island - 1) + 2000 * (pair - 1);
            // For the first row: duration 22 and excess 16 give a ratio of 38 / 22, so a player
            // rating of 10000 becomes 5789.47, with 16.22 dps and 356.89 health. Health equals dps
            // times duration.
            const double rating = playerRating / ratio;
            const double dps = std::sqrt(rating / duration);
            rowNames.push_back(Format("enemy_{0}_{1}", island, slot));
            // The damage is dps spread over the ammo of one reload: 16.22 * 6 / 5 gives 19.47. The
            // 6 and 5 in that term repeat the reloadtime and ammo texts and must change with them.
            // The ratio is the one computed value written without rounding to two decimals.
            Rows.emplace_back(std::vector<std::string>{
                Text(island), "", "", "swift", index == 0 ? "blue" : "red", "default", Cents(rating), Cents(duration),
                Cents(std::sqrt(rating * duration)), Cents(dps), "5", "6.00", Cents(dps * 6 / 5),
                Format("level_{0}_{1}", island, std::string(1, static_cast<char>('a' + pair - 1))), Cents(playerRating),
                Cents(excess), Format("{0}", ratio), Text(index)});
        }
    }
}

PlayerShips::PlayerShips() {
    // Both arrays are read at k - 1, so they need an entry for each of the 7 islands.
    const char* const colors[] = {"krakenkult", "red_a", "red_a", "yellow", "red_a", "yellow", "yellow"};
    const int ammo[] = {4, 4, 5, 5, 6, 6, 6};
    for (int k = 1; k <= 7; ++k) {
        // Rating and duration match what EnemyShips uses for the first pair of the same island.
        // Island 1 has 10000 over 22: 21.32 dps, 469.04 health and, with 4 ammo, 31.98 damage.
        const double rating = 10000 + 4000 * (k - 1);
        const double duration = 23 - k;
        const double dps = std::sqrt(rating / duration);
        rowNames.push_back(Format("level_{0}", k));
        Rows.emplace_back(std::vector<std::string>{"", "", k == 1 ? "hawk" : "swift", colors[k - 1], "default",
                                                   Cents(rating), Cents(duration), Cents(std::sqrt(rating * duration)),
                                                   Cents(dps), Text(ammo[k - 1]), "6.0", Cents(dps * 6 / ammo[k - 1])});
    }
}

Upgrades::Upgrades() {
    // Starts at 0 so that a level is also its row position. The total is the sum of the three
    // stats: level 2 has 2000 + 1000 + 1000 = 4000.
    for (int level = 0; level <= 3; ++level) {
        rowNames.push_back(Format("upgrade_{0}", level));
        Rows.emplace_back(std::vector<std::string>{Text(level), Text(1000 * level), Text(500 * level),
                                                   Text(500 * level), Text(2000 * level)});
    }
}

const EnemyShips& NestedEnemyShips::instance() {
    // A local static is built on the first call, once even if several threads arrive together, and
    // the table is constant from then on.
    static const EnemyShips table;
    return table;
}
const PlayerShips& NestedPlayerShips::instance() {
    static const PlayerShips table;
    return table;
}
const Upgrades& NestedUpgrades::instance() {
    static const Upgrades table;
    return table;
}

const EnemyShips& EnemyShips::Instance() { return NestedEnemyShips::instance(); }
const PlayerShips& PlayerShips::Instance() { return NestedPlayerShips::instance(); }
const Upgrades& Upgrades::Instance() { return NestedUpgrades::instance(); }
