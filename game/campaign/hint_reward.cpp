/*
 * Applying the reward walks its identifier list and adds or removes one hint per entry through
 * `ButtonHandler`; an empty list changes nothing.
 */
#include "game/campaign/hint_reward.h"

#include "engine/reflection/reflect.h"

REFLECT(HintReward, QuestReward) {
    FIELD(m_rewardType);
    FIELD(m_buttonIdentifiers);
}

void HintReward::ApplyReward() {
    for (const Ref<Identifier>& id : m_buttonIdentifiers) {
        if (m_rewardType == HintRewardType::Show) {
            ButtonHandler::AddButtonHint(id);
        } else {
            ButtonHandler::RemoveButtonHint(id);
        }
    }
}
