#pragma once

#include "game/views/quest_view_model.h"

/// One objective of a level as a level's row lists it: its quest, its kind and what it offers. The kind and the
/// amounts are authored and never change.
class ObjectiveViewModel final : public QuestViewModel {
public:
    enum class ObjectiveTypeIdentifier { ShipBattle, DestroyTarget, Plunder };

    NOTIFYING(ObjectiveTypeIdentifier, ObjectiveType, m_objectiveType, ObjectiveTypeIdentifier::ShipBattle);
    NOTIFYING(int, GoldAvailable, m_goldAvailable, 0);
    NOTIFYING(int, CrewAvailable, m_crewAvailable, 0);
    NOTIFYING(int, AmmoAvailable, m_ammoAvailable, 0);

    /// From an objective's quest; any other source changes nothing.
    void UpdateData(const BoundValue& source) override;
    void CreateTestData() override {}

private:
    REFLECTED(ObjectiveViewModel);
};
REFLECT_ENUM(ObjectiveViewModel::ObjectiveTypeIdentifier, ShipBattle, DestroyTarget, Plunder);
