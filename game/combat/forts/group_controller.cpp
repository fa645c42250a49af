/*
 * Runs turns for a set of group items with a single timer, which measures the turn while an item
 * is active and the pause otherwise. A turn ends when its time runs out or when the item reports
 * completion.
 */
#include "game/combat/forts/group_controller.h"

#include "engine/reflection/reflect.h"

REFLECT(GroupController, Component) {
    FIELD(m_groupItems);
    FIELD(m_delay);
    FIELD(m_activeDuration);
    FIELD(m_allowRepeats);
    METHOD(FindGroupItems);
}

void GroupController::FindGroupItems() {
    m_groupItems.clear();
    for (IGroupItem* item : GetComponentsInChildren<IGroupItem>()) m_groupItems.push_back(Cast<Component>(item));
}

void GroupController::Start() {
    m_items.clear();
    for (const Ref<Component>& component : m_groupItems) {
        // Empty entries and components that are not group items are left out here.
        if (IGroupItem* item = component ? Cast<IGroupItem>(component.Get()) : nullptr) m_items.push_back(item);
    }
    m_tempList.reserve(10);
}

void GroupController::Update() {
    m_timer -= Time::DeltaTime();
    if (m_activeItem) {
        if (m_timer > 0) return;
        IGroupItem& item = *m_activeItem;
        // The item is let go before Deactivate, so a completion that it raises while shutting
        // down, as a sinking platform does, is not taken for a turn finished by itself.
        m_activeItem = nullptr;
        item.OnComplete().Remove(this, &GroupController::HandleComplete);
        m_timer = m_delay;
        item.Deactivate();
        return;
    }
    // OnEnable sets the timer to 0, so the first Update takes it below 0 and chooses at once.
    if (m_timer >= 0) return;
    m_activeItem = ChooseItem();
    if (m_activeItem && m_activeItem->Activate()) {
        m_timer = m_activeDuration;
        m_activeItem->OnComplete().Add(this, &GroupController::HandleComplete);
    }
}

IGroupItem* GroupController::ChooseItem() const {
    m_tempList.clear();
    for (IGroupItem* item : m_items) {
        if (item) m_tempList.push_back(item);
    }
    if (!m_allowRepeats && m_lastItem) std::erase(m_tempList, m_lastItem.Get());
    while (!m_tempList.empty()) {
        const int drawn = Random().Range(0, CountOf(m_tempList));
        if (m_tempList[drawn]->Available()) return m_tempList[drawn];
        // Each unavailable draw shrinks the list, so the search ends.
        m_tempList.erase(m_tempList.begin() + drawn);
    }
    // The last finisher may still repeat when nobody else can go.
    return m_lastItem && m_lastItem->Available() ? m_lastItem.Get() : nullptr;
}

void GroupController::HandleComplete(IGroupItem& item) {
    if (&item != m_activeItem.Get()) return;
    m_timer = m_delay;
    item.OnComplete().Remove(this, &GroupController::HandleComplete);
    m_activeItem = nullptr;
    m_lastItem = &item;
}
