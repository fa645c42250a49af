/*
 * Registers the quest element classes for reflection, with `m_processed` as a reward's field.
 */
#include "framework/scripting/quests/quest_element.h"

#include "engine/reflection/reflect.h"

REFLECT(QuestElement, Asset) {}
REFLECT(QuestTrigger, QuestElement) {}
REFLECT(QuestRequirement, QuestElement) {}
REFLECT(QuestReward, QuestElement) { FIELD(m_processed); }
