/*
 * Registers the reward's texts and flow tag for reflection.
 */
#include "game/campaign/location_reward.h"

#include "engine/reflection/reflect.h"

REFLECT(LocationReward, QuestReward) {
    FIELD(m_silent);
    FIELD(m_unlockId);
    FIELD(m_titleId);
    FIELD(m_flowTag);
}
