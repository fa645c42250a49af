#pragma once

#include "framework/scripting/quests/quest.h"
#include "framework/ui/binding/data_store.h"
#include "framework/ui/identifier.h"

/// One quest as the screens show it: its name, and a button state that follows the quest's state.
class QuestViewModel : public Kestrune::DataStore, public Kestrune::IDataCreator {
public:
    NOTIFYING(std::string, Name, m_nameId);
    /// "inactive", "active" or "complete".
    NOTIFYING(std::string, ButtonState, m_buttonState);
    NOTIFYING(Ref<Identifier>, ButtonIdentifier, m_buttonIdentifier);

    QuestViewModel() = default;
    QuestViewModel(const QuestViewModel&) = delete;
    QuestViewModel& operator=(const QuestViewModel&) = delete;
    ~QuestViewModel() override;

    Quest* SourceQuest() const { return m_quest; }
    /// Follows the new quest's state changes in place of the old one's. Name and button state stay as they were.
    void SetSourceQuest(Quest* quest);
    /// The source quest's; there must be one.
    int Rank() const { return Require(m_quest.Get()).Rank; }

    void HandleChangeState(Quest& quest);
    /// From a quest; any other source changes nothing.
    void UpdateData(const BoundValue& source) override;
    void CreateTestData() override {}

private:
    REFLECTED(QuestViewModel);

    Ref<Quest> m_quest;
};
