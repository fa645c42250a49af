#pragma once

#include "framework/core/states/state_behaviour.h"
#include "framework/scripting/quests/quest_element.h"
#include "game/progress/dataset_provider.h"
#include "game/progress/game_notifications.h"
#include "game/progress/game_stats.h"

class BaseItem;
struct BonusData;
class ButtonHandler;
class GameAnalytics;
class ItemReward;
class LocationReward;
class QuestReward;
namespace Kestrune {
class Item;
}
class LevelQuest;
class Quest;
class SimpleDialogObject;
class UIGlobalDataStore;

/// The single keeper of the player's progress: the two balances, the sails that every battle uses and that repair
/// themselves by the clock, the VIP status, the tier and the lifetime statistics. The values themselves live in the
/// global data store, which notifies the screens.
class GameManager final : public StateBehaviour, public IDatasetProvider, public IElementDataProvider {
public:
    /// Runs the repair by the clock every frame while it is active.
    class state_UpdateRepairs;
    /// Schedules the notifications anew on entry.
    class state_SheduleNotifications;
    /// The daily login reward: gems for each day in a row, shown in the reward dialog.
    class state_DailyReward;
    /// The frame of the repair dialogs: the backdrop and the titles; it takes every click, for its children.
    class state_RepairFlow;
    /// Offers a full repair, a repair for inviting friends and one for watching an advert, and leaves by the choice.
    class state_ShowRepairsDialog;
    /// The paid full repair, or a dialog that the gems do not reach.
    class state_FullRepair;
    /// The repair that inviting friends earns.
    class state_InviteRepair;
    /// Tells how a rewarded advert went, by the entry it came in at, and pays for one that was watched.
    class state_AdvertResultDialog;
    /// Asks the player to rate the game, at most once per waiting period and never again after a yes.
    class state_RateApp;

    static constexpr std::string_view c_cognito_primary_currency_key = "p_curr";
    static constexpr std::string_view c_cognito_secondary_currency_key = "s_curr";
    static constexpr std::string_view c_cognito_numsails_key = "num_sails";
    static constexpr std::string_view c_cognito_repair_start_time = "start_repair";
    static constexpr std::string_view c_cognito_current_tier = "tier";
    static constexpr std::string_view c_cognito_vip = "vip";
    static constexpr std::string_view c_cognito_locked_buttons = "locked_buttons";
    static constexpr std::string_view c_cognito_settings = "game_settings";
    static constexpr std::string_view c_cognito_stats = "game_stats";
    static constexpr std::string_view c_cognito_save_data = "game_data";
    static constexpr std::string_view c_cognito_reward_data = "reward_data";

    /// The record "game_data".
    struct SaveData {
        int primary = 0;
        int secondary = 0;
        int num_sails = 2;
        std::string start_repair;  ///< Empty while the repair timer does not run.
        int tier = 1;
        bool vip = false;
        std::vector<std::string> locked_buttons;

        REFLECTED_RECORD(SaveData);
    };
    /// The record "reward_data" of the daily reward.
    struct RewardData {
        int m_rewardsGiven = 0;
        std::string m_lastRewardDate;  ///< Empty when none was checked.
        int m_rewardRun = 0;           ///< Days in a row.

        REFLECTED_RECORD(RewardData);
    };
    /// The record "locked_buttons" of the older layout.
    struct IdentifiersData {
        std::vector<std::string> identifiers;

        REFLECTED_RECORD(IdentifiersData);
    };

    /// Each with the sail count after the change.
    Event<int> OnRepairSails;
    Event<int> OnUseSails;

    /// The published manager, or none.
    static GameManager* Instance();

    GameStats& Stats() { return m_stats; }
    GameNotifications& Notifications() { return m_notifications; }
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
    bool IsDirty() const override { return m_dirty || m_stats.Dirty(); }
    void SetIsDirty(bool dirty) override { m_dirty = dirty; }

    void CreateDataset(const Services::CognitoSyncManager& syncManager) override;
    Services::Dataset* Dataset() const override { return m_dataset.get(); }
    /// Without a dataset the player starts afresh, and nothing is saved.
    void LoadDataset() override;
    /// Only once the records have been loaded in this run, so that defaults never overwrite them.
    void SaveDataset() override;
    void SaveStats();
    void SaveGameData();
    /// After the player changed an option.
    void SaveSettings();
    /// None until the daily reward made or read one.
    const std::optional<RewardData>& Rewards() const { return m_rewardData; }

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
    /// Replaces the scheduled notifications by the three of now; while the player has them switched off, only cancels.
    void ScheduleNotifications();
    /// Does nothing; the developer console names it.
    void ResetData() {}

