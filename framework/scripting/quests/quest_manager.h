#pragma once

#include <unordered_map>

#include "framework/core/mono_singleton.h"
#include "framework/scripting/quests/quest.h"

/// Runs the quest graph. It works only where something changed: a poll updates the elements that flagged providers
/// feed, and looks at their quests and at those that were queued. A change travels one link of the graph per poll.
class QuestManager final : public MonoSingleton<QuestManager>, public IElementDataProvider {
public:
    using QuestList = std::vector<Ref<Quest>>;
    /// By exact class.
    template <class Element>
    using ElementMap = std::unordered_map<const Type*, std::vector<Ref<Element>>>;

    /// Raised once the graph is linked and before anything is filed, so that saved states can be restored.
    Event<QuestManager&> OnManagerInitialisation;
    Event<Quest&> OnQuestActivated;
    Event<Quest&> OnQuestCompleted;
    Event<Quest&> OnSaveRequest;
    Event<> OnPostPoll;

    /// Keeps it from polling by itself.
    bool ManualPoll = false;

    const QuestList& Quests() const { return m_quests; }
    void SetQuests(QuestList quests) { m_quests = std::move(quests); }
    const std::vector<std::string>& QuestPaths() const { return m_questPaths; }
    Quest* RootQuest() const { return m_rootQuest; }
    bool Initialised() const { return m_initialised; }
    /// True when the next poll has nothing to answer: no quest waits to be considered and no data source has changed.
    bool Settled() const;
    const ElementMap<QuestTrigger>& TriggerElements() const { return m_inactiveElements; }
    const ElementMap<QuestRequirement>& RequirementsElements() const { return m_activeElements; }

    /// Makes every quest inactive and begins afresh. Nothing is polled before the first call.
    void Initialise();
    void Poll();

    /// Does nothing to an active quest unless it is forced or allows it. A complete one becomes active again.
    void ActivateQuest(Quest& quest, bool force = false);
    /// Whatever its state, so a second call pays the rewards twice.
    void CompleteQuest(Quest& quest);
    void DeactivateQuest(Quest& quest);
    /// Its requirements stop counting, and its state stays as it is, until it is activated again.
    void SuspendQuest(Quest& quest);
    /// For a quest whose state was just changed from outside, by a synchronisation.
    void QuestLoaded(Quest& quest, QuestState prevState);
    void Save(Quest& quest) { OnSaveRequest(quest); }

    // Which providers feed which elements goes by exact class: all providers of one class feed the same.

    void RegisterElementDataProvider(IElementDataProvider& provider, const std::vector<const Type*>& elementTypes);
    template <class... Elements>
    void RegisterElementDataProvider(IElementDataProvider& provider) {
        RegisterElementDataProvider(provider, {&TypeOf<Elements>()...});
    }
    void UnRegisterElementDataProvider(IElementDataProvider& provider);
    void RemoveElementDataProvider(IElementDataProvider& provider) { UnRegisterElementDataProvider(provider); }
    /// Classes that are not providers, or not elements, are passed over.
    void RegisterProviderType(const Type& provider_type, const std::vector<const Type*>& element_types);
    void RegisterElementType(const Type& element_type, const std::vector<const Type*>& provider_types);

    static void AddDependantQuests(const Quest& quest, QuestList& dependants);
    /// Appends what `listA` lacks.
    static QuestList& MergeLists(QuestList& listA, const QuestList& listB);

private:
    REFLECTED(QuestManager);
    void OnLoaded() override;
    void Update() override;

    void LinkQuests();
    void AddInactiveElements(Quest& quest);
    void AddActiveElements(Quest& quest);
    /// Queues the quest's dependants, and flags the elements that the manager itself feeds.
    void Changed(const Quest& quest);
    /// Gives the quests of the elements that it updated.
    template <class Element>
    QuestList UpdateEffectedElements(ElementMap<Element>& filed);

    QuestList m_quests;
    std::vector<std::string> m_questPaths;  ///< Folders whose quests join `m_quests` when content loads.
    Ref<Quest> m_rootQuest;

    std::unordered_map<const Type*, std::vector<const Type*>> m_elementDataDependants;
    std::vector<Ref<IElementDataProvider>> m_elementDataProviders;
    std::vector<Ref<IElementDataProvider>> m_updatedDataProviders;
    ElementMap<QuestTrigger> m_inactiveElements;
    ElementMap<QuestRequirement> m_activeElements;
    QuestList m_dependantQuests;  ///< To be considered for activation at the next poll.
    QuestList m_tempQuests;       ///< Those that this poll considers.
    bool m_initialised = false;
};
