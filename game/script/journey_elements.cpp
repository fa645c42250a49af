/*
 * Quest parts that read the player's way through the menus from the journey manager, and a reward
 * that sets the game's tier. The two requirements gather progress in UpdateElement and ignore
 * providers of another kind.
 */
#include "game/script/journey_elements.h"

#include "engine/reflection/reflect.h"
#include "game/progress/game_manager.h"

REFLECT(TriggerJourneyLocation, QuestTrigger) { FIELD(m_desiredLcoation); }

REFLECT(RequirementButtonPressed, QuestRequirement) {
    FIELD(m_buttonIdentifiers);
    FIELD(m_rule);
}

REFLECT(RequirementMenuLocation, QuestRequirement) { FIELD(m_desiredMenuLocation); }

REFLECT(TierReward, QuestReward) { FIELD(m_tier); }

bool TriggerJourneyLocation::Actived() const {
    return JourneyManager::Instance() && JourneyManager::Instance()->CurrentLocation() == m_desiredLcoation;
}

void RequirementButtonPressed::UpdateElement(IElementDataProvider& provider) {
    const auto* journey = dynamic_cast<JourneyManager*>(&provider);
    if (!journey) return;
    for (const Ref<Identifier>& id : m_buttonIdentifiers) {
        // Presses are kept here once seen, each identifier once, so progress does not fall if the
        // journey's own list changes later.
        if (!Contains(m_buttonsPressed, id) && Contains(journey->PressedButtons(), id)) m_buttonsPressed.push_back(id);
    }
}

float RequirementButtonPressed::Progress() const {
    // Nothing asked for counts as done, which also keeps the division below from dividing by zero.
    // Otherwise, 2 of 4 buttons give 0.5, or 1 under AnyButton.
    if (m_buttonIdentifiers.empty()) return 1;
    if (m_rule == ButtonsRequirementRule::AnyButton) return m_buttonsPressed.empty() ? 0.0f : 1.0f;
    return static_cast<float>(m_buttonsPressed.size()) / static_cast<float>(m_buttonIdentifiers.size());
}

void RequirementMenuLocation::UpdateElement(IElementDataProvider& provider) {
    const auto* journey = dynamic_cast<JourneyManager*>(&provider);
    // Locations must be met in list order, at most one per update. After the last, the index
    // equals the count and the list is no longer read.
    if (journey && m_index < CountOf(m_desiredMenuLocation) &&
        journey->MenuLocation() == m_desiredMenuLocation[m_index])
        ++m_index;
}

void TierReward::ApplyReward() {
    // Any names no particular tier, so there is nothing to set.
    if (m_tier == ItemTier::Any) return;
    if (GameManager* manager = GameManager::Instance()) manager->SetTier(static_cast<int>(m_tier));
}
