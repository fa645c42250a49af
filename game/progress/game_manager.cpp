/*
 * Holds the player's balances, sails, tier, rewards, statistics and settings, and moves them
 * between the global data store and the cloud dataset. Awards, spending and sail changes alter the
 * store at once and set m_dirty; SaveGameData later writes the record if that flag is set.
 * CreateDataset has to come before LoadDataset for stored records to be found, and until
 * LoadDataset sets m_loaded the save methods leave the dataset alone. In a synchronisation,
 * HandleSyncConflict picks a side key by key, and HandleSyncSuccess then loads the picked and the
 * updated records back into the game.
 */
#include "game/progress/game_manager.h"

#include <cmath>
#include <limits>

#include "engine/assets/resources.h"
#include "engine/base/text.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/reflection/reflect.h"
#include "framework/core/states/state.h"
#include "framework/scripting/quests/quest.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/dialogs/simple_dialog_object.h"
#include "framework/ui/dialogs/ui_simple_dialog_data_store.h"
#include "framework/ui/identifier.h"
#include "framework/ui/localisation/language.h"
#include "game/campaign/island_data.h"
#include "game/campaign/item_reward.h"
#include "game/campaign/level_quest.h"
#include "game/campaign/location_quest.h"
#include "game/campaign/location_reward.h"
#include "game/campaign/requirement_island_complete.h"
#include "game/campaign/requirement_location_complete.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/items/base_item.h"
#include "game/items/equipment_items.h"
#include "game/items/faction.h"
#include "game/items/item_manager.h"
#include "game/items/property_values.h"
#include "game/items/ship_item.h"
#include "game/items/ship_properties.h"
#include "game/progress/data_access.h"
#include "game/progress/data_utils.h"
#include "game/progress/game_record_sense.h"
#include "game/progress/mission_record.h"
#include "game/progress/requirement_buy_sails.h"
#include "game/progress/save_hold.h"
#include "game/reporting/game_analytics.h"
#include "game/reporting/social_flow.h"
#include "game/views/ui_global_data_store.h"

REFLECT(GameManager, StateBehaviour) {
    FIELD(m_dataStore);
    FIELD(m_repairDuration);
    FIELD(m_sailsQuest);
    FIELD(m_analytics);
    FIELD(m_backButtonHandler);
    FIELD(m_rateAppDialog);
    FIELD(m_rewardDialog);
    PROPERTY(TestRate);
    METHOD(TestDailyReward);
    METHOD(ResetDailyReward);
}

// Has no exit request of its own, so repairs go on being reckoned at each Execute while the flow
// stays here.
class GameManager::state_UpdateRepairs final : public State<GameManager> {
    STATE(state_UpdateRepairs) { EXITS(); }
    void Execute() override { Owner()->UpdateRepairs(); }
};

// Does its work on entry and asks to leave at once, so the flow passes through it.
class GameManager::state_SheduleNotifications final : public State<GameManager> {
    STATE(state_SheduleNotifications) { EXITS("exit"); }
    void Enter() override {
        Owner()->ScheduleNotifications();
        RequestExit("exit");
    }
};

REFLECT(GameManager::SaveData) {
    FIELD(primary);
    FIELD(secondary);
    FIELD(num_sails);
    FIELD(start_repair);
    FIELD(tier);
    FIELD(vip);
    FIELD(locked_buttons);
}

REFLECT(GameManager::RewardData) {
    FIELD(m_rewardsGiven);
    FIELD(m_lastRewardDate);
    FIELD(m_rewardRun);
}

REFLECT(GameManager::IdentifiersData) { FIELD(identifiers); }

