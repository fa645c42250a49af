/*
 * Drives the world map and the tavern's list of locations together for two tree nodes. The tour
 * unlocks its locations on start, walks a timer and an index through them tick by tick, and locks
 * them again on stop; it leaves its result at Running, so it is the tree that ends it. The other
 * node picks a list entry by tier and succeeds within its own start. Both write the selection
 * through the tavern data store and do without it when it is unset.
 */
#include "game/script/map_actions.h"

#include "engine/reflection/reflect.h"
#include "framework/motion/cameras/camera_orbit.h"
#include "game/campaign/location_quest.h"
#include "game/campaign/map_scene.h"
#include "game/items/faction.h"
#include "game/progress/data_access.h"
#include "game/views/ui_global_data_store.h"
#include "game/views/ui_tavern_data_store.h"

using enum Kestrune::BT::NodeResult;

REFLECT(ClansIntroAction, Kestrune::BT::ActionNode) {
    FIELD(m_locations);
    FIELD(m_panTime);
    FIELD(m_holdTime);
    FIELD(m_loopCameras);
    FIELD(m_tavernData);
}

REFLECT(SelectLocationAction, Kestrune::BT::ActionNode) {
    FIELD(m_location);
    FIELD(m_showPreviousTier);
    FIELD(m_tavernData);
}

namespace {

// Matches by the quest itself, not by tier as SelectLocationAction does. The result is empty
// without a data store or a list.
std::shared_ptr<LocationViewModel> EntryOf(const UITavernDataStore* data, const LocationQuest* location) {
    if (!data || !data->ObservableLocations()) return nullptr;
    return data->ObservableLocations()->Find([&](LocationViewModel& entry) { return entry.SourceQuest() == location; });
}

}  // namespace

void ClansIntroAction::StartNode() {
    SetResult(Running);
    m_started = true;
    m_index = 0;
    MapScene* map = MapScene::Instance();
    if (map) {
        // A location the map does not show is passed over.
        for (const Ref<LocationQuest>& location : m_locations) {
            if (MapLocation* shown = location ? map->UnLock(location, true) : nullptr) shown->SetFocus(false);
        }
    }
    if (m_tavernData && m_tavernData->ObservableLocations()) {
        const auto& list = *m_tavernData->ObservableLocations();
        for (int i = 0; i < list.Count(); ++i)
            if (const auto entry = list.Item(i)) entry->SetButtonState("normal");
    }
    if (map) map->ShowLocationFlags();
    ShowLocation(m_locations.empty() ? nullptr : m_locations.front().Get());
    // The first location gets the hold time alone, later ones the pan and the hold. With the
    // default 2 and 1 and three locations, the index moves on just after 1, 4 and 7 seconds.
    m_timer = m_holdTime;
}

// On null the map still gets the focus call, but the selected entry stays as it was.
void ClansIntroAction::ShowLocation(LocationQuest* location) {
    m_currentLocation = location;
    if (MapScene* map = MapScene::Instance()) map->FocusOnLocation(location, true, m_panTime);
    if (location && m_tavernData) m_tavernData->SetSelectedLocation(EntryOf(m_tavernData, location));
}

void ClansIntroAction::TickNode() {
    const int count = CountOf(m_locations);
    if (m_index < count && m_tavernData && m_tavernData->ObservableLocations())
        m_tavernData->ObservableLocations()->SetScrollTo(m_index);
    m_timer -= Time::DeltaTime();
    MapScene* map = MapScene::Instance();
    if (m_timer < 0) {
        ++m_index;
        // The test on `count` also keeps the modulo below from dividing by zero when there are no
        // locations.
        if (m_loopCameras && count > 0) {
            m_index %= count;
            ShowLocation(m_locations[m_index]);
        } else if (m_index == count) {
            // Reached once: later timeouts push the index past the count, and then neither branch
            // runs.
            if (map) map->SetOrbitCamera();
            m_currentLocation = nullptr;
            if (map) map->FocusOnLocation(nullptr, true, m_panTime);
        } else if (m_index < count) {
            ShowLocation(m_locations[m_index]);
        }
        m_timer = m_panTime + m_holdTime;
    }
    if (map && map->OrbitCamera()) map->OrbitCamera()->Rotate();
}

void ClansIntroAction::StopNode() {
    // Cleared here so that a CloseDown after a normal stop does nothing.
    m_started = false;
    MapScene* map = MapScene::Instance();
    if (map) map->SetDefaultCamera();
    if (m_tavernData) {
        // The cast chooses the raw pointer overload; a bare nullptr would fit the shared pointer
        // as well.
        m_tavernData->SetSelectedLocation(static_cast<LocationViewModel*>(nullptr));
        if (m_tavernData->ObservableLocations()) m_tavernData->ObservableLocations()->SetFocus(0);
    }
    if (map) {
        map->HideLocationFlags();
        for (const Ref<LocationQuest>& location : m_locations) map->Lock(location);
    }
}

void ClansIntroAction::CloseDown() {
    if (m_started) StopNode();
}

void SelectLocationAction::StartNode() {
    int tier = 1;
    if (m_location) {
        // A location without a faction counts as tier 1, as does having neither a location nor
        // global data.
        tier = m_location->Faction() ? static_cast<int>(m_location->Faction()->Tier) : 1;
    } else if (const UIGlobalDataStore* global = DataAccess::GlobalData()) {
        tier = static_cast<int>(global->Tier());
    }
    // Tier 3 becomes 2, and tier 1 becomes 0.
    if (m_showPreviousTier) --tier;
    if (m_tavernData) {
        std::shared_ptr<LocationViewModel> entry;
        if (m_tavernData->ObservableLocations())
            entry = m_tavernData->ObservableLocations()->Find([&](LocationViewModel& e) { return e.Tier() == tier; });
        // Without a list the entry is still empty here, and the selection is set to that.
        m_tavernData->SetSelectedLocation(entry);
    }
    SetResult(Success);
}
