#pragma once

#include "framework/core/states/state_behaviour.h"
#include "framework/scripting/quests/quest.h"
#include "framework/ui/buttons/button_handler.h"

class QuestManager;
class QuestReward;

/// Where the player is in the front end, as the authored states set it.
enum class JourneyLocation { Loading, Harbour, Tavern, InGame };
REFLECT_ENUM(JourneyLocation, Loading, Harbour, Tavern, InGame);

/// Which harbour menu is open, as the harbour's menus set it.
enum class JourneyMenuLocation { Unknown, Harbour_MainMenu, Harbour_Customization, Harbour_Upgrade };
REFLECT_ENUM(JourneyMenuLocation, Unknown, Harbour_MainMenu, Harbour_Customization, Harbour_Upgrade);

/// Leads the player through the front end: it collects the journey quests as they activate, records every button
/// pressed between two quest polls, and feeds the journey's triggers and requirements. Its states show the quests'
/// dialogs and hand the pending rewards to their flows. It is a state of the front end's graph; the scene holds one.
class JourneyManager final : public StateBehaviour, public IElementDataProvider, public IButtonHandlerPriority {
public:
    class state_JourneyListener;
    class state_ShowJourneyDialog;
    class state_HandleReward;
    class state_PlayLevel;
    class state_SetJourneyLocation;

    /// The one that woke last; none until one has woken, so that a screen shown without a journey asks nothing of it.
    static JourneyManager* Instance() { return s_instance->Get(); }

    /// `Loading` until a state sets another.
    JourneyLocation CurrentLocation() const { return m_currentLocation; }
    /// Tells the quests that wait on it.
    void SetCurrentLocation(JourneyLocation location) {
        m_currentLocation = location;
        SetHasUpdated(true);
    }

    JourneyMenuLocation MenuLocation() const { return m_menuLocation; }
    /// Tells the quests that wait on it, also when it does not change.
    void SetMenuLocation(JourneyMenuLocation location) {
        m_menuLocation = location;
        SetHasUpdated(true);
    }

    /// Since the last quest poll, each once.
    const IdentifierList& PressedButtons() const { return m_pressedButtons; }
    /// Nothing reads it.
    const IdentifierList& DialogButtonFilters() const { return m_dialogButtonFilters; }
    /// Journey quests activated and not yet shown, oldest first.
    const std::vector<Ref<Quest>>& ActivatedQuests() const { return m_activatedQuests; }
    Quest* ActiveQuest() const { return m_activeQuest; }
    void SetActiveQuest(Quest* quest) { m_activeQuest = quest; }
    /// It hears every click first, and takes none.
    int Priority() const override { return ButtonHandler::Highest; }

    void QuestProcessed() { QuestProcessed(m_activeQuest); }
    /// Takes the quest off the activated list; one without requirements is then completed, if it is still active.
    void QuestProcessed(Quest* quest);
    /// Marks the reward shown, for the quests that wait on it.
    void ProcessReward(QuestReward* reward);

private:
    REFLECTED(JourneyManager);
    void Awake() override { *s_instance = this; }
    void Start() override;
    void HandleQuestActivated(Quest& quest);
    void HandleQuestManagerInitialisation(QuestManager& manager);
    bool HandleButtonClick(std::string_view name, ButtonHandler& button);
    void HandlePostQuestPoll();

    IdentifierList m_dialogButtonFilters;
    std::vector<Ref<Quest>> m_activatedQuests;
    IdentifierList m_pressedButtons;
    JourneyLocation m_currentLocation = JourneyLocation::Loading;
    JourneyMenuLocation m_menuLocation = JourneyMenuLocation::Unknown;
    Ref<Quest> m_activeQuest;

    static inline WorldLocal<Ref<JourneyManager>> s_instance;
};
