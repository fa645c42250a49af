#pragma once

#include "framework/scripting/quests/quest_element.h"

// The quest elements that the harbour screen feeds while its camera is dragged about.

/// Met at the end of a drag once the longest drag seen since it began is longer than the authored minimum.
class RequirementLookAround final : public QuestRequirement {
public:
    float m_minDragDistance = 50;

    void Initialise() override;
    void UpdateElement(IElementDataProvider& provider) override;
    float Progress() const override { return m_complete ? 1.0f : 0.0f; }

private:
    REFLECTED(RequirementLookAround);

    float m_dragDistance = 0;
    bool m_complete = false;
};

/// Fires once a drag of the harbour's camera has ended.
class TriggerLookAroundFinished final : public QuestTrigger {
public:
    void Initialise() override { m_complete = false; }
    void UpdateElement(IElementDataProvider& provider) override;
    bool Actived() const override { return m_complete; }

private:
    REFLECTED(TriggerLookAroundFinished);

    bool m_complete = false;
};
