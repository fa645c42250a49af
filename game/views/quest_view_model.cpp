/*
 * Binds one quest to a screen and follows its state through the quest's own event. The handler is
 * registered with one quest at a time, and each change of source or destruction takes it off
 * again.
 */
#include "game/views/quest_view_model.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/localisation/localization.h"

REFLECT(QuestViewModel, Kestrune::DataStore) {
    PROPERTY(Name);
    PROPERTY(ButtonState);
    PROPERTY(SourceQuest);
    PROPERTY(ButtonIdentifier);
}

// A quest that lives on would otherwise call a handler on a destroyed object.
QuestViewModel::~QuestViewModel() {
    if (m_quest) m_quest->OnStateChange.Remove(this, &QuestViewModel::HandleChangeState);
}

// Removing before adding keeps a single registration even when the same quest is set again. Null
// just stops following.
void QuestViewModel::SetSourceQuest(Quest* quest) {
    if (m_quest) m_quest->OnStateChange.Remove(this, &QuestViewModel::HandleChangeState);
    m_quest = quest;
    if (quest) quest->OnStateChange.Add(this, &QuestViewModel::HandleChangeState);
    NotifyPropertyChanged("SourceQuest");
}

void QuestViewModel::HandleChangeState(Quest& quest) {
    switch (quest.State()) {
        case QuestState::Inactive: SetButtonState("inactive"); break;
        case QuestState::Active: SetButtonState("active"); break;
        default: SetButtonState("complete"); break;
    }
}

void QuestViewModel::UpdateData(const BoundValue& source) {
    auto* quest = source.If<Quest>();
    if (!quest) return;
    SetSourceQuest(quest);
    SetName(Kestrune::Localization::Get(quest->Name(), "levels"));
    // The event reports only later changes, so the present state is applied by hand.
    HandleChangeState(*quest);
}