namespace {

// Set by Awake, or by Enter when it is empty, and cleared by OnDestroy. It can therefore be null,
// and callers of Instance have to check.
WorldLocal<Ref<GameManager>> s_instance;

/// The view model of every message dialog, and what it reads of the game.
constexpr std::string_view c_dialogData = "UI/Dialogs/SimpleDialogData";
constexpr std::string_view c_dialogContext = "Data/Stores/DialogContext";

using Services::Record;
using Services::SyncConflict;

/// A record without a date counts as the oldest.
bool Earlier(const Record& a, const Record& b) {
    // Two records without dates, or with equal ones, are not earlier than each other. The
    // resolvers ask whether the local side is earlier, so such a tie keeps the local record.
    if (!a.LastModifiedDate) return b.LastModifiedDate.has_value();
    return b.LastModifiedDate && *a.LastModifiedDate < *b.LastModifiedDate;
}

/// The newer side, unless only one of them reads and makes sense: then that one. When neither does, the local one
/// stays.
template <class T>
Record ResolveNewerSound(const SyncConflict& conflict) {
    // A side counts when it has a value and that value loads as T under the checks of
    // GameRecordSense.
    const auto decodes = [](const Record& record) {
        return record.Value && DataUtils::Load<T>(record.Key, *record.Value, GameRecordSense()).has_value();
    };
    const bool local = decodes(conflict.LocalRecord);
    const bool remote = decodes(conflict.RemoteRecord);
    // Comes before the comparison of dates: a local record that was started afresh carries a
    // recent date but little of the player's progress, so it would otherwise beat a readable
    // remote one.
    if (remote && conflict.LocalRecord.StartedAfresh()) return conflict.ResolveWithRemoteRecord();
    if (local != remote) return remote ? conflict.ResolveWithRemoteRecord() : conflict.ResolveWithLocalRecord();
    // Reached with both sides readable or neither. Dates matter for the first case alone; for the
    // second the local record stays, whatever its date.
    if (local && Earlier(conflict.LocalRecord, conflict.RemoteRecord)) return conflict.ResolveWithRemoteRecord();
    return conflict.ResolveWithLocalRecord();
}

// Statistics are merged rather than chosen, so what was counted on both devices goes into the
// result. With one side readable that side is taken, and with neither the local one.
Record ResolveStats(const SyncConflict& conflict) {
    const auto decode = [](const Record& record) {
        return record.Value ? DataUtils::Load<GameStats>(record.Key, *record.Value, GameRecordSense()) : std::nullopt;
    };
    std::optional<GameStats> local = decode(conflict.LocalRecord);
    const std::optional<GameStats> remote = decode(conflict.RemoteRecord);
    if (local && remote) {
        local->Merge(*remote);
        return conflict.ResolveWithValue(DataUtils::Save(*local));
    }
    return remote ? conflict.ResolveWithRemoteRecord() : conflict.ResolveWithLocalRecord();
}

/// This device's settings, unless they started afresh or cannot be read while the other side's can.
Record ResolveSettings(const SyncConflict& conflict) {
    // The text is read into a throwaway store, so that trying a record never alters the options in
    // use. An empty text counts as unreadable.
    const auto readable = [](const Record& record) {
        UIOptionsDataStore trial;
        return record.Value && !record.Value->empty() && Json::Overwrite(*record.Value, trial);
    };
    const bool localLost = conflict.LocalRecord.StartedAfresh() || !readable(conflict.LocalRecord);
    return localLost && readable(conflict.RemoteRecord) ? conflict.ResolveWithRemoteRecord()
                                                        : conflict.ResolveWithLocalRecord();
}

/// The tier that the captain is seen to have reached, for a record of it that is lost: that of the best hull of the
/// fleet and of the furthest location that is open.
ItemTier ReachedTier() {
    // Starts at the lowest tier, so a captain without ships or open locations still gets a valid
    // one. Hulls and locations can only raise it: a best hull of tier 3 and an open location of
    // tier 5 give 5.
    int tier = static_cast<int>(ItemTier::Tier1);
    if (ShipManager::Available()) {
        for (const std::shared_ptr<ShipLoadout>& loadout : ShipManager::Instance().OwnedShips()) {
            if (loadout && loadout->ShipItem()) tier = std::max(tier, static_cast<int>(loadout->ShipItem()->Tier()));
        }
    }
    if (QuestManager::Available()) {
        for (const Ref<Quest>& quest : QuestManager::Instance().Quests()) {
            const auto* location = Cast<LocationQuest>(quest.Get());
            // A location in any state but Inactive counts as open, completed ones included. One
            // without a faction has no tier to offer and is passed over.
            if (location && location->State() != QuestState::Inactive && location->Faction())
                tier = std::max(tier, static_cast<int>(location->Faction()->Tier));
        }
    }
    // A faction's tier is a plain number in content, so the result is capped before it is turned
    // into the enum.
    return static_cast<ItemTier>(std::min(tier, static_cast<int>(ItemTier::Tier7)));
}

}  // namespace

GameManager* GameManager::Instance() { return s_instance->Get(); }

UIGlobalDataStore& GameManager::DataStore() const { return Require(m_dataStore.Get()); }

// Subscribes to static events of buttons and rewards, so that rewards announced before Start are
// already queued.
void GameManager::Awake() {
    *s_instance = this;
    ButtonHandler::OnLockedButtonsUpdated->Add(this, &GameManager::HandleLockedButtonsUpdated);
    // The message dialogs belong to the framework; what they read of the game is told to them here.
    if (Resources::Exists(c_dialogData) && Resources::Exists(c_dialogContext)) {
        UISimpleDialogDataStore& dialogs = Require(Resources::Load<UISimpleDialogDataStore>(c_dialogData));
        // A context that is already set is kept.
        if (!dialogs.Context()) dialogs.SetContext(Resources::Load<DialogContext>(c_dialogContext));
    }
    LocationReward::OnLocationReward->Add(this, &GameManager::HandleLocationReward);
    ItemReward::OnItemReward->Add(this, &GameManager::HandleItemReward);
}

// Rewards wait in the order in which they were announced. One that is announced again while it
// still waits is not queued twice.
void GameManager::HandleLocationReward(LocationReward& reward) {
    if (std::ranges::find(m_locationRewards, Ref<LocationReward>(&reward)) == m_locationRewards.end()) {
        m_locationRewards.emplace_back(&reward);
    }
}

void GameManager::HandleItemReward(ItemReward& reward) {
    if (std::ranges::find(m_itemRewards, Ref<ItemReward>(&reward)) == m_itemRewards.end()) {
        m_itemRewards.emplace_back(&reward);
    }
}

// Takes the front entry off the list that matches the current reward's type, without comparing the
// two. The current reward must therefore be the head of its list. The pointer is cleared even when
// nothing was taken off, so a second call returns null.
QuestReward* GameManager::RemoveCurrentReward() {
    QuestReward* current = m_currentReward;
    // An empty list has nothing to take off.
    if (Cast<LocationReward>(current) && !m_locationRewards.empty()) {
        m_locationRewards.erase(m_locationRewards.begin());
    } else if (Cast<ItemReward>(current) && !m_itemRewards.empty()) {
        m_itemRewards.erase(m_itemRewards.begin());
    }
    m_currentReward = nullptr;
    return current;
}

void GameManager::Start() {
    QuestManager& quests = QuestManager::Instance();
    // This manager answers for the sails requirement, while the quest manager itself answers for
    // completed locations and islands.
    quests.RegisterElementDataProvider<RequirementBuySails>(*this);
    quests.RegisterElementDataProvider<RequirementLocationComplete, RequirementIslandComplete>(quests);
    // The item manager wakes after this one in the core scene.
    if (ItemManager::Available()) ItemManager::Instance().OnItemUnlocked.Add(this, &GameManager::HandleItemUnlocked);
}

