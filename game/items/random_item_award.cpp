/*
 * Keeps one static pool of items the player could still unlock and hands one out when an object
 * carrying the component is destroyed. UpdateUnlockableItems has to fill the pool first, since
 * SelectItem returns null until then. Start subscribes HandleDestroyed, which draws an item from
 * the component's groups and passes it to TheGame.
 */
#include "game/items/random_item_award.h"

#include <cmath>

#include "engine/reflection/reflect.h"
#include "game/battle/the_game.h"
#include "game/combat/destructable.h"
#include "game/items/item_manager.h"

REFLECT(RandomItemAward, Component) { FIELD(m_itemGroups); }

void RandomItemAward::UpdateUnlockableItems() {
    std::vector<Ref<BaseItem>> pool;
    for (Kestrune::Item* item : ItemManager::Instance().Items()) {
        auto* shopItem = Cast<BaseItem>(item);
        if (!shopItem || !shopItem->Locked() || !shopItem->Purchasable()) continue;
        if (shopItem->Mode() != Kestrune::Item::ItemMode::Unlockable) continue;
        pool.push_back(shopItem);
    }
    std::ranges::stable_sort(pool, {}, [](const BaseItem* item) { return item->Desirability(); });
    *m_items = std::move(pool);
}

BaseItem* RandomItemAward::SelectItem(const std::vector<Ref<Kestrune::ItemGroup>>& groups) {
    if (!*m_items) return nullptr;
    std::vector<Ref<BaseItem>> candidates;
    for (BaseItem* item : **m_items) {
        if (item && Contains(groups, Ref<Kestrune::ItemGroup>(item->GetItemGroup()))) candidates.push_back(item);
    }
    if (candidates.empty()) return nullptr;
    const float draw = Random().Value();
    const int count = CountOf(candidates);
    // Squaring the draw leans towards the front, where desirability is lowest: with 10 candidates
    // a draw of 0.5 gives index 2 and 0.9 gives 8. The clamp covers a draw of exactly 1, which
    // would give 10.
    const int index = std::clamp(static_cast<int>(std::floor(static_cast<float>(count) * draw * draw)), 0, count - 1);
    BaseItem* picked = candidates[index];
    // Taken out of the shared pool so that a later draw does not return this entry again.
    RemoveFirst(**m_items, Ref<BaseItem>(picked));
    return picked;
}

void RandomItemAward::Start() {
    m_destructable = GetComponent<Destructable>();
    m_rewardItem = nullptr;
    if (m_destructable) m_destructable->OnDestroyed.Add(this, &RandomItemAward::HandleDestroyed);
}

void RandomItemAward::HandleDestroyed(IDestructable&, Transform*) {
    m_rewardItem = SelectItem(m_itemGroups);
    if (m_rewardItem && TheGame::Instance()) TheGame::Instance()->RewardItem(*m_rewardItem, 0.5f);
}
