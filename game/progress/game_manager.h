#pragma once

#include "framework/core/states/state_behaviour.h"
#include "game/progress/game_stats.h"

class BaseItem;
class ButtonHandler;
class Quest;
class UIGlobalDataStore;

/// The single keeper of the player's progress: the two balances, the sails that every battle uses and that repair
/// themselves by the clock, the VIP status, the tier and the lifetime statistics. The values themselves live in the
/// global data store, which notifies the screens.
class GameManager final : public StateBehaviour {
public:
    /// Each with the sail count after the change.
    Event<int> OnRepairSails;
    Event<int> OnUseSails;

    /// The published manager, or none.
    static GameManager* Instance();

    GameStats& Stats() { return m_stats; }
    UIGlobalDataStore& DataStore() const;

    /// Follows the device's real-time counter from its first reading, so that changing the wall clock changes nothing.
    DateTime CurrentTime();
    DateTime BaseTime();
    /// When every sail will have been repaired, by the device's clock.
    DateTime SailsRepairDate() const;
    /// Seconds to repair one sail.
    float RepairDuration() const { return m_repairDuration; }
    void SetRepairDuration(float seconds) { m_repairDuration = seconds; }
    /// The record of the player's state needs saving.
    bool IsDirty() const { return m_dirty || m_stats.Dirty(); }
    void SetIsDirty(bool dirty) { m_dirty = dirty; }
    /// The quest manager must look again at the requirements that this provides for.
    bool HasUpdated() const { return m_hasUpdated; }
    void SetHasUpdated(bool updated) { m_hasUpdated = updated; }

    /// Balances stop at the largest integer.
    void AwardPrimary(int amount);
    void AwardSecondary(int amount);
    /// Spending more than the balance leaves 0, and still counts the whole amount as spent.
    void SpendPrimary(int amount);
    void SpendSecondary(int amount);
    /// Only gems or only gold pay: `Both` and `None` never can.
    bool CanWeAffordItem(BaseItem* item, PremiumType purchaseMethod, int stage) const;
    /// False, with nothing spent, when the balance does not reach the price.
    bool SpendCurrency(BaseItem* item, PremiumType purchaseMethod, int stage);

    /// Never uses more sails than there are.
    bool UseSails(int amount);
    /// Never beyond `MaxSails`. A `context` names a repair that was not made by the clock.
    void RepairSails(int amount, std::string_view context = {});
    /// The repair that a watched advert pays for.
    void FreeSailsRepair();
    /// Repairs the sails that the clock has repaired since the period began.
    void UpdateRepairs();
    void SetVip(bool mode);
    void SetTier(int tier);
    /// Does nothing; the developer console names it.
    void ResetData() {}

private:
    REFLECTED(GameManager);
    void Awake() override;
    void Enter() override;
    void Update() override;
    void OnDestroy() override;
    bool SailsQuestComplete() const;
    void StartRepairPeriod();

    Ref<UIGlobalDataStore> m_dataStore;
    float m_repairDuration = 300;
    Ref<Quest> m_sailsQuest;  ///< Until it is complete, time repairs no sails. Without one, nothing waits.
    Ref<ButtonHandler> m_backButtonHandler;

    bool m_baseTimeSet = false;
    DateTime m_baseTime;
    float m_baseTimeRealtime = 0;  ///< Real seconds since start-up when the clock took its base.
    DateTime m_repairStartTime;
    bool m_repairStartTimeSet = false;
    GameStats m_stats;
    bool m_dirty = false;
    bool m_hasUpdated = false;
};