// Reports the unlocking and changes no state. An item without a group is sent as "unknown", and
// one that is not a BaseItem has "none" for its tier.
void GameManager::HandleItemUnlocked(Kestrune::Item& item) {
    const Kestrune::ItemGroup* group = item.GetItemGroup();
    const auto* shopItem = Cast<BaseItem>(&item);
    AnalyticManager::logEvent("itemUnlocked", {"itemName", item.Name(), "itemType", group ? group->id() : "unknown",
                                               "itemTier", shopItem ? ToText(shopItem->Tier()) : "none"});
}

// Takes the instance up again if it was cleared, but never pushes out another manager that holds
// it.
void GameManager::Enter() {
    StateBehaviour::Enter();
    if (!Instance()) *s_instance = this;
}

// Cleared only if it still points here, so that destroying an older manager does not remove its
// successor.
void GameManager::OnDestroy() {
    if (Instance() == this) *s_instance = nullptr;
}

void GameManager::Update() {
    if (Input::KeyPressed(Key::Escape) && m_backButtonHandler) m_backButtonHandler->StateBehaviourButton("back");
}

// Reads the UTC clock once and afterwards adds the realtime that has passed, so the result does
// not follow a later change of the UTC clock. Repair periods are measured with it.
DateTime GameManager::CurrentTime() {
    const auto realtime = static_cast<float>(Time::Realtime());
    if (!m_baseTimeSet) {
        m_baseTime = Time::UtcNow();
        m_baseTimeRealtime = realtime;
        m_baseTimeSet = true;
    }
    // A tick is 100 nanoseconds, so there are 10,000,000 to a second: 90 seconds after the first
    // call, 900,000,000 ticks are added to the base.
    const float ticks = (realtime - m_baseTimeRealtime) * 10'000'000.0f;
    return m_baseTime + TimeSpan::FromTicks(static_cast<std::int64_t>(ticks));
}

// The call is made for its side effect: it sets the base if nobody has asked for the time yet.
DateTime GameManager::BaseTime() {
    (void)CurrentTime();
    return m_baseTime;
}

// Tells when the last missing sail will be back, or now when none is missing. It relies on the
// fraction that UpdateRepairs left in the store.
DateTime GameManager::SailsRepairDate() const {
    const UIGlobalDataStore& store = DataStore();
    const int missing = store.MaxSails() - store.NumSails();
    const DateTime now = Time::UtcNow();
    if (missing < 1) return now;
    // The rest of the running period, a whole period for each further sail, and a minute on top.
    // With periods of 600 seconds, a quarter of one passed and 3 sails missing, that is 450 + 1200
    // + 60 = 1710 seconds.
    const float seconds =
        (1 - store.NormalisedRepairTime()) * m_repairDuration + static_cast<float>(missing - 1) * m_repairDuration + 60;
    return now + TimeSpan::FromSeconds(seconds);
}

// A change of the balances is written with what it pays for or pays out: the ship bought, the level's record, the
// journey's step.
// An award never takes away and a cost never adds: an amount below nothing can only come from broken content.

void GameManager::AwardPrimary(int amount) {
    amount = std::max(amount, 0);
    HoldSavesUntilAnswered();
    CurrenciesViewModel& balance = *DataStore().CurrencyData();
    // The sum stops at the limit of the type instead of wrapping to a negative balance. The
    // statistics below still count the full amount.
    balance.SetPrimaryCurrency(SaturatingAdd(balance.PrimaryCurrency(), amount));
    m_dirty = true;
    GameStats::IncreaseEarned(amount, PremiumType::Primary);
}

// The same steps as for the primary currency, kept in a separate balance and counted under its own
// type.
void GameManager::AwardSecondary(int amount) {
    amount = std::max(amount, 0);
    HoldSavesUntilAnswered();
    CurrenciesViewModel& balance = *DataStore().CurrencyData();
    balance.SetSecondaryCurrency(SaturatingAdd(balance.SecondaryCurrency(), amount));
    m_dirty = true;
    GameStats::IncreaseEarned(amount, PremiumType::Secondary);
}

void GameManager::SpendPrimary(int amount) {
    amount = std::max(amount, 0);
    HoldSavesUntilAnswered();
    CurrenciesViewModel& balance = *DataStore().CurrencyData();
    // Stops at 0 and does not refuse: spending 80 from a balance of 50 leaves 0, and the
    // statistics count 80 as spent. Whether the player can pay has to be checked first, as
    // SpendCurrency does.
    balance.SetPrimaryCurrency(amount < balance.PrimaryCurrency() ? balance.PrimaryCurrency() - amount : 0);
    m_dirty = true;
    GameStats::IncreaseSpent(amount, PremiumType::Primary);
}

void GameManager::SpendSecondary(int amount) {
    amount = std::max(amount, 0);
    HoldSavesUntilAnswered();
    CurrenciesViewModel& balance = *DataStore().CurrencyData();
    balance.SetSecondaryCurrency(amount < balance.SecondaryCurrency() ? balance.SecondaryCurrency() - amount : 0);
    m_dirty = true;
    GameStats::IncreaseSpent(amount, PremiumType::Secondary);
}

