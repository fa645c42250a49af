#pragma once

#include "engine/core.h"
#include "engine/ui/graphics/image.h"
#include "framework/ui/localisation/label.h"

class ObjectiveQuest;

/// The summary of an objective on the level screen: its crew and its cannon balls.
class ObjectivePanel final : public Component {
public:
    ObjectiveQuest* Objective() const { return m_objective.Get(); }
    void SetObjective(ObjectiveQuest* objective);

private:
    REFLECTED(ObjectivePanel);

    Ref<Kestrune::Label> m_numCrew;
    Ref<Kestrune::Label> m_numGold;
    Ref<Kestrune::Label> m_numCannonBalls;
    Ref<Image> m_mainImage;
    Ref<Image> m_startImage;
    Ref<ObjectiveQuest> m_objective;
};
