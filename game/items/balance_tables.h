#pragma once

// The balance model's tables: the enemy ship of every map slot, the reference player ship of every island, and the
// upgrade steps. Nothing in play reads them; the economy table and the factions carry the live values.

#include "engine/core.h"

/// What every row of a balance table answers, column by column.
class BalanceRow {
public:
    virtual ~BalanceRow() = default;
    /// The number of columns.
    virtual int Length() const = 0;
    /// The column's value as text; empty outside the columns.
    virtual std::string GetStringDataByIndex(int column) const = 0;
    std::string operator[](int column) const { return GetStringDataByIndex(column); }
    /// By column name, in any case; empty for a name that is no column.
    std::string GetStringData(std::string_view colID) const;
    /// "{island : 1} {name : } ..."
    std::string ToString() const;

protected:
    virtual const std::vector<std::string_view>& ColumnNames() const = 0;
    /// A number column's text; what is no number logs and gives 0.
    static float ParseFloatColumn(std::string_view column, const std::string& text);
    static int ParseIntColumn(std::string_view column, const std::string& text);
};

/// The enemy ship of one map slot: rating r over a fight of d seconds gives health sqrt(r d), sqrt(r / d) a second.
struct EnemyShipsRow final : BalanceRow {
    std::string _island, _name, _description, _ship, _color, _sails;
    float _rating = 0, _duration = 0, _health = 0, _dps = 0;
    int _ammo = 0;
    float _reloadtime = 0, _damage = 0;
    std::string _playership;
    float _playerrating = 0, _excesstime = 0, _ratio = 0;
    int _index = 0;

    /// One text per column, in order.
    explicit EnemyShipsRow(const std::vector<std::string>& texts);
    int Length() const override { return 18; }
    std::string GetStringDataByIndex(int column) const override;

protected:
    const std::vector<std::string_view>& ColumnNames() const override;
};

/// The reference player ship of one island.
struct PlayerShipsRow final : BalanceRow {
    std::string _name, _description, _ship, _color, _sails;
    float _rating = 0, _duration = 0, _health = 0, _dps = 0;
    int _ammo = 0;
    float _reloadtime = 0, _damage = 0;

    explicit PlayerShipsRow(const std::vector<std::string>& texts);
    int Length() const override { return 12; }
    std::string GetStringDataByIndex(int column) const override;

protected:
    const std::vector<std::string_view>& ColumnNames() const override;
};

/// One upgrade step: the rating it adds through each stat.
struct UpgradesRow final : BalanceRow {
    int _level = 0;
    float _health = 0, _reloadtime = 0, _damage = 0, _total = 0;

    explicit UpgradesRow(const std::vector<std::string>& texts);
    int Length() const override { return 5; }
    std::string GetStringDataByIndex(int column) const override;

protected:
    const std::vector<std::string_view>& ColumnNames() const override;
};

/// Rows under ids, in row order.
template <class Row>
class BalanceTable {
public:
    std::vector<std::string> rowNames;
    std::vector<Row> Rows;

    /// None, logged, when there is no row at that position.
    const Row* GetRow(int id) const {
        if (id >= 0 && id < CountOf(Rows)) return &Rows[id];
        Log::Error("{0} not found: no row at that position of {1} rows", id, Rows.size());
        return nullptr;
    }
    /// By the exact name of a row id.
    const Row* GetRow(std::string_view id) const {
        const int position = IndexOf(rowNames, std::string(id));
        if (position >= 0) return GetRow(position);
        Log::Error("{0} is not a member of the rowIds enumeration.", id);
        return nullptr;
    }
    const BalanceRow* GetGenRow(int id) const { return GetRow(id); }
    const BalanceRow* GetGenRow(std::string_view id) const { return GetRow(id); }
};

class NestedEnemyShips;
class NestedPlayerShips;
class NestedUpgrades;

/// The enemy ship of every map slot: eight to an island.
class EnemyShips final : public BalanceTable<EnemyShipsRow> {
public:
    enum class rowIds {
        enemy_1_1,
        enemy_1_2,
        enemy_1_3,
        enemy_1_4,
        enemy_1_5,
        enemy_1_6,
        enemy_1_7,
        enemy_1_8,
        enemy_2_1,
        enemy_2_2,
        enemy_2_3,
        enemy_2_4,
        enemy_2_5,
        enemy_2_6,
        enemy_2_7,
        enemy_2_8,
        enemy_3_1,
        enemy_3_2,
        enemy_3_3,
        enemy_3_4,
        enemy_3_5,
        enemy_3_6,
        enemy_3_7,
        enemy_3_8,
        enemy_4_1,
        enemy_4_2,
        enemy_4_3,
        enemy_4_4,
        enemy_4_5,
        enemy_4_6,
        enemy_4_7,
        enemy_4_8,
        enemy_5_1,
        enemy_5_2,
        enemy_5_3,
        enemy_5_4,
        enemy_5_5,
        enemy_5_6,
        enemy_5_7,
        enemy_5_8,
        enemy_6_1,
        enemy_6_2,
        enemy_6_3,
        enemy_6_4,
        enemy_6_5,
        enemy_6_6,
        enemy_6_7,
        enemy_6_8,
        enemy_7_1,
        enemy_7_2,
        enemy_7_3,
        enemy_7_4,
        enemy_7_5,
        enemy_7_6,
        enemy_7_7,
        enemy_7_8
    };
    static const EnemyShips& Instance();
    using BalanceTable::GetRow;
    const EnemyShipsRow* GetRow(rowIds id) const { return GetRow(static_cast<int>(id)); }

private:
    friend NestedEnemyShips;
    EnemyShips();
};

/// The reference player ship of every island.
class PlayerShips final : public BalanceTable<PlayerShipsRow> {
public:
    enum class rowIds { level_1, level_2, level_3, level_4, level_5, level_6, level_7 };
    static const PlayerShips& Instance();
    using BalanceTable::GetRow;
    const PlayerShipsRow* GetRow(rowIds id) const { return GetRow(static_cast<int>(id)); }

private:
    friend NestedPlayerShips;
    PlayerShips();
};

/// The rating of each upgrade step.
class Upgrades final : public BalanceTable<UpgradesRow> {
public:
    enum class rowIds { upgrade_0, upgrade_1, upgrade_2, upgrade_3 };
    static const Upgrades& Instance();
    using BalanceTable::GetRow;
    const UpgradesRow* GetRow(rowIds id) const { return GetRow(static_cast<int>(id)); }

private:
    friend NestedUpgrades;
    Upgrades();
};

/// Hold each table, made when the holder is first touched.
class NestedEnemyShips {
    friend EnemyShips;
    static const EnemyShips& instance();
};
class NestedPlayerShips {
    friend PlayerShips;
    static const PlayerShips& instance();
};
class NestedUpgrades {
    friend Upgrades;
    static const Upgrades& instance();
};
