#pragma once

#include "framework/scripting/quests/quest_element.h"

/// On a map location's own quest: the share of its ranked islands that are complete, as the quest manager tells.
class RequirementLocationComplete final : public QuestRequirement {
public:
    void Initialise() override { m_completion = 0; }
    void UpdateElement(IElementDataProvider& provider) override;
    float Progress() const override { return m_completion; }

private:
    REFLECTED(RequirementLocationComplete);

    float m_completion = 0;
};
