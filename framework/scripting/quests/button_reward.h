/*
 * A quest reward that content sets up with an action and the button identifiers it applies to,
 * carried out in ApplyReward.
 */
#pragma once

#include "framework/scripting/quests/quest_element.h"
#include "framework/ui/buttons/button_handler.h"

/// Locks or unlocks buttons.
class ButtonReward final : public QuestReward {
public:
    enum class ButtonRewardType { Lock, Unlock };

    void ApplyReward() override;

private:
    REFLECTED(ButtonReward);

    // Content that gives no type locks.
    ButtonRewardType m_rewardType = ButtonRewardType::Lock;
    IdentifierList m_buttonIdentifiers;
};
REFLECT_ENUM(ButtonReward::ButtonRewardType, Lock, Unlock);
