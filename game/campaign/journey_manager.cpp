/*
 * Gathers what the journey's quests wait on and offers it to the quest manager. `Start` subscribes
 * to quest events and button clicks; from then on activated journey quests queue up, and pressed
 * buttons collect until a quest poll has passed. The states report back through `QuestProcessed`
 * and `ProcessReward`, which take a quest off the queue or mark a reward as shown.
 */
#include "game/campaign/journey_manager.h"

#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/basic_elements.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/campaign/journey_quest.h"
#include "game/progress/quest_serialization.h"
#include "game/script/journey_elements.h"

REFLECT(JourneyManager, StateBehaviour) {
    FIELD(m_dialogButtonFilters);
    PROPERTY(CurrentLocation);
}

void JourneyManager::Start() {
    QuestManager& quests = QuestManager::Instance();
    quests.OnQuestActivated.Add(this, &JourneyManager::HandleQuestActivated);
    quests.OnManagerInitialisation.Add(this, &JourneyManager::HandleQuestManagerInitialisation);
    // The manager is itself the data source for these four element types, so code that changes
    // what they read also has to set the updated flag.
    quests.RegisterElementDataProvider<TriggerJourneyLocation>(*this);
    quests.RegisterElementDataProvider<RequirementButtonPressed>(*this);
    quests.RegisterElementDataProvider<RequirementMenuLocation>(*this);
    quests.RegisterElementDataProvider<RequirementTriggerAwardsProcessed>(*this);
    ButtonHandler::OnButtonClick->Add(this, &JourneyManager::HandleButtonClick);
    quests.OnPostPoll.Add(this, &JourneyManager::HandlePostQuestPoll);
}

void JourneyManager::HandleQuestActivated(Quest& quest) {
    if (Cast<JourneyQuest>(&quest)) m_activatedQuests.emplace_back(&quest);
}

// Quests queued before the quest manager initialises are dropped, so none of them is shown
// afterwards.
void JourneyManager::HandleQuestManagerInitialisation(QuestManager&) { m_activatedQuests.clear(); }

bool JourneyManager::HandleButtonClick(std::string_view, ButtonHandler& button) {
    if (button.ButtonIdentifier && !Contains(m_pressedButtons, button.ButtonIdentifier))
        m_pressedButtons.emplace_back(button.ButtonIdentifier);
    SetHasUpdated(true);
    return false;
}

// Clearing after the poll lets its requirements see every press once; the next poll starts with an
// empty list.
void JourneyManager::HandlePostQuestPoll() { m_pressedButtons.clear(); }

void JourneyManager::QuestProcessed(Quest* quest) {
    if (!quest) return;
    // A quest that is not queued stops here, so a repeated call for the same activation does not
    // complete it.
    if (!RemoveFirst(m_activatedQuests, Ref<Quest>(quest))) return;
    // Completed while on show, it must not be completed, and paid, again.
    if (quest->Requirements.empty() && quest->State() == QuestState::Active)
        QuestManager::Instance().CompleteQuest(*quest);
}

void JourneyManager::ProcessReward(QuestReward* reward) {
    if (reward) QuestSerialization::RewardShown(*reward);
    SetHasUpdated(true);
}
