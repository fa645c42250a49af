/*
 * Takes quests from inactive to active to complete by polling, and updates just those elements
 * whose data providers raised a flag. Elements are filed by exact class: triggers while a quest is
 * inactive, requirements while it is active. `Initialise` links the graph and does the first
 * filing, and `Poll` then feeds changed providers to the filed elements, completes quests and
 * activates others. Activating or completing a quest queues its dependants and flags the manager,
 * which is itself a provider, so the consequences are handled by the next poll.
 */
#include "framework/scripting/quests/quest_manager.h"

#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/basic_elements.h"

namespace {

template <class List, class T>
void AddOnce(List& list, const T& value) {
    if (!Contains(list, value)) list.push_back(value);
}

// The list comes by value, so the loop has its own copy while the virtual `Initialise` runs.
// `quest` is set first so that an override can already read it. Filing an element again adds no
// second entry but does reset its progress.
template <class Element>
void AddElements(Quest& quest, std::vector<Ref<Element>> elements, QuestManager::ElementMap<Element>& filed) {
    for (Element* element : elements) {
        if (!element) continue;
        element->quest = &quest;
        element->Initialise();
        AddOnce(filed[&element->GetType()], element);
    }
}

// Removing one entry is enough, since `AddElements` files an element once at most.
template <class Element>
void RemoveElements(const std::vector<Ref<Element>>& elements, QuestManager::ElementMap<Element>& filed) {
    for (Element* element : elements) {
        if (element) RemoveFirst(filed[&element->GetType()], element);
    }
}

// The interface carries no type information, so a provider must also be an `Object` for its
// concrete class to be found.
const Type& ClassOf(IElementDataProvider& provider) { return Require(Cast<Object>(&provider)).GetType(); }

}  // namespace

REFLECT(QuestManager, MonoSingleton<QuestManager>) {
    FIELD(m_quests);
    FIELD(m_questPaths);
    FIELD(m_rootQuest);
    // Before the state machines, which save, so that a quest and its pay are committed in the same frame.
    UPDATE_ORDER(-10);
}

// Quests from the folders are added after those already listed, and one found in both places is
// kept once.
void QuestManager::OnLoaded() {
    for (const std::string& folder : m_questPaths) {
        for (Quest* quest : Resources::LoadAll<Quest>(folder)) AddOnce(m_quests, quest);
    }
}

void QuestManager::Update() {
    if (m_initialised && !ManualPoll) Poll();
}

void QuestManager::Initialise() {
    // The manager feeds the requirements that look at other quests' states, which is why changing
    // a quest raises the manager's own flag.
    RegisterElementDataProvider<RequirementQuestDependancies>(*this);
    // Has to come before linking, which dereferences each entry.
    std::erase(m_quests, nullptr);
    LinkQuests();
    OnManagerInitialisation(*this);

    // Runs after the event, so restored states decide what is filed; a complete quest files
    // nothing. A quest that can activate already is only queued, and the first poll activates it.
    for (Quest* quest : QuestList(m_quests)) {
        if (quest->State() == QuestState::Inactive) {
            AddInactiveElements(*quest);
            if (quest->CanActivate()) m_dependantQuests.push_back(quest);
        } else if (quest->State() == QuestState::Active) {
            AddActiveElements(*quest);
        }
    }
    SetHasUpdated(true);
    m_initialised = true;
}

bool QuestManager::Settled() const {
    if (!m_dependantQuests.empty()) return false;
    return std::ranges::none_of(m_elementDataProviders, [](const Ref<IElementDataProvider>& provider) {
        return provider && provider->HasUpdated();
    });
}

// Two passes are needed because the first clears the dependants. With A listed before B and
// depending on it, a single pass would add A to B and then wipe that link on reaching B.
void QuestManager::LinkQuests() {
    for (Quest* quest : QuestList(m_quests)) {
        quest->SetState(QuestState::Inactive);
        quest->SetDependants({});
        for (Quest* named : RequirementQuestDependancies::NamedBy(*quest)) named->SetState(QuestState::Inactive);
    }
    for (Quest* quest : m_quests) {
        for (const QuestDependancy& dependancy : quest->Dependancies) {
            if (dependancy.Quest) dependancy.Quest->AddDependant(*quest);
        }
        // Quests named by a requirement are linked like dependancies, so that a change in them
        // queues this quest as well.
        for (Quest* named : RequirementQuestDependancies::NamedBy(*quest)) named->AddDependant(*quest);
    }
}

void QuestManager::Poll() {
    // From here on, newly queued quests land in `m_dependantQuests` and wait for the next poll,
    // while this one works through `m_tempQuests`.
    m_tempQuests.swap(m_dependantQuests);
    m_dependantQuests.clear();
    m_updatedDataProviders.clear();
    std::erase(m_elementDataProviders, nullptr);
    for (const Ref<IElementDataProvider>& provider : m_elementDataProviders) {
        if (!provider->HasUpdated()) continue;
        m_updatedDataProviders.push_back(provider);
        // Lowered before any element is updated, so a flag raised again during this poll survives
        // until the next.
        provider->SetHasUpdated(false);
    }

    for (Quest* quest : UpdateEffectedElements(m_activeElements)) {
        // The state is read again for each quest, because completing an earlier one runs rewards
        // and listeners that may have changed it.
        if (quest && quest->State() == QuestState::Active && quest->HasCompleted()) CompleteQuest(*quest);
    }
    QuestList candidates = UpdateEffectedElements(m_inactiveElements);
    // Quests with updated triggers and queued quests are merged, so one that is in both is
    // considered once.
    for (Quest* quest : MergeLists(candidates, m_tempQuests)) {
        if (quest && quest->State() == QuestState::Inactive && quest->CanActivate()) ActivateQuest(*quest);
    }
    OnPostPoll();
}

