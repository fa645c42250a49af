#pragma once

#include "framework/ui/binding/data_store.h"
#include "framework/ui/binding/observable_list.h"
#include "game/views/objective_view_model.h"

/// A level's briefing: its name, its objectives with what each offers, and its ship battles apart. The objectives are
/// authored with the store.
class UILevelDataStore final : public Kestrune::DataStoreObject,
                               public Kestrune::IDataCreator,
                               public IObservableListHolder {
public:
    /// One objective of the briefing; every value is authored. Its kinds are those of the level's objective rows.
    class ObjectiveViewModel final : public Kestrune::DataStore {
    public:
        using ObjectiveTypeIdentifier = ::ObjectiveViewModel::ObjectiveTypeIdentifier;

        NOTIFYING(ObjectiveTypeIdentifier, ObjectiveType, m_objectiveType, ObjectiveTypeIdentifier::ShipBattle);
        NOTIFYING(int, GoldAvailable, m_goldAvailable, 0);
        NOTIFYING(int, CrewAvailable, m_crewAvailable, 0);
        NOTIFYING(int, AmmoAvailable, m_ammoAvailable, 0);

    private:
        REFLECTED(ObjectiveViewModel);
    };
    using Objectives = Kestrune::ObservableList<ObjectiveViewModel>;

    NOTIFYING(std::string, LevelName, m_levelName);
    NOTIFYING(std::shared_ptr<Objectives>, ObservableObjectives, m_observableObjectives);
    NOTIFYING(std::shared_ptr<Objectives>, ShipBattles, m_shipBattles);

    /// From a level: its name, translated in the sheet "levels". Anything else changes nothing.
    void UpdateData(const BoundValue& source) override;
    void CreateTestData() override {}
    /// Every authored objective, and apart those that are ship battles.
    void BindObservableLists() override;

private:
    REFLECTED(UILevelDataStore);

    std::vector<std::shared_ptr<ObjectiveViewModel>> m_objectives;
};
