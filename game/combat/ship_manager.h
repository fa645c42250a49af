#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/core/mono_singleton.h"
#include "framework/scripting/quests/quest_element.h"
#include "game/combat/ship.h"
#include "game/items/ship_loadout.h"
#include "game/progress/dataset_provider.h"

/// The player's fleet of loadouts, which of them is current and which one the harbour previews. It keeps them in the
/// cloud dataset "ships": "equipped_ship" (the current loadout's `UniqueId`; older saves hold her index among the ship
/// records, which is read too), "next_id" (the number of the next new ship) and one coded loadout record per ship,
/// under its `UniqueId`. Every change is written into the dataset at once, so the fleet never marks itself dirty.
class Destructable;
class IDestructable;

class ShipManager final : public MonoSingleton<ShipManager>, public IDatasetProvider, public IElementDataProvider {
public:
    static constexpr std::string_view c_equipped_ship = "equipped_ship";
    static constexpr std::string_view c_next_id = "next_id";
    static constexpr std::string_view c_loadout = "loadout_";

    /// Raised whenever the current loadout is assigned, also with none or the same one.
    Event<const std::shared_ptr<ShipLoadout>&> OnCurrentLoadoutChanged;
    /// Raised when a synchronisation rewrote the current loadout.
    Event<const std::shared_ptr<ShipLoadout>&> OnCurrentLoadoutModifiedRemotely;

    /// Raised when the player ship is built or asked for again, and when an enemy ship is registered.
    Event<Ship*> OnCreateShip;
    /// Raised before a registered ship is removed.
    Event<Ship*> OnRemoveShip;
    /// Raised when a registered ship takes damage.
    Event<Ship*> OnShipDamaged;
    /// Raised when a registered ship is destroyed.
    Event<Ship*> OnShipDestroyed;

    /// The ship the player has selected in the front end; none before the fleet is loaded or when it is empty.
    const std::shared_ptr<ShipLoadout>& CurrentLoadout() const { return m_currentLoadout; }
    void SetCurrentLoadout(std::shared_ptr<ShipLoadout> loadout);
    /// The fleet: the dataset's records in their order at load, new ships appended.
    const std::vector<std::shared_ptr<ShipLoadout>>& OwnedShips() const { return m_ownedShips; }
    const std::shared_ptr<ShipLoadout>& PreviewLoadout() const { return m_previewLoadout; }
    void SetPreviewLoadout(std::shared_ptr<ShipLoadout> loadout) { m_previewLoadout = std::move(loadout); }
    /// The enemy ships of the battle in progress; none before the first was registered.
    const std::optional<std::vector<Ref<Ship>>>& EnemyShips() const { return m_enemyShips; }
    /// The ship the player commands in the battle in progress; none outside a battle.
    Ship* PlayerShip() const { return m_playerShip.Get(); }
    void SetPlayerShip(Ship* ship) { m_playerShip = ship; }
    /// The loadout the player ship was last built from; it stays after the ship is removed.
    const std::shared_ptr<ShipLoadout>& BattleLoadout() const { return m_battleLoadout; }
    void SetBattleLoadout(std::shared_ptr<ShipLoadout> loadout) { m_battleLoadout = std::move(loadout); }
    /// Builds the player ship, unless there is one: of the hull given, else of the current loadout, else of the
    /// default hull. Raises `OnCreateShip` with it either way.
    Ship* CreatePlayerShip(ShipItem* shipItem);
    /// Raises `OnRemoveShip`, with none when there is no player ship, and destroys the ship.
    void RemovePlayerShip();
    /// The last registered ship whose destruction was seen.
    Ship* LastDestroyed() const { return m_lastDestroyed; }
    void SetLastDestroyed(Ship* ship) { m_lastDestroyed = ship; }
    /// Builds an enemy ship of that hull and registers it; none when the hull has no ship to build.
    Ship* AddEnemyShip(ShipItem& shipItem);
    /// Registers an enemy ship, relays its damage and destruction, bakes its paint and raises `OnCreateShip`.
    void AddEnemyShip(Ship& ship);
    /// Raises `OnRemoveShip` for each enemy ship and destroys it; the registry stays, empty.
    void RemoveEnemyShips();

    /// The authored default player hull of each tier, the first for the first tier.
    const std::vector<Ref<ShipItem>>& DefaultPlayerShipsByTier() const { return m_defaultPlayerShipsByTier; }
    /// The default hull of the tier of the level being played, outside a battle the first; none when none is authored.
    ShipItem* DefaultPlayerShip() const;

    /// The number the next new ship gets, unless its key is taken.
    int NextLoadoutId() const { return m_nextLoadoutId; }
    /// The key and `UniqueId` of the loadout numbered `number`: "loadout__3" for 3.
    static std::string LoadoutKey(int number);

