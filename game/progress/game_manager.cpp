#include "game/progress/game_manager.h"

#include <cmath>
#include <limits>

#include "engine/input/input.h"
#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/quest.h"
#include "framework/ui/buttons/button_handler.h"
#include "game/items/base_item.h"
#include "game/progress/ui_global_data_store.h"

REFLECT(GameManager, StateBehaviour) {
    FIELD(m_dataStore);
    FIELD(m_repairDuration);
    FIELD(m_sailsQuest);
    FIELD(m_backButtonHandler);
}

namespace {

WorldLocal<Ref<GameManager>> s_instance;

}  // namespace

GameManager* GameManager::Instance() { return s_instance->Get(); }

UIGlobalDataStore& GameManager::DataStore() const { return Require(m_dataStore.Get()); }

void GameManager::Awake() { *s_instance = this; }

void GameManager::Enter() {
    StateBehaviour::Enter();
    if (!Instance()) *s_instance = this;
}

void GameManager::OnDestroy() {
    if (Instance() == this) *s_instance = nullptr;
}

void GameManager::Update() {
    if (Input::KeyPressed(Key::Escape) && m_backButtonHandler) m_backButtonHandler->StateBehaviourButton("back");
}

DateTime GameManager::CurrentTime() {
    const auto realtime = static_cast<float>(Time::Realtime());
    if (!m_baseTimeSet) {
        m_baseTime = Time::UtcNow();
        m_baseTimeRealtime = realtime;
        m_baseTimeSet = true;
    }
    const float ticks = (realtime - m_baseTimeRealtime) * 10'000'000.0f;
    return m_baseTime + TimeSpan::FromTicks(static_cast<std::int64_t>(ticks));
}

DateTime GameManager::BaseTime() {
    (void)CurrentTime();
    return m_baseTime;
}

DateTime GameManager::SailsRepairDate() const {
    const UIGlobalDataStore& store = DataStore();
    const int missing = store.MaxSails() - store.NumSails();
    const DateTime now = Time::UtcNow();
    if (missing < 1) return now;
    const float seconds =
        (1 - store.NormalisedRepairTime()) * m_repairDuration + static_cast<float>(missing - 1) * m_repairDuration + 60;
    return now + TimeSpan::FromSeconds(seconds);
}

void GameManager::AwardPrimary(int amount) {
    CurrenciesViewModel& balance = *DataStore().CurrencyData();
    balance.SetPrimaryCurrency(SaturatingAdd(balance.PrimaryCurrency(), amount));
    m_dirty = true;
    GameStats::IncreaseEarned(amount, PremiumType::Primary);
}

void GameManager::AwardSecondary(int amount) {
    CurrenciesViewModel& balance = *DataStore().CurrencyData();
    balance.SetSecondaryCurrency(SaturatingAdd(balance.SecondaryCurrency(), amount));
    m_dirty = true;
    GameStats::IncreaseEarned(amount, PremiumType::Secondary);
}

void GameManager::SpendPrimary(int amount) {
    CurrenciesViewModel& balance = *DataStore().CurrencyData();
    balance.SetPrimaryCurrency(amount < balance.PrimaryCurrency() ? balance.PrimaryCurrency() - amount : 0);
    m_dirty = true;
    GameStats::IncreaseSpent(amount, PremiumType::Primary);
}

void GameManager::SpendSecondary(int amount) {
    CurrenciesViewModel& balance = *DataStore().CurrencyData();
    balance.SetSecondaryCurrency(amount < balance.SecondaryCurrency() ? balance.SecondaryCurrency() - amount : 0);
    m_dirty = true;
    GameStats::IncreaseSpent(amount, PremiumType::Secondary);
}

bool GameManager::CanWeAffordItem(BaseItem* item, PremiumType purchaseMethod, int stage) const {
    if (!item) return false;
    const CurrencyPair cost = item->GetCurrencyCost(stage);
    const CurrenciesViewModel& balance = *DataStore().CurrencyData();
    switch (purchaseMethod) {
        case PremiumType::Primary: return balance.PrimaryCurrency() >= cost.primary;
        case PremiumType::Secondary: return balance.SecondaryCurrency() >= cost.secondary;
        case PremiumType::None:
        case PremiumType::Both: return false;
    }
    return false;
}

