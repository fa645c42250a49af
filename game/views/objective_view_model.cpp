/*
 * Narrows the quest view model to objective quests: a plain quest is turned away before the base
 * class could follow it, and the authored fields are left alone.
 */
#include "game/views/objective_view_model.h"

#include "engine/reflection/reflect.h"
#include "game/battle/objectives/objective_quest.h"

REFLECT(ObjectiveViewModel, QuestViewModel) {
    FIELD(m_objectiveType);
    FIELD(m_goldAvailable);
    FIELD(m_crewAvailable);
    FIELD(m_ammoAvailable);
    PROPERTY(ObjectiveType);
    PROPERTY(GoldAvailable);
    PROPERTY(CrewAvailable);
    PROPERTY(AmmoAvailable);
}

void ObjectiveViewModel::UpdateData(const BoundValue& source) {
    if (source.If<ObjectiveQuest>()) QuestViewModel::UpdateData(source);
}
