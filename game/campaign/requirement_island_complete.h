#pragma once

#include "framework/scripting/quests/quest_element.h"

/// On an island's own quest: the share of its ranked levels that are complete, as the quest manager tells.
class RequirementIslandComplete final : public QuestRequirement {
public:
    void Initialise() override { m_completion = 0; }
    void UpdateElement(IElementDataProvider& provider) override;
    float Progress() const override { return m_completion; }

private:
    REFLECTED(RequirementIslandComplete);

    float m_completion = 0;
};