// Compares the balance with the cost of the given stage in one currency. An exact match is enough,
// and no item means no.
bool GameManager::CanWeAffordItem(BaseItem* item, PremiumType purchaseMethod, int stage) const {
    if (!item) return false;
    const CurrencyPair cost = item->GetCurrencyCost(stage);
    const CurrenciesViewModel& balance = *DataStore().CurrencyData();
    switch (purchaseMethod) {
        case PremiumType::Primary: return balance.PrimaryCurrency() >= cost.primary;
        case PremiumType::Secondary: return balance.SecondaryCurrency() >= cost.secondary;
        // A purchase has to name one currency, so these two are refused even when the balances
        // would cover the cost.
        case PremiumType::None:
        case PremiumType::Both: return false;
    }
    return false;
}

// Checks and pays in one step. On false nothing was spent or reported, so the caller must not hand
// over the item.
bool GameManager::SpendCurrency(BaseItem* item, PremiumType purchaseMethod, int stage) {
    if (!CanWeAffordItem(item, purchaseMethod, stage)) return false;
    const CurrencyPair cost = item->GetCurrencyCost(stage);
    if (purchaseMethod == PremiumType::Secondary) {
        SpendSecondary(cost.secondary);
    } else {
        // Only Primary can arrive here, because CanWeAffordItem has turned away None and Both.
        SpendPrimary(cost.primary);
    }
    if (m_analytics) m_analytics->logPurchaseItem(item, purchaseMethod, stage);
    return true;
}

// Takes as many sails as there are, up to the amount, and returns true even if that was fewer.
// With 3 sails and an amount of 4, 3 are used and 0 remain; a negative amount uses none.
bool GameManager::UseSails(int amount) {
    UIGlobalDataStore& store = DataStore();
    const int before = store.NumSails();
    // The count is brought into range before the amount is measured against it, so it never goes below 0.
    const int sails = std::clamp(before, 0, std::max(store.MaxSails(), 0));
    const int used = std::clamp(amount, 0, sails);
    store.SetNumSails(sails - used);
    // From a full count, a new period begins now, so that the first lost sail takes a whole one to
    // come back. Below the maximum a period is already running and goes on; restarting it would
    // throw away the time waited.
    if (!m_repairStartTimeSet || before >= store.MaxSails()) StartRepairPeriod();
    m_dirty = true;
    ScheduleNotifications();
    OnUseSails(store.NumSails());
    return true;
}

// Adds sails up to the maximum. A count above the maximum is brought down to it whatever the
// amount, which SetVip uses with an amount of 0.
void GameManager::RepairSails(int amount, std::string_view context) {
    UIGlobalDataStore& store = DataStore();
    const int sails = store.NumSails();
    const int max = store.MaxSails();
    if (sails < max) {
        // Repairs by elapsed time pass no context and are not reported. The event carries the
        // count before the repair and the amount asked for, which can be more than is added.
        if (!context.empty()) {
            AnalyticManager::logEvent(
                "sailsRepaired", {"sailHealth", sails, "repairType", std::string(context), "repairAmount", amount});
        }
        // The subtraction is done in the wider type so that it cannot overflow. With 3 of 5 sails
        // and an amount of 10, min(10, 2) adds 2.
        const int added = static_cast<int>(std::min<long long>(amount, static_cast<long long>(max) - sails));
        store.SetNumSails(sails + added);
        m_dirty = true;
        OnRepairSails(store.NumSails());
    } else if (sails > max) {
        store.SetNumSails(max);
        m_dirty = true;
    }
    SetHasUpdated(true);
}

void GameManager::FreeSailsRepair() { RepairSails(DataStore().AdvertRepairQuantity(), "advert"); }

// Leaves m_dirty to its callers, which set it so that the new start is saved.
void GameManager::StartRepairPeriod() {
    m_repairStartTime = CurrentTime();
    m_repairStartTimeSet = true;
}

// Without a sails quest assigned, repairs are open from the beginning.
bool GameManager::SailsQuestComplete() const { return !m_sailsQuest || m_sailsQuest->State() == QuestState::Complete; }

// Turns the time since the period's start into whole repaired sails and a fraction from 0 to 1 for
// display. It works from a stored moment and not from frames, so time spent away from the game
// counts as well.
void GameManager::UpdateRepairs() {
    if (!SailsQuestComplete()) return;
    UIGlobalDataStore& store = DataStore();
    // With no start known there is nothing to measure from, so the first period begins here and
    // nothing is repaired yet.
    if (!m_repairStartTimeSet) {
        store.SetNormalisedRepairTime(0);
        StartRepairPeriod();
        m_dirty = true;
        return;
    }
    const DateTime now = CurrentTime();
    double elapsed = (now - m_repairStartTime).TotalSeconds();
    // A stored start can lie ahead of the present, for example after the device's clock was set
    // back. No sail is taken or given, and the fraction waits at 0 until that moment has passed.
    if (elapsed <= 0) {
        store.SetNormalisedRepairTime(0);
        return;
    }
    const double periods = elapsed / m_repairDuration;
    // The negated comparison also catches infinity and NaN, which a period of length 0 produces,
    // before the cast to int, where they would be undefined.
    if (m_repairDuration <= 0 || !(periods < std::numeric_limits<int>::max())) {
        // A start decades ago, or periods of no length: every missing sail is repaired, and a new period begins.
        RepairSails(std::max(store.MaxSails() - store.NumSails(), 0));
        StartRepairPeriod();
        m_dirty = true;
        store.SetNormalisedRepairTime(0);
        return;
    }
    // The cast drops the unfinished part. With periods of 600 seconds and 1500 elapsed, 2.5
    // periods become 2 sails.
    const int repaired = static_cast<int>(periods);
    if (repaired >= 1) {
        RepairSails(repaired);
        // The unfinished part is carried over by moving the start: 1500 - 2 * 600 = 300, so the
        // new start lies 300 seconds back and the fraction below becomes 0.5. Starting at the
        // present instead would lose those 300 seconds.
        const float carried = static_cast<float>(elapsed) - static_cast<float>(repaired) * m_repairDuration;
        m_repairStartTime = now - TimeSpan::FromSeconds(carried);
        // Set here although RepairSails may have set it: with full sails that call changes
        // nothing, but the moved start still has to be saved.
        m_dirty = true;
        elapsed = (now - m_repairStartTime).TotalSeconds();
    }
    store.SetNormalisedRepairTime(static_cast<float>(elapsed / m_repairDuration));
}

