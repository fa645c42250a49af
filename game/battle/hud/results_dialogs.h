#pragma once

#include "engine/animation/cutscene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_rect.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/ui/buttons/handle_buttons_state.h"

class BattleViewModel;
class BonusRundown;
class FadeController;
class GameObjectGroups;
class Quest;
class UIGlobalDataStore;

/// The results of an objective: three pages of statistics, bonuses and rewards that the player scrolls through, the
/// sequence and fanfare of a win or a loss, and the buttons to go on, replay, leave or double the rewards.
class ResultsDialogs final : public StateBehaviour {
public:
    class state_ShowObjectiveResults;
    class state_buttonListener;
    class state_doubleRewardsSuccess;

    static ResultsDialogs* Instance() { return *s_instance; }
    /// Refreshes the last battle's results and shows them in the mode "success" or "failure".
    static void ShowObjectiveResults(std::string_view mode);
    static void HideObjectiveResults();
    void ShowSuccess();

    /// The page that a normalised scroll position shows: below 0.25 the first, from 0.75 the last.
    static int PageAt(float scrollPosition);

private:
    REFLECTED(ResultsDialogs);
    void Awake() override;
    void OnDestroy() override;
    void ShowResults(std::string_view mode);
    /// The game closed on the pages: the pay they show is kept, as leaving them for the harbour would keep it.
    void HandleQuit();
    /// The last battle's rewards, from the current objective's statistics and the level's award.
    BattleViewModel* LastBattle() const;

    Ref<UIGlobalDataStore> m_data;
    Ref<FadeController> m_objectiveResults;
    Ref<GameObjectGroups> m_objectivesGroups;
    Ref<Cutscene> m_successSequence;
    Ref<Cutscene> m_failureSequence;
    std::vector<Ref<Button>> m_pageButtons;  ///< Previous, next.
    Ref<ScrollRect> m_scrollRect;
    Ref<RectTransform> m_doubleRewards;
    Ref<BonusRundown> m_runDown;
    Ref<Quest> m_doubleRewardsQuest;
    bool m_pagesShown = false;

    static inline WorldLocal<Ref<ResultsDialogs>> s_instance;
    friend class state_ShowObjectiveResults;
    friend class state_buttonListener;
    friend class state_doubleRewardsSuccess;
};

/// Shows the pages and lets the player turn them, by the buttons or by dragging.
class ResultsDialogs::state_ShowObjectiveResults final : public HandleButtonsState<ResultsDialogs> {
public:
    void Enter() override;
    void Execute() override;
    void Exit() override;
    bool HandleButton(std::string_view name, ButtonHandler& button) override;
    int Page() const { return m_page; }

private:
    STATE(state_ShowObjectiveResults, HandleButtonsState<ResultsDialogs>) { ENTRIES("success", "failure"); }

    int m_page = 1;
    float m_pageVelocity = 0;
    bool m_dragging = false;
    float m_delta = 0;  ///< Horizontal pixels the pointer has travelled in this drag.
    Vector2 m_lastPos;
};

/// Turns the player's choice into an exit.
class ResultsDialogs::state_buttonListener final : public HandleButtonsState<ResultsDialogs> {
public:
    bool HandleButton(std::string_view name, ButtonHandler& button) override;

private:
    STATE(state_buttonListener, HandleButtonsState<ResultsDialogs>) {
        EXITS("continue", "replay", "repair_sails", "exit", "double_rewards");
    }
};

/// After the advert: doubles what the pages show, and leaves once the bonus rows have faded in again.
class ResultsDialogs::state_doubleRewardsSuccess final : public State<ResultsDialogs> {
public:
    void Enter() override;
    void Exit() override;

private:
    STATE(state_doubleRewardsSuccess) { EXITS("exit"); }
    void HandleRunDownComplete();
};

/// Shows "Success" when entered through its entry "success", else "Failed".
class PopupObjectiveResult final : public StateBehaviour {
public:
    void Enter() override;

private:
    REFLECTED(PopupObjectiveResult);

    Ref<GameObjectGroups> m_groups;
};

/// A popup that the state graph shows and hides.
class PopupObjectInfo final : public StateBehaviour {
    REFLECTED(PopupObjectInfo);
};