    /// With the authentication's sync manager.
    void CreateDataset();
    void CreateDataset(const Services::CognitoSyncManager& syncManager) override;
    Services::Dataset* Dataset() const override { return m_shipsDataSet.get(); }
    /// Replaces the fleet with the stored one. A record that cannot be read, or makes no sense (a hull or an item that
    /// the catalogue lacks), is kept aside and taken from the last good copy, or left out until the cloud's comes.
    void LoadDataset() override;
    /// Writes the current index, the id counter and every loadout.
    void SaveDataset() override;
    /// Writes one loadout's record; the harbour's screens call it after they change a loadout.
    void Save(const ShipLoadout& loadout);
    /// Removes the loadout's record from the dataset, when it holds one; the fleet in memory is left as it is.
    void DeleteLoadout(const ShipLoadout& loadout);
    bool IsDirty() const override { return m_isDirty; }
    void SetIsDirty(bool dirty) override { m_isDirty = dirty; }

    /// A new owned ship of the given loadout's hull, initialised, numbered and written; it does not become current.
    std::shared_ptr<ShipLoadout> AddOwnedShip(const ShipLoadout& loadout);
    /// A fresh loadout of the catalogue's "DefaultShip", outside the fleet; none without that hull.
    std::shared_ptr<ShipLoadout> CreateLoadout() const;
    /// Empties the fleet and leaves no current loadout.
    void ResetData();

    bool HandleDatasetMerged(Services::Dataset& dataset, const std::vector<std::string>& names);

private:
    REFLECTED(ShipManager);
    void AwakeSingleton() override;
    void OnDestroy() override;

    void Start() override;
    void HandleShipDamaged(IDestructable& destructable, float damage, Transform* source);
    void HandleShipDestroyed(IDestructable& destructable, Transform* source);
    void CurrentLoadoutChanged(const std::shared_ptr<ShipLoadout>& loadout);
    /// Restores a loadout from a record, taking the base stats of a hull that the record changes. False, logged, when
    /// the record's hull is not in the catalogue.
    static bool Restore(ShipLoadout& loadout, const ShipLoadoutJSON& record);
    /// Only once the fleet has been loaded in this run, so that an empty fleet never replaces the stored one.
    bool Writable() const { return m_loaded && m_shipsDataSet; }
    /// A number record at the start; one that is no count is repaired, or starts afresh at 0.
    int LoadNumber(std::string_view key);
    /// The `UniqueId` that an "equipped_ship" value names among the ships' keys: "" for none chosen, none when it
    /// names no ship of them.
    static std::optional<std::string> NamedShip(std::string_view value, const std::vector<std::string>& keys);
    /// The keys of the ship records in their order, those whose record is lost here and awaited from the cloud too.
    std::vector<std::string> ShipKeys() const;
    /// The `UniqueId` of the equipped ship at the start, "" for none; a record that names no ship is repaired, or
    /// starts afresh.
    std::string LoadEquipped(const std::vector<std::string>& keys);
    /// The next number whose key neither the dataset nor the fleet uses; the counter moves past it and is written.
    std::string TakeFreeKey();

    void HandleSyncSuccess(Services::Dataset& sender, const Services::SyncSuccessEventArgs& args);
    void HandleSyncFailure(Services::Dataset& sender, const Services::SyncFailureEventArgs& args);
    bool HandleSyncConflict(Services::Dataset& dataset, const std::vector<Services::SyncConflict>& conflicts);
    bool HandleDatasetDeleted(Services::Dataset& dataset);
    Services::Record ResolveLoadout(const Services::SyncConflict& conflict);
    void LoadData(const std::vector<Services::Record>& records);

    /// A loadout met in a conflict that the fleet does not hold yet, and whether it needs a number of its own.
    struct RemoteShip {
        ShipLoadoutJSON record;
        bool renumber = false;
    };

    std::vector<Ref<ShipItem>> m_defaultPlayerShipsByTier;
    Ref<Ship> m_playerShip;
    std::shared_ptr<ShipLoadout> m_battleLoadout;
    std::vector<std::shared_ptr<ShipLoadout>> m_ownedShips;
    std::shared_ptr<ShipLoadout> m_currentLoadout;
    std::shared_ptr<ShipLoadout> m_previewLoadout;
    std::shared_ptr<Services::Dataset> m_shipsDataSet;
    std::vector<RemoteShip> m_newRemoteShips;
    /// What the last conflict pass resolved, applied when the synchronisation succeeds.
    std::optional<std::vector<Services::Record>> m_resolvedRecords;
    std::optional<std::vector<Ref<Ship>>> m_enemyShips;
    Ref<Ship> m_lastDestroyed;
    int m_nextLoadoutId = 0;
    /// The equipped ship while her record is lost here and another stands in: "equipped_ship" keeps naming her.
    std::string m_awayEquipped;
    bool m_standingIn = false;  ///< A stand-in is being made current, which does not change the record.
    bool m_isDirty = false;
    bool m_loaded = false;  ///< Loaded in this run.
};
