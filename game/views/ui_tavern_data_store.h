#pragma once

#include "framework/ui/binding/data_store.h"
#include "framework/ui/binding/observable_list.h"
#include "game/campaign/tavern_view_models.h"

class Quest;

/// The tavern's world map: one entry per map location, sorted by tier, the selected location's islands, and the
/// selections of both.
class UITavernDataStore final : public Kestrune::DataStoreObject,
                                public Kestrune::IDataCreator,
                                public IObservableListHolder {
public:
    using LocationList = Kestrune::ObservableList<LocationViewModel>;
    using IslandList = Kestrune::ObservableList<IslandViewModel>;

    /// After every change of the selected location, with the new one or none.
    Event<LocationViewModel*> OnLocationChanged;

    Quest* ClansIntroQuest() const { return m_clansIntroQuest; }
    const std::vector<std::shared_ptr<LocationViewModel>>& Locations() const { return m_locations; }

    NOTIFYING(std::shared_ptr<LocationList>, ObservableLocations, m_observableLocations);
    NOTIFYING(std::shared_ptr<IslandList>, ObservableIslands, m_observableIslands);

    LocationViewModel* SelectedLocation() const { return m_selectedLocation.get(); }
    /// Builds the location's islands afresh; the island list keeps its entries when none is selected.
    void SetSelectedLocation(std::shared_ptr<LocationViewModel> location);
    /// The entry of the list, or none.
    void SetSelectedLocation(LocationViewModel* location);
    IslandViewModel* SelectedIsland() const { return m_selectedIsland.get(); }
    /// Also when it is selected already: it goes back to "normal" and then to "selected".
    void SetSelectedIsland(std::shared_ptr<IslandViewModel> island);
    void SetSelectedIsland(IslandViewModel* island);

    /// An entry for each location quest not seen before; then every entry is sorted and refreshed.
    void UpdateData(const BoundValue& source) override;
    void CreateTestData() override {}
    /// Sorts the entries by tier into the bound list.
    void BindObservableLists() override;

private:
    REFLECTED(UITavernDataStore);

    Ref<Quest> m_clansIntroQuest;
    std::vector<std::shared_ptr<LocationViewModel>> m_locations;
    std::shared_ptr<LocationViewModel> m_selectedLocation;
    std::shared_ptr<IslandViewModel> m_selectedIsland;
};