bool GameManager::SpendCurrency(BaseItem* item, PremiumType purchaseMethod, int stage) {
    if (!CanWeAffordItem(item, purchaseMethod, stage)) return false;
    const CurrencyPair cost = item->GetCurrencyCost(stage);
    if (purchaseMethod == PremiumType::Secondary) {
        SpendSecondary(cost.secondary);
    } else {
        SpendPrimary(cost.primary);
    }
    return true;
}

bool GameManager::UseSails(int amount) {
    UIGlobalDataStore& store = DataStore();
    const int before = store.NumSails();
    // The count is brought into range before the amount is measured against it, so it never goes below 0.
    const int sails = std::clamp(before, 0, std::max(store.MaxSails(), 0));
    const int used = std::clamp(amount, 0, sails);
    store.SetNumSails(sails - used);
    if (!m_repairStartTimeSet || before >= store.MaxSails()) StartRepairPeriod();
    m_dirty = true;
    OnUseSails(store.NumSails());
    return true;
}

void GameManager::RepairSails(int amount, std::string_view context) {
    UIGlobalDataStore& store = DataStore();
    const int sails = store.NumSails();
    const int max = store.MaxSails();
    if (sails < max) {
        (void)context;  // names the repair in the analytics, which come with their own logger
        const int added = static_cast<int>(std::min<long long>(amount, static_cast<long long>(max) - sails));
        store.SetNumSails(sails + added);
        m_dirty = true;
        OnRepairSails(store.NumSails());
    } else if (sails > max) {
        store.SetNumSails(max);
        m_dirty = true;
    }
    m_hasUpdated = true;
}

void GameManager::FreeSailsRepair() { RepairSails(DataStore().AdvertRepairQuantity(), "advert"); }

void GameManager::StartRepairPeriod() {
    m_repairStartTime = CurrentTime();
    m_repairStartTimeSet = true;
}

bool GameManager::SailsQuestComplete() const { return !m_sailsQuest || m_sailsQuest->State() == QuestState::Complete; }

void GameManager::UpdateRepairs() {
    if (!SailsQuestComplete()) return;
    UIGlobalDataStore& store = DataStore();
    if (!m_repairStartTimeSet) {
        store.SetNormalisedRepairTime(0);
        StartRepairPeriod();
        m_dirty = true;
        return;
    }
    const DateTime now = CurrentTime();
    double elapsed = (now - m_repairStartTime).TotalSeconds();
    if (elapsed <= 0) {
        store.SetNormalisedRepairTime(0);
        return;
    }
    const double periods = elapsed / m_repairDuration;
    if (m_repairDuration <= 0 || !(periods < std::numeric_limits<int>::max())) {
        // A start decades ago, or periods of no length: every missing sail is repaired, and a new period begins.
        RepairSails(std::max(store.MaxSails() - store.NumSails(), 0));
        StartRepairPeriod();
        m_dirty = true;
        store.SetNormalisedRepairTime(0);
        return;
    }
    const int repaired = static_cast<int>(periods);
    if (repaired >= 1) {
        RepairSails(repaired);
        const float carried = static_cast<float>(elapsed) - static_cast<float>(repaired) * m_repairDuration;
        m_repairStartTime = now - TimeSpan::FromSeconds(carried);
        m_dirty = true;
        elapsed = (now - m_repairStartTime).TotalSeconds();
    }
    store.SetNormalisedRepairTime(static_cast<float>(elapsed / m_repairDuration));
}

void GameManager::SetVip(bool mode) {
    UIGlobalDataStore& store = DataStore();
    if (mode != store.Vip()) {
        store.SetVip(mode);
        if (mode) {
            RepairSails(store.MaxSails(), "vip");
        } else if (store.NumSails() > store.MaxSails()) {
            RepairSails(0, "vip");
        }
        store.SetNumSails(store.NumSails());
        m_dirty = true;
    }
    m_hasUpdated = true;
}

void GameManager::SetTier(int tier) {
    DataStore().SetTier(static_cast<ItemTier>(tier));
    m_dirty = true;
}
