/*
 * Fills a level's briefing from two sources: `UpdateData` takes only the name from the level it is
 * given, while `BindObservableLists` builds both lists from the authored objectives.
 */
#include "game/views/ui_level_data_store.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/localisation/localization.h"
#include "game/campaign/level_quest.h"

REFLECT(UILevelDataStore::ObjectiveViewModel, Kestrune::DataStore) {
    FIELD(m_objectiveType);
    FIELD(m_goldAvailable);
    FIELD(m_crewAvailable);
    FIELD(m_ammoAvailable);
    PROPERTY(ObjectiveType);
    PROPERTY(GoldAvailable);
    PROPERTY(CrewAvailable);
    PROPERTY(AmmoAvailable);
}

REFLECT(UILevelDataStore, Kestrune::DataStoreObject) {
    FIELD(m_levelName);
    FIELD(m_objectives);
    PROPERTY(LevelName);
    PROPERTY(ObservableObjectives);
    PROPERTY(ShipBattles);
}

void UILevelDataStore::UpdateData(const BoundValue& source) {
    if (const auto* level = source.If<LevelQuest>()) SetLevelName(Kestrune::Localization::Get(level->Name(), "levels"));
}

// A ship battle appears in both lists: five objectives with two ship battles give five entries in
// the first and two in the second.
void UILevelDataStore::BindObservableLists() {
    Objectives::UpdateList(m_observableObjectives, m_objectives);
    Objectives::UpdateList(m_shipBattles, m_objectives, [](ObjectiveViewModel& objective) {
        return objective.ObjectiveType() == ObjectiveViewModel::ObjectiveTypeIdentifier::ShipBattle;
    });
}