// Work is done only on a real change, so repeating the same mode neither refills the sails nor
// reports the achievement again.
void GameManager::SetVip(bool mode) {
    UIGlobalDataStore& store = DataStore();
    if (mode != store.Vip()) {
        store.SetVip(mode);
        if (mode) {
            // The maximum is read after the mode is set. Asking for that many fills up whatever is
            // missing, since RepairSails limits the amount.
            RepairSails(store.MaxSails(), "vip");
        } else if (store.NumSails() > store.MaxSails()) {
            RepairSails(0, "vip");
        }
        store.SetNumSails(store.NumSails());
        m_dirty = true;
        if (mode) SocialFlow::ReportProgress(AchievementID::achievement_special_captain, 1);
    }
    SetHasUpdated(true);
}

// Can be called repeatedly: what was scheduled before is cancelled first, so reminders do not pile
// up. The cancelling also comes before the settings are looked at, so a player who turned
// notifications off loses those still pending.
void GameManager::ScheduleNotifications() {
    m_notifications.CancelNotifications();
    const UIOptionsDataStore* options = DataAccess::OptionsData();
    // A player who turned notifications off in the settings is sent none, not only spared the ones already due.
    if (options && !options->Notifications()) return;
    m_notifications.SendSailsRepaired(*this);
    m_notifications.SendDayReminder();
    m_notifications.SendWeekReminder();
}

// Runs over several frames: it registers first, lets frames pass, and then cancels what was still
// scheduled from before.
Routine GameManager::InitNotifications() {
    m_notifications.RegisterNotifications();
    co_await EndOfFrame();
    co_await NextFrame();
    co_await EndOfFrame();
    m_notifications.CancelNotifications();
    co_await EndOfFrame();
    co_await NextFrame();
}

// Pays out a finished battle, updates the level's record and statistics, and then reports. The
// awards mark the balances as changed, and the record is complete before the quest manager saves
// it.
void GameManager::RegisterLevelCompleted(LevelQuest& level, const BonusData& bonus) {
    const int totalPrimary = bonus.TotalPrimary();
    const int totalSecondary = bonus.TotalSecondary();
    const int times = bonus.DoubleRewards ? 2 : 1;
    // The product is formed in the wider type and then capped: 1,500,000,000 doubled is
    // 3,000,000,000, which becomes 2,147,483,647 and not a negative number. Only the payout is
    // doubled; a total of 150 pays 300, while the best score below is compared with 150.
    AwardPrimary(static_cast<int>(
        std::min<long long>(static_cast<long long>(totalPrimary) * times, std::numeric_limits<int>::max())));
    AwardSecondary(static_cast<int>(
        std::min<long long>(static_cast<long long>(totalSecondary) * times, std::numeric_limits<int>::max())));

    // The best single totals, never doubled.
    LevelScoreData& score = level.ScoreData ? *level.ScoreData : level.ScoreData.emplace();
    score.Primary = std::max(score.Primary, totalPrimary);
    score.Secondary = std::max(score.Secondary, totalSecondary);
    score.NumPlayed = SaturatingAdd(score.NumPlayed, 1);
    score.Stars = 2;
    score.Date = Time::UtcNow();
    // Fixed once, at the first play after which the level is complete, and after NumPlayed was
    // raised so that this play counts. Completed on the third play it becomes 3, and later plays
    // leave it alone.
    if (score.Attempts == 0 && level.State() == QuestState::Complete) score.Attempts = score.NumPlayed;
    QuestManager::Instance().Save(level);

    const BattleViewModel& battle = *DataStore().LastBattle();
    // The result has to be counted before the statistics are saved and the leaderboards updated,
    // or both would lack this battle.
    GameStats::MissionResult(battle.Result());
    GameStats::Save();
    GameStats::UpdateLeaderboards();

    const Ship* player = ShipManager::Available() ? ShipManager::Instance().PlayerShip() : nullptr;
    // The player's ship or its hull may be gone by now; the health is then reported as 0.
    const Destructable* hull = player ? player->GetDestructable() : nullptr;
    const std::string outcome = EnumName(battle.Result());
    const std::string mode = EnumName(level.Category);
    AnalyticManager::logEvent(
        1, "level_complete",
        {"level_id", level.Name(), "outcome", outcome, "attempts", score.NumAttemptsToComplete(), "start_time",
         battle.StartTime, "duration", battle.EndTime - battle.StartTime, "gems_earned", totalPrimary, "gold_earned",
         totalSecondary, "mode", mode, "health_left", hull ? static_cast<int>(hull->Health()) : 0});

    const std::shared_ptr<ShipLoadout> loadout =
        ShipManager::Available() ? ShipManager::Instance().BattleLoadout() : nullptr;
    std::optional<std::vector<Value>> record = MissionRecord(level, mode, loadout.get(), DataStore().NumSails());
    // The first event has been sent by now. Without a mission record the second one is skipped,
    // and so is the shooting total below.
    if (!record) return;
    // The list alternates names and values, so additions have to come in pairs.
    record->insert(record->end(),
                   {"plunderedReward", bonus.PiligedSecondary, "shootingReward", bonus.Shots, "throwingReward",
                    bonus.Throws, "damageReward", bonus.Damage, "timeReward", bonus.Time, "coinsReward",
                    bonus.AwardSecondary, "totalReward", totalSecondary, "outcome", outcome});
    AnalyticManager::logEvent(2, "missionCompleted", *record);
    if (GameAnalytics* logger = m_analytics ? m_analytics.Get() : GameAnalytics::Instance()) {
        logger->TotalShootingReward = SaturatingAdd(logger->TotalShootingReward, bonus.Shots);
    }
}

