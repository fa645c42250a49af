#pragma once

#include "framework/scripting/quests/quest_element.h"
#include "framework/ui/buttons/button_handler.h"
#include "game/campaign/journey_manager.h"
#include "game/items/item_types.h"

/// Holds while the player is at that place of the journey.
class TriggerJourneyLocation final : public QuestTrigger {
public:
    bool Actived() const override;

private:
    REFLECTED(TriggerJourneyLocation);

    JourneyLocation m_desiredLcoation = JourneyLocation::Loading;
};

/// Waits for the player to press the buttons, all of them or any one.
class RequirementButtonPressed final : public QuestRequirement {
public:
    enum class ButtonsRequirementRule { AllButtons, AnyButton };

    void Initialise() override { m_buttonsPressed.clear(); }
    /// Takes those of its buttons that the journey saw pressed since the last poll.
    void UpdateElement(IElementDataProvider& provider) override;
    float Progress() const override;

private:
    REFLECTED(RequirementButtonPressed);

    IdentifierList m_buttonIdentifiers;
    ButtonsRequirementRule m_rule = ButtonsRequirementRule::AllButtons;
    IdentifierList m_buttonsPressed;
};
REFLECT_ENUM(RequirementButtonPressed::ButtonsRequirementRule, AllButtons, AnyButton);

/// Waits for the player to open the harbour's menus in this order; one step an update at most.
class RequirementMenuLocation final : public QuestRequirement {
public:
    void Initialise() override { m_index = 0; }
    void UpdateElement(IElementDataProvider& provider) override;
    float Progress() const override { return m_index < CountOf(m_desiredMenuLocation) ? 0.0f : 1.0f; }

private:
    REFLECTED(RequirementMenuLocation);

    std::vector<JourneyMenuLocation> m_desiredMenuLocation;
    int m_index = 0;
};

/// Raises the player's tier; `Any` changes nothing.
class TierReward final : public QuestReward {
public:
    void ApplyReward() override;

private:
    REFLECTED(TierReward);

    ItemTier m_tier = ItemTier::Any;
};
