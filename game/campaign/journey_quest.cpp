/*
 * Shows a journey quest's pages one at a time: `m_index` names the page and `m_pageUp` tells
 * whether it is showing. A save point quest has no pages and completes itself on activation.
 */
#include "game/campaign/journey_quest.h"

#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/quest_manager.h"

REFLECT(JourneyQuest, BaseQuest) {
    FIELD(m_journeyData);
    FIELD(m_flowTag);
    FIELD(m_deferSave);
}

REFLECT(JourneySavePointQuest, BaseQuest) {}

void JourneyQuest::Show() {
    Hide();
    m_index = 0;
    if (const JourneyData* page = CurrentData()) {
        page->Show();
        m_pageUp = true;
    }
}

bool JourneyQuest::ShowNext() {
    // The old page must go down before the index moves, because `Hide` finds its page by that
    // index.
    Hide();
    ++m_index;
    const JourneyData* page = CurrentData();
    if (!page) return false;
    page->Show();
    m_pageUp = true;
    return true;
}

void JourneyQuest::Hide() {
    if (!std::exchange(m_pageUp, false)) return;
    if (const JourneyData* page = CurrentData()) page->Hide();
}

void JourneySavePointQuest::Activated() { QuestManager::Instance().CompleteQuest(*this); }