void GameManager::SetTier(int tier) {
    DataStore().SetTier(static_cast<ItemTier>(tier));
    m_dirty = true;
}

// Opens the dataset and installs the handlers without reading anything; LoadDataset does that.
void GameManager::CreateDataset(const Services::CognitoSyncManager& syncManager) {
    m_dataset = syncManager.OpenOrCreateDataset("game");
    m_dataset->OnSyncSuccess.Add(this, &GameManager::HandleSyncSuccess);
    // The handler outlives no assumption about this object: it holds a Ref and tests it before the
    // call.
    m_dataset->OnSyncConflict = [self = Ref<GameManager>(this)](Services::Dataset& dataset,
                                                                const std::vector<SyncConflict>& conflicts) {
        if (self) return self->HandleSyncConflict(dataset, conflicts);
        return true;  // with no owner left, what is unresolved keeps the local value
    };
    m_dataset->OnDatasetMerged = [](Services::Dataset&, const std::vector<std::string>&) { return true; };
    m_dataset->OnDatasetDeleted = [](Services::Dataset&) { return true; };
}

// Brings the stored records into the game. The analytics choice comes after the settings, because
// it is read from them.
void GameManager::LoadDataset() {
    m_loaded = true;
    LoadGameData(false);
    LoadRewardData(false);
    LoadStats(false);
    LoadSettings();
    ApplyAnalyticsChoice();
    // The routine is started only on an object that is active in the hierarchy.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(InitNotifications());
}

void GameManager::LoadSettings() {
    UIOptionsDataStore* options = DataAccess::OptionsData();
    if (!options) return;
    const std::string text = m_dataset ? m_dataset->Get(c_cognito_settings).value_or("") : std::string();
    if (!text.empty()) {
        const auto readable = [](const std::string& copy) {
            UIOptionsDataStore trial;
            return Json::Overwrite(copy, trial);
        };
        // Tries the stored text first. If it does not read, a repair is attempted with a trial
        // store as the judge, and the repaired text is then read again from the dataset.
        const bool read = Json::Overwrite(text, *options) ||
                          (DataUtils::Repair(*m_dataset, c_cognito_settings, "is not of the kind expected", readable) &&
                           Json::Overwrite(m_dataset->Get(c_cognito_settings).value_or(""), *options));
        if (read) {
            options->UpdateAudioVoluems();
            Kestrune::Language::SetLanguage(options->Language(), true);
            return;
        }
        // Neither the text nor a repair could be read. Marking the record as started afresh lets
        // ResolveSettings prefer the other side's settings, and the device's language is applied
        // below.
        m_dataset->StartAfresh(c_cognito_settings, std::nullopt);
    }
    // The options say what was applied, so that the language menu and the next save keep it.
    const SystemLanguage device = Device::Current().language;
    // A language that the game does not have is recorded as English in the options.
    const bool supported = Kestrune::Language::SetLanguage(device, true) != Kestrune::Language::Code::INVALID;
    options->SetLanguage(supported ? device : SystemLanguage::English);
}

// Writes the settings at once. They are not covered by m_dirty, and SaveDataset does not write
// them.
void GameManager::SaveSettings() {
    UIOptionsDataStore* options = DataAccess::OptionsData();
    if (!options) return;
    // The choices take effect whether or not they can be kept.
    options->UpdateAudioVoluems();
    // Before the load, the store holds the defaults, which would overwrite the player's stored settings.
    if (m_loaded && m_dataset) {
        m_dataset->Put(c_cognito_settings, Json::Write(*options));
        // Turning notifications off takes back those already scheduled, as the next run's start would.
        if (!options->Notifications()) m_notifications.CancelNotifications();
    }
    ApplyAnalyticsChoice();
}

void GameManager::ApplyAnalyticsChoice() {
    const UIOptionsDataStore* options = DataAccess::OptionsData();
    if (m_analytics && options) m_analytics->SetDisabled(options->AnalyticsDisabled());
}

