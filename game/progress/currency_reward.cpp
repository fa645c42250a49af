/*
 * Works out a quest's pay from economy units each time it is asked, so the amount follows the
 * current economy table.
 */
#include "game/progress/currency_reward.h"

#include "engine/reflection/reflect.h"
#include "game/items/economy_data.h"
#include "game/progress/game_manager.h"

REFLECT(CurrencyReward, QuestReward) {
    // In unit prices, as the economy turns them into gems or gold.
    FIELD(m_units).Range(0, 1000);
    FIELD(m_type);
}

int CurrencyReward::Value() const {
    const CurrencyPair rewards = EconomyData::CalculateRewards(m_units, 0);
    // CalculateRewards gives both amounts; every type but Primary takes the secondary one.
    return m_type == PremiumType::Primary ? rewards.primary : rewards.secondary;
}

void CurrencyReward::ApplyReward() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (m_type == PremiumType::Primary) {
        manager->AwardPrimary(Value());
    } else {
        manager->AwardSecondary(Value());
    }
}