    /// Rewards waiting to be shown, oldest first; each is queued once.
    const std::vector<Ref<LocationReward>>& LocationRewards() const { return m_locationRewards; }
    void SetLocationRewards(std::vector<Ref<LocationReward>> rewards) { m_locationRewards = std::move(rewards); }
    const std::vector<Ref<ItemReward>>& ItemRewards() const { return m_itemRewards; }
    void SetItemRewards(std::vector<Ref<ItemReward>> rewards) { m_itemRewards = std::move(rewards); }
    /// The reward being shown, the first of its list; the journey sets it.
    QuestReward* CurrentReward() const { return m_currentReward; }
    void SetCurrentReward(QuestReward* reward) { m_currentReward = reward; }
    /// Takes the current reward off the front of its list and gives it; none when none was current.
    QuestReward* RemoveCurrentReward();

    /// A level was played to its end, won or lost: pays the bonuses (twice with double rewards), keeps the level's best
    /// totals and has its quest saved, counts the outcome in the statistics, and reports the level.
    void RegisterLevelCompleted(LevelQuest& level, const BonusData& bonus);

    /// Shows the rate dialog at the next chance, whatever the times; cleared when it shows.
    bool TestRate() const { return m_testRate; }
    void SetTestRate(bool test) { m_testRate = test; }
    /// For developers: the next daily check grants a reward. `ResetDailyReward` also starts a new run.
    void TestDailyReward();
    void ResetDailyReward();
    /// The daily reward's record, made when there is none.
    RewardData& RewardRecord();
    /// Writes "reward_data", once the records have been loaded in this run.
    void SaveRewardData();

private:
    REFLECTED(GameManager);
    void Awake() override;
    /// Once every manager of the scene is awake: the quests that wait on sails hear from this, and this from the items.
    void Start() override;
    void Enter() override;
    void Update() override;
    void OnDestroy() override;
    bool SailsQuestComplete() const;
    void StartRepairPeriod();
    void LoadGameData(bool afterSync);
    /// At the start a record that cannot be read is repaired; after a synchronisation, what this run holds stays.
    void LoadRewardData(bool afterSync);
    void LoadStats(bool afterSync);
    void LoadOldDataFormat();
    void LoadSettings();
    /// Gives the logger the player's analytics choice, and starts it when analytics are on.
    void ApplyAnalyticsChoice();
    /// Clears what earlier runs scheduled, two frames after the load.
    Routine InitNotifications();
    /// An empty list is applied only after a synchronisation, which may have finished the tutorial's locks.
    void LoadLockedButtons(const std::vector<std::string>& names, bool applyEmpty);
    void LoadData(const std::vector<Services::Record>& records);
    void HandleLockedButtonsUpdated() { m_dirty = true; }
    void HandleItemUnlocked(Kestrune::Item& item);
    void HandleLocationReward(LocationReward& reward);
    void HandleItemReward(ItemReward& reward);
    void HandleSyncSuccess(Services::Dataset& dataset, const Services::SyncSuccessEventArgs& event);
    bool HandleSyncConflict(Services::Dataset& dataset, const std::vector<Services::SyncConflict>& conflicts);

    Ref<UIGlobalDataStore> m_dataStore;
    float m_repairDuration = 300;
    Ref<Quest> m_sailsQuest;  ///< Until it is complete, time repairs no sails. Without one, nothing waits.
    Ref<GameAnalytics> m_analytics;
    Ref<ButtonHandler> m_backButtonHandler;
    Ref<SimpleDialogObject> m_rateAppDialog;  ///< Three buttons: rate now, later, no.
    Ref<SimpleDialogObject> m_rewardDialog;   ///< Its reward is set to the gems granted.

    bool m_baseTimeSet = false;
    DateTime m_baseTime;
    float m_baseTimeRealtime = 0;  ///< Real seconds since start-up when the clock took its base.
    DateTime m_repairStartTime;
    bool m_repairStartTimeSet = false;
    std::shared_ptr<Services::Dataset> m_dataset;
    GameStats m_stats;
    GameNotifications m_notifications;
    std::optional<SaveData> m_saveData;
    std::optional<RewardData> m_rewardData;
    std::optional<std::vector<Services::Record>> m_resolvedRecords;
    bool m_loaded = false;  ///< Loaded in this run: only then may it save.
    bool m_dirty = false;
    bool m_testRate = false;
    std::vector<Ref<LocationReward>> m_locationRewards;
    std::vector<Ref<ItemReward>> m_itemRewards;
    Ref<QuestReward> m_currentReward;
};
