/*
 * Keeps the tavern map's entries in step with the quests and with what is selected. UpdateData
 * makes an entry for each location quest it has not met, then sorts, binds and refreshes the
 * entries. Selecting a location builds its island entries from its quest and announces the change.
 * The selection overloads that take a raw pointer find the owning pointer in the lists and pass it
 * to the overloads that take a shared one, which do the work.
 */
#include "game/views/ui_tavern_data_store.h"

#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/campaign/location_quest.h"

REFLECT(UITavernDataStore, Kestrune::DataStoreObject) {
    FIELD(m_clansIntroQuest);
    PROPERTY(ClansIntroQuest);
    PROPERTY(ObservableLocations);
    PROPERTY(ObservableIslands);
    PROPERTY(SelectedLocation);
    PROPERTY(SelectedIsland);
}

void UITavernDataStore::UpdateData(const BoundValue&) {
    if (QuestManager::Available()) {
        for (const Ref<Quest>& quest : QuestManager::Instance().Quests()) {
            auto* location = Cast<LocationQuest>(quest.Get());
            if (!location) continue;
            // Entries are matched by the address of their quest, so a repeated update keeps the
            // existing view models and the selection that points to one of them.
            const bool known =
                std::ranges::any_of(m_locations, [&](const auto& entry) { return entry->SourceQuest() == location; });
            if (known) continue;
            m_locations.push_back(std::make_shared<LocationViewModel>());
            m_locations.back()->SetSourceQuest(location);
        }
    }
    // New entries reach the observable list here, so this must come before the loop that walks
    // that list.
    BindObservableLists();
    for (int i = 0; i < m_observableLocations->Count(); ++i) {
        const auto entry = m_observableLocations->Item(i);
        if (entry && entry->SourceQuest()) entry->UpdateData(BoundValue(*entry->SourceQuest()));
    }
}

void UITavernDataStore::BindObservableLists() {
    // Equal tiers keep their order: tiers 2, 1, 2 become 1, 2, 2 with the two 2s as they were.
    std::ranges::stable_sort(m_locations, {}, [](const auto& entry) { return entry->Tier(); });
    LocationList::UpdateList(m_observableLocations, m_locations, 0);
    SetObservableLocations(m_observableLocations);
}

void UITavernDataStore::SetSelectedLocation(LocationViewModel* location) {
    const auto found = std::ranges::find(m_locations, location, &std::shared_ptr<LocationViewModel>::get);
    // A null or unlisted location ends up as an empty pointer, which clears the selection.
    SetSelectedLocation(found != m_locations.end() ? *found : nullptr);
}

void UITavernDataStore::SetSelectedLocation(std::shared_ptr<LocationViewModel> location) {
    if (location == m_selectedLocation) return;
    if (m_selectedLocation) m_selectedLocation->SetSelected(false);
    m_selectedLocation = std::move(location);
    NotifyPropertyChanged("SelectedLocation");
    if (m_selectedLocation) {
        std::vector<std::shared_ptr<IslandViewModel>> islands;
        if (auto* quest = Cast<LocationQuest>(m_selectedLocation->SourceQuest())) {
            for (const Ref<IslandData>& island : quest->RankedIslands()) {
                if (!island) continue;
                islands.push_back(std::make_shared<IslandViewModel>());
                islands.back()->UpdateData(BoundValue(*island));
            }
        }
        m_selectedLocation->SetSelected(true);
        IslandList::UpdateList(m_observableIslands, std::move(islands), 0);
        SetObservableIslands(m_observableIslands);
    }
    // Comes last, so that listeners already find the new location's islands in the list.
    OnLocationChanged(m_selectedLocation.get());
}

void UITavernDataStore::SetSelectedIsland(IslandViewModel* island) {
    std::shared_ptr<IslandViewModel> entry;
    if (island && m_observableIslands) {
        entry = m_observableIslands->Find([&](IslandViewModel& candidate) { return &candidate == island; });
    }
    SetSelectedIsland(std::move(entry));
}

void UITavernDataStore::SetSelectedIsland(std::shared_ptr<IslandViewModel> island) {
    // The old island is reset first: if the same one is chosen again, the reverse order would
    // leave it "normal".
    if (m_selectedIsland) {
        m_selectedIsland->SetSelected(false);
        m_selectedIsland->SetButtonState("normal");
    }
    m_selectedIsland = std::move(island);
    if (m_selectedIsland) {
        m_selectedIsland->SetSelected(true);
        m_selectedIsland->BindObservableLists();
        m_selectedIsland->SetButtonState("selected");
    }
    NotifyPropertyChanged("SelectedIsland");
}
