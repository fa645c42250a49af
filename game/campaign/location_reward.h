#pragma once

#include "framework/scripting/quests/quest_element.h"
#include "framework/ui/localisation/localisation_id.h"
#include "game/campaign/journey_flow_provider.h"

/// Announces that a map location has opened, with the words to show; the journey presents it later.
class LocationReward final : public QuestReward, public IJourneyFlowProvider {
public:
    /// Raised when the reward is applied.
    static inline WorldLocal<Event<LocationReward&>> OnLocationReward;

    void Initialise() override {}
    void UpdateElement(IElementDataProvider&) override {}
    void ApplyReward() override { (*OnLocationReward)(*this); }

    bool Silent() const { return m_silent; }
    const LocalisationId& UnLockId() const { return m_unlockId; }
    /// The title of its news, in the sheet "Journey": the news of new waters when it names none, and something else
    /// for the last news, which opens nothing.
    const LocalisationId& TitleId() const { return m_titleId; }
    const std::string& FlowTag() const override { return m_flowTag; }
    void SetFlowTag(std::string tag) { m_flowTag = std::move(tag); }

private:
    REFLECTED(LocationReward);

    bool m_silent = false;  ///< Nothing reads it.
    LocalisationId m_unlockId;
    LocalisationId m_titleId;
    std::string m_flowTag;
};
