/*
 * Copies an objective's crew and cannon ball counts into their labels when it is set; a null
 * objective is stored too, but leaves the labels as they were.
 */
#include "game/battle/hud/objective_panel.h"

#include "engine/reflection/reflect.h"
#include "game/battle/objectives/objective_quest.h"

REFLECT(ObjectivePanel, Component) {
    FIELD(m_numCrew);
    FIELD(m_numGold);
    FIELD(m_numCannonBalls);
    FIELD(m_mainImage);
    FIELD(m_startImage);
    FIELD(m_objective);
    PROPERTY(Objective);
}

void ObjectivePanel::SetObjective(ObjectiveQuest* objective) {
    m_objective = objective;
    if (!objective) return;
    m_numCrew->SetText(ToText(objective->Crew));
    m_numCannonBalls->SetText(ToText(objective->NumCannonBalls));
}
