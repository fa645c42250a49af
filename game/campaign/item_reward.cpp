/*
 * Unlocks each listed item with everything bundled below it, saves once for the whole reward, and
 * then raises the event.
 */
#include "game/campaign/item_reward.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/dialogs/simple_dialog_object.h"
#include "game/items/item_manager.h"

REFLECT(ItemReward, QuestReward) {
    FIELD(m_dialogData);
    FIELD(m_items);
    FIELD(m_flowTag);
}

namespace {

/// The item, then its bundle, depth first. The catalogue is authored without cycles.
void Award(ItemManager& manager, Kestrune::Item& item) {
    manager.UnLockItem(item);
    for (const std::shared_ptr<Kestrune::ItemReference>& reference : item.BundledItems()) {
        if (reference && reference->GetItem()) Award(manager, *reference->GetItem());
    }
}

}  // namespace

void ItemReward::ApplyReward() {
    if (m_items.empty()) return;
    ItemManager& manager = ItemManager::Instance();
    // The loop runs over a copy, so it stays valid if the list, which `Items()` hands out for
    // changes, is altered while items unlock.
    for (const Ref<Kestrune::Item>& item : std::vector(m_items)) {
        if (item) Award(manager, *item);
    }
    // Saving comes before the event, so listeners run after the unlocks are saved.
    manager.Save();
    (*OnItemReward)(*this);
}
