/*
 * Applying the reward passes the authored identifiers to ButtonHandler, which unlocks or locks
 * them according to the authored type.
 */
#include "framework/scripting/quests/button_reward.h"

#include "engine/reflection/reflect.h"

REFLECT(ButtonReward, QuestReward) {
    FIELD(m_rewardType);
    FIELD(m_buttonIdentifiers);
}

void ButtonReward::ApplyReward() {
    if (m_rewardType == ButtonRewardType::Unlock) {
        ButtonHandler::UnLockButtons(m_buttonIdentifiers);
    } else {
        ButtonHandler::LockButtons(m_buttonIdentifiers);
    }
}
