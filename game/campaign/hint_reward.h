/*
 * Declares a quest reward made of a mode and a list of button identifiers, both reflected fields
 * that are read when it is applied.
 */
#pragma once

#include "framework/scripting/quests/quest_element.h"
#include "framework/ui/buttons/button_handler.h"

/// Switches the hints of buttons on or off.
class HintReward final : public QuestReward {
public:
    enum class HintRewardType { Show, Hide };

    void ApplyReward() override;

private:
    REFLECTED(HintReward);

    // A reward whose type is not set adds hints.
    HintRewardType m_rewardType = HintRewardType::Show;
    IdentifierList m_buttonIdentifiers;
};
REFLECT_ENUM(HintReward::HintRewardType, Show, Hide);