// Has three ways in: at the start it may repair the record, after a synchronisation it only reads
// it, and without a dataset it falls to the older layout, whose missing texts give the defaults.
void GameManager::LoadGameData(bool afterSync) {
    std::optional<SaveData> data;
    bool afresh = false;
    if (!m_dataset) {
    } else if (!afterSync) {
        data = DataUtils::LoadOrRepair<SaveData>(*m_dataset, c_cognito_save_data, afresh, GameRecordSense());
    } else if (!(data = DataUtils::Load<SaveData>(*m_dataset, c_cognito_save_data, GameRecordSense()))) {
        // After a synchronisation the state of this run is worth more than what came, when that cannot be read: it
        // is written back. The older layout was read at the start, and none of it came since.
        if (!m_dataset->Get(c_cognito_save_data).value_or("").empty()) m_dirty = true;
        return;
    }
    if (!data) {
        LoadOldDataFormat();
        // Not afresh means that no current record was found, as for a new player or one with the
        // older layout, and the values just loaded stand.
        if (!afresh) return;
        // No intact copy is left here: what the captain has reached shows the tier, and the record is written anew.
        m_dataset->StartAfresh(c_cognito_save_data, std::nullopt);
        const ItemTier reached = ReachedTier();
        DataStore().SetTier(reached);
        DataStore().SetFocusTier(reached);
        // Has to follow LoadOldDataFormat, which assigns the flag itself and would undo an earlier
        // setting.
        m_dirty = true;
        return;
    }
    UIGlobalDataStore& store = DataStore();
    store.CurrencyData()->SetPrimaryCurrency(data->primary);
    store.CurrencyData()->SetSecondaryCurrency(data->secondary);
    store.SetVip(data->vip);
    store.SetNumSails(data->num_sails);
    store.SetTier(GameRecordSense::StoredTier(data->tier));
    // A tier read as another is written so, not warned of at every start.
    if (static_cast<int>(store.Tier()) != data->tier) m_dirty = true;
    // The sails were set above, so that UpdateRepairs adds to the stored count what the time away
    // has earned: an hour at 600 seconds a period is 6 sails, up to the maximum. A start that does
    // not parse is left out.
    if (const std::optional<DateTime> start = DateTime::Parse(data->start_repair)) {
        m_repairStartTime = *start;
        m_repairStartTimeSet = true;
        UpdateRepairs();
    }
    // After a synchronisation an empty list is applied too and unlocks the buttons; at the start
    // it changes nothing.
    LoadLockedButtons(data->locked_buttons, afterSync);
    // Moved last, as the lines above still read it. SaveGameData fills this same record again.
    m_saveData = std::move(data);
}

void GameManager::LoadRewardData(bool afterSync) {
    if (!m_dataset) {
        m_rewardData.reset();
        return;
    }
    bool afresh = false;
    m_rewardData =
        afterSync ? DataUtils::Load<RewardData>(*m_dataset, c_cognito_reward_data, GameRecordSense())
                  : DataUtils::LoadOrRepair<RewardData>(*m_dataset, c_cognito_reward_data, afresh, GameRecordSense());
    if (afresh) m_dataset->StartAfresh(c_cognito_reward_data, std::nullopt);
}

// The records are made and moved in, as clang cannot yet make a class's nested record in place.
GameManager::RewardData& GameManager::RewardRecord() {
    // Made on first use, so a player without a stored reward record gets an empty one to write
    // into.
    return m_rewardData ? *m_rewardData : m_rewardData.emplace(RewardData{});
}

// SaveDataset does not cover the rewards, so whoever changes the record has to call this. Without
// a record nothing is written.
void GameManager::SaveRewardData() {
    if (m_loaded && m_dataset && m_rewardData) DataUtils::Save(*m_dataset, c_cognito_reward_data, *m_rewardData);
}

void GameManager::TestDailyReward() {
    // Puts the last reward 14 hours before the present, as text, and leaves the run of rewards as
    // it is.
    RewardRecord().m_lastRewardDate = (CurrentTime() - TimeSpan::FromHours(14)).ToString();
    SaveRewardData();
}

void GameManager::ResetDailyReward() {
    // The run is set first because the call below writes the record.
    RewardRecord().m_rewardRun = 0;
    TestDailyReward();
}

void GameManager::LoadStats(bool afterSync) {
    if (!m_dataset) {
        m_stats = GameStats();
        return;
    }
    bool afresh = false;
    std::optional<GameStats> stats =
        afterSync ? DataUtils::Load<GameStats>(*m_dataset, c_cognito_stats, GameRecordSense())
                  : DataUtils::LoadOrRepair<GameStats>(*m_dataset, c_cognito_stats, afresh, GameRecordSense());
    if (afresh) m_dataset->StartAfresh(c_cognito_stats, std::nullopt);
    // A text that is there but cannot be read leaves m_stats untouched. A missing or empty one
    // goes on to the last line and resets the statistics.
    if (!stats && afterSync && !m_dataset->Get(c_cognito_stats).value_or("").empty()) {
        m_stats.SetDirty(true);  // what this run counted is written back over what cannot be read
        return;
    }
    m_stats = std::move(stats).value_or(GameStats());
}

// Reads the layout in which each value had its own key. A key that is missing or does not parse
// gives a default: balances of 0, no vip, full sails and tier 1.
void GameManager::LoadOldDataFormat() {
    const auto text = [this](std::string_view key) {
        return m_dataset ? m_dataset->Get(key).value_or("") : std::string();
    };
    UIGlobalDataStore& store = DataStore();
    store.CurrencyData()->SetPrimaryCurrency(ParseInt(text(c_cognito_primary_currency_key)).value_or(0));
    store.CurrencyData()->SetSecondaryCurrency(ParseInt(text(c_cognito_secondary_currency_key)).value_or(0));
    store.SetVip(ParseBool(text(c_cognito_vip)).value_or(false));
    const int sails = ParseInt(text(c_cognito_numsails_key)).value_or(store.MaxSails());
    // Until the sails quest is complete the count is 2, whatever was stored.
    store.SetNumSails(SailsQuestComplete() ? sails : 2);
    const int storedTier = ParseInt(text(c_cognito_current_tier)).value_or(1);
    const ItemTier tier = GameRecordSense::StoredTier(storedTier);
    store.SetTier(tier);
    store.SetFocusTier(tier);
    const std::string start = text(c_cognito_repair_start_time);
    if (const std::optional<DateTime> date = start.empty() ? std::nullopt : DateTime::Parse(start)) {
        m_repairStartTime = *date;
        m_repairStartTimeSet = true;
        UpdateRepairs();
    }
    const std::string locked = text(c_cognito_locked_buttons);
    if (!locked.empty()) {
        if (const std::optional<IdentifiersData> ids = Json::Read<IdentifiersData>(locked)) {
            LoadLockedButtons(ids->identifiers, false);
        } else {
            Log::Warning("The saved record \"{0}\" is not of the kind expected, and is left out",
                         c_cognito_locked_buttons);
        }
    }
    // The older layout is rewritten only when something changes, or a tier was read as another.
    m_dirty = static_cast<int>(tier) != storedTier;
}

