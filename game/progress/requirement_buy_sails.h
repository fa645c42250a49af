#pragma once

#include "framework/scripting/quests/quest_element.h"

/// Met once the game manager tells that the player has a sail to sail with; it stays met.
class RequirementBuySails final : public QuestRequirement {
public:
    void Initialise() override { m_complete = false; }
    void UpdateElement(IElementDataProvider& provider) override;
    float Progress() const override { return m_complete ? 1.0f : 0.0f; }

private:
    REFLECTED(RequirementBuySails);

    bool m_complete = false;
};