// Goes from a provider's class to the element classes it feeds, and from those to the filed
// elements. Each loop runs over a copy, since an update may file or remove elements. A quest with
// three updated elements is returned once.
template <class Element>
QuestManager::QuestList QuestManager::UpdateEffectedElements(ElementMap<Element>& filed) {
    QuestList effected;
    for (IElementDataProvider* provider : std::vector(m_updatedDataProviders)) {
        if (!provider) continue;
        for (const Type* type : std::vector(m_elementDataDependants[&ClassOf(*provider)])) {
            for (Element* element : std::vector(filed[type])) {
                if (!element) continue;
                element->UpdateElement(*provider);
                AddOnce(effected, element->quest);
            }
        }
    }
    return effected;
}

// The state is set before the rewards and the event, so both see an active quest. Its triggers are
// then unfiled and its requirements filed afresh, which resets their progress.
void QuestManager::ActivateQuest(Quest& quest, bool force) {
    if (quest.State() == QuestState::Active && !quest.ManuallyActivate() && !force) return;
    AddOnce(m_quests, &quest);
    quest.SetState(QuestState::Active);
    quest.ApplyTriggerRewards();
    AddActiveElements(quest);
    Changed(quest);
    quest.Activated();
    OnQuestActivated(quest);
}

// Once the requirements are unfiled, provider changes no longer reach them.
void QuestManager::CompleteQuest(Quest& quest) {
    quest.SetState(QuestState::Complete);
    quest.ApplyRewards();
    RemoveElements(quest.Requirements, m_activeElements);
    Changed(quest);
    OnQuestCompleted(quest);
}

// The new state is set before the save request goes out. The quest queues itself, so the next poll
// activates it again if `CanActivate` already holds.
void QuestManager::DeactivateQuest(Quest& quest) {
    AddOnce(m_quests, &quest);
    quest.SetState(QuestState::Inactive);
    RemoveElements(quest.Requirements, m_activeElements);
    Save(quest);
    m_dependantQuests.push_back(&quest);
    AddInactiveElements(quest);
    SetHasUpdated(true);
}

// The unchanged active state also keeps `Poll` from activating it again.
void QuestManager::SuspendQuest(Quest& quest) { RemoveElements(quest.Requirements, m_activeElements); }

// Refiles elements to match the new state without paying rewards or raising the activation and
// completion events.
void QuestManager::QuestLoaded(Quest& quest, QuestState prevState) {
    if (prevState == quest.State()) return;
    if (prevState == QuestState::Active) RemoveElements(quest.Requirements, m_activeElements);
    if (quest.State() == QuestState::Active) AddActiveElements(quest);
    Changed(quest);
}

void QuestManager::Changed(const Quest& quest) {
    SetHasUpdated(true);
    AddDependantQuests(quest, m_dependantQuests);
}

void QuestManager::AddInactiveElements(Quest& quest) { AddElements(quest, quest.Triggers, m_inactiveElements); }

void QuestManager::AddActiveElements(Quest& quest) {
    RemoveElements(quest.Triggers, m_inactiveElements);
    AddElements(quest, quest.Requirements, m_activeElements);
}

void QuestManager::RegisterElementDataProvider(IElementDataProvider& provider,
                                               const std::vector<const Type*>& elementTypes) {
    AddOnce(m_elementDataProviders, &provider);
    RegisterProviderType(ClassOf(provider), elementTypes);
}

void QuestManager::UnRegisterElementDataProvider(IElementDataProvider& provider) {
    RemoveFirst(m_elementDataProviders, &provider);
}

void QuestManager::RegisterProviderType(const Type& provider_type, const std::vector<const Type*>& element_types) {
    if (!provider_type.Fulfils<IElementDataProvider>()) return;
    for (const Type* type : element_types) {
        if (type->Is(TypeOf<QuestElement>())) AddOnce(m_elementDataDependants[&provider_type], type);
    }
}

// Fills the same map as `RegisterProviderType`, from the element's side.
void QuestManager::RegisterElementType(const Type& element_type, const std::vector<const Type*>& provider_types) {
    for (const Type* type : provider_types) RegisterProviderType(*type, {&element_type});
}

void QuestManager::AddDependantQuests(const Quest& quest, QuestList& dependants) {
    for (const Ref<Quest>& dependant : quest.Dependants()) {
        if (dependant) AddOnce(dependants, dependant);
    }
}

// Changes `listA` in place and returns it: A, B merged with B, C gives A, B, C.
QuestManager::QuestList& QuestManager::MergeLists(QuestList& listA, const QuestList& listB) {
    for (const Ref<Quest>& quest : listB) AddOnce(listA, quest);
    return listA;
}