// Turns stored names into identifiers. Names that match no button and repeated names are dropped,
// so the list can come out shorter than the names, or empty.
void GameManager::LoadLockedButtons(const std::vector<std::string>& names, bool applyEmpty) {
    if (names.empty() && !applyEmpty) return;
    const std::vector<Identifier*> buttons = Resources::LoadAll<Identifier>("Data/Identifiers/Buttons");
    IdentifierList locked;
    for (const std::string& name : names) {
        const auto found = std::ranges::find_if(buttons, [&](const Identifier* id) { return id->Name() == name; });
        if (found != buttons.end() && std::ranges::find(locked, Ref<Identifier>(*found)) == locked.end()) {
            locked.emplace_back(*found);
        }
    }
    // The handler is taken off while the list is set, so that loading is not handled like a change
    // made in play, and is put back right after.
    ButtonHandler::OnLockedButtonsUpdated->Remove(this, &GameManager::HandleLockedButtonsUpdated);
    ButtonHandler::SetLockedButtons(std::move(locked));
    ButtonHandler::OnLockedButtonsUpdated->Add(this, &GameManager::HandleLockedButtonsUpdated);
}

// Both parts check their own flag, so a call without changes writes nothing.
void GameManager::SaveDataset() {
    if (!m_loaded || !m_dataset) return;
    SaveStats();
    SaveGameData();
}

// The flag is cleared after the write, so an unchanged set of statistics is not written again.
void GameManager::SaveStats() {
    if (!m_loaded || !m_dataset || !m_stats.Dirty()) return;
    DataUtils::Save(*m_dataset, c_cognito_stats, m_stats);
    m_stats.SetDirty(false);
}

void GameManager::SaveGameData() {
    if (!m_loaded || !m_dataset || !m_dirty) return;
    const UIGlobalDataStore& store = DataStore();
    SaveData& data = m_saveData ? *m_saveData : m_saveData.emplace(SaveData{});
    data.primary = store.CurrencyData()->PrimaryCurrency();
    data.secondary = store.CurrencyData()->SecondaryCurrency();
    data.vip = store.Vip();
    data.num_sails = store.NumSails();
    data.tier = static_cast<int>(store.Tier());
    // An empty text stands for no period begun.
    data.start_repair = m_repairStartTimeSet ? m_repairStartTime.ToString() : std::string();
    // The record is reused from the last load or save, so the old names have to go first, or they
    // would pile up.
    data.locked_buttons.clear();
    if (const std::optional<IdentifierList>& locked = ButtonHandler::LockedButtons()) {
        for (const Ref<Identifier>& id : *locked) {
            if (id) data.locked_buttons.push_back(id->Name());
        }
    }
    DataUtils::Save(*m_dataset, c_cognito_save_data, data);
    m_dirty = false;
    // The keys of the older layout are removed once the new record is written, so the values are
    // never without a stored copy. Removing them first could lose them if the write did not
    // happen.
    for (const std::string_view key :
         {c_cognito_primary_currency_key, c_cognito_secondary_currency_key, c_cognito_numsails_key,
          c_cognito_repair_start_time, c_cognito_current_tier, c_cognito_vip, c_cognito_locked_buttons}) {
        m_dataset->Remove(key);
    }
}

bool GameManager::HandleSyncConflict(Services::Dataset& dataset, const std::vector<SyncConflict>& conflicts) {
    // Starts a new list, dropping one left from an earlier conflict. It is kept as a member
    // because HandleSyncSuccess has to load these records later.
    std::vector<Record>& resolved = m_resolvedRecords.emplace();
    for (const SyncConflict& conflict : conflicts) {
        const std::string& key = conflict.Key();
        if (key == c_cognito_stats) {
            resolved.push_back(ResolveStats(conflict));
        } else if (key == c_cognito_settings) {
            resolved.push_back(ResolveSettings(conflict));
        } else if (key == c_cognito_save_data) {
            resolved.push_back(ResolveNewerSound<SaveData>(conflict));
        } else if (key == c_cognito_reward_data) {
            resolved.push_back(ResolveNewerSound<RewardData>(conflict));
        } else {
            // Keys without a rule of their own go by date alone, and a tie keeps the local record.
            resolved.push_back(Earlier(conflict.LocalRecord, conflict.RemoteRecord)
                                   ? conflict.ResolveWithRemoteRecord()
                                   : conflict.ResolveWithLocalRecord());
        }
    }
    dataset.Resolve(resolved);
    return true;
}

void GameManager::HandleSyncSuccess(Services::Dataset&, const Services::SyncSuccessEventArgs& event) {
    // The list is moved out and reset before loading, so the next success does not apply it again.
    // The resolved records are loaded before the updated ones.
    if (m_resolvedRecords) {
        const std::vector<Record> resolved = std::move(*m_resolvedRecords);
        m_resolvedRecords.reset();
        LoadData(resolved);
    }
    LoadData(event.UpdatedRecords);
}

void GameManager::LoadData(const std::vector<Record>& records) {
    // A record serves only as a sign of which part to reload; the value is read from the dataset.
    // Other keys, the settings among them, are not applied here.
    for (const Record& record : records) {
        if (record.Key == c_cognito_save_data) {
            LoadGameData(true);
        } else if (record.Key == c_cognito_stats) {
            LoadStats(true);
        } else if (record.Key == c_cognito_reward_data) {
            LoadRewardData(true);
        }
    }
}
