#pragma once

#include "framework/scripting/quests/quest_element.h"

/// Met once the game manager tells that the player has a sail to sail with.
class RequirementBuySails final : public QuestRequirement {
public:
    void Initialise() override { m_met = false; }
    void UpdateElement(IElementDataProvider& provider) override;
    float Progress() const override { return m_met ? 1.0f : 0.0f; }

private:
    REFLECTED(RequirementBuySails);

    bool m_met = false;
};
