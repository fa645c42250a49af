/*
 * Presents the results of the last battle, turns a button press into a state exit and doubles the
 * rewards. ShowResults refreshes the battle data before the panel appears; the pages state calls
 * it on entry, and ShowObjectiveResults reaches it from outside. In that state buttons, drags and
 * flings choose m_page, and Execute scrolls towards it. The doubling state changes the same battle
 * view model in place, first the bonuses and rewards, later the totals. m_pagesShown tells
 * HandleQuit whether the pages are up.
 */
#include "game/battle/hud/results_dialogs.h"

#include "engine/audio/audio.h"
#include "engine/device/application.h"
#include "engine/input/input.h"
#include "engine/reflection/reflect.h"
#include "framework/core/game_object_groups.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/ui/faders/fade_controller.h"
#include "game/battle/objectives/objective_data.h"
#include "game/battle/objectives/objective_quest.h"
#include "game/battle/statistics.h"
#include "game/battle/the_game.h"
#include "game/campaign/island_data.h"
#include "game/campaign/level_quest.h"
#include "game/progress/authentication.h"
#include "game/views/battle_view_model.h"
#include "game/views/ui_global_data_store.h"

REFLECT(ResultsDialogs, StateBehaviour) {
    FIELD(m_data);
    FIELD(m_objectiveResults);
    FIELD(m_objectivesGroups);
    FIELD(m_successSequence);
    FIELD(m_failureSequence);
    FIELD(m_pageButtons);
    FIELD(m_scrollRect);
    FIELD(m_doubleRewards);
    FIELD(m_runDown);
    FIELD(m_doubleRewardsQuest);
    METHOD(ShowSuccess);
}

REFLECT(PopupObjectiveResult, StateBehaviour) { FIELD(m_groups); }
REFLECT(PopupObjectInfo, StateBehaviour) {}

void ResultsDialogs::Awake() {
    *s_instance = this;
    Application::OnQuit().Add(this, &ResultsDialogs::HandleQuit);
    if (m_objectiveResults && m_objectiveResults->Enabled()) m_objectiveResults->HideImmediate();
}

void ResultsDialogs::OnDestroy() {
    Application::OnQuit().Remove(this, &ResultsDialogs::HandleQuit);
    // A later instance may have taken the slot in its Awake, so it is cleared only while it still
    // holds this one.
    if (s_instance->Get() == this) *s_instance = nullptr;
}

// Pays only between the pages state's Enter and Exit, which set and clear m_pagesShown; a quit at
// another time, or without a battle or a running game, does nothing.
void ResultsDialogs::HandleQuit() {
    const BattleViewModel* battle = LastBattle();
    TheGame* game = TheGame::Instance();
    // Results before the level's last objective pay nothing when they are left, so nothing is paid here either.
    if (!m_pagesShown || !battle || !battle->EnableExit() || !game || !game->OnLastObjective()) return;
    game->PayLevel();
    // This frame's saves are behind it.
    if (Kestrune::Authentication* saves = Kestrune::Authentication::Instance()) saves->SaveChangedDatasets();
}

// Pages 0, 1 and 2 rest at positions 0, 0.5 and 1, and the added quarter puts each change half way
// between them: 0.3 gives floor(1.1), page 1, while 0.2 gives floor(0.9), page 0. The clamp holds
// an overscroll such as -0.3, whose floor is -1, on the first page.
int ResultsDialogs::PageAt(float scrollPosition) {
    return std::clamp(static_cast<int>(std::floor((scrollPosition + 0.25f) * 2)), 0, 2);
}

void ResultsDialogs::ShowObjectiveResults(std::string_view mode) { Require(Instance()).ShowResults(mode); }

void ResultsDialogs::HideObjectiveResults() { Require(Instance()).m_objectiveResults->Hide(); }

BattleViewModel* ResultsDialogs::LastBattle() const { return m_data ? m_data->LastBattle().get() : nullptr; }

void ResultsDialogs::ShowResults(std::string_view mode) {
    if (BattleViewModel* battle = LastBattle()) battle->UpdateData({});
    m_objectiveResults->Show();
    m_objectivesGroups->SetCurrentGroupName(mode);
    if (mode == "success") {
        if (m_successSequence) m_successSequence->Play();
        Audio::Play("FanfareGood", 1, 0.3f);
    } else if (mode == "failure") {
        if (m_failureSequence) m_failureSequence->Play();
        Audio::Play("FanfareBad", 1, 0.3f);
    }
}

// Unlike ShowResults, this neither refreshes the battle data nor plays a fanfare.
void ResultsDialogs::ShowSuccess() {
    m_objectiveResults->Show();
    m_objectivesGroups->SetCurrentGroupName("success");
    if (m_successSequence) m_successSequence->Play();
}

// The pages

void ResultsDialogs::state_ShowObjectiveResults::Enter() {
    ResultsDialogs& owner = *Owner();
    const Quest* quest = owner.m_doubleRewardsQuest;
    const bool offered = !quest || quest->State() != QuestState::Inactive;
    if (owner.m_doubleRewards) owner.m_doubleRewards->GetGameObject().SetActive(offered);
    HandleButtonsState<ResultsDialogs>::Enter();
    m_page = 1;
    m_pageVelocity = 0;
    const StateRef* node = stateReference();
    // Entry 0 is "success", the first name in ENTRIES; another entry, or no node, shows a failure.
    // The refresh inside ShowResults has to come before the HasPayToDouble test below, which reads
    // the same battle.
    owner.ShowResults(node && node->EntryIndex() == 0 ? "success" : "failure");
    owner.m_pagesShown = true;
    // Results that pay nothing when they are left have nothing to double: those that can only be sailed again, those
    // before the level's last objective, and those whose totals are nothing.
    if (const BattleViewModel* battle = owner.LastBattle();
        battle && !battle->HasPayToDouble() && owner.m_doubleRewards)
        owner.m_doubleRewards->GetGameObject().SetActive(false);
    owner.m_pageButtons.at(0)->SetInteractable(false);
    owner.m_pageButtons.at(1)->SetInteractable(true);
    m_dragging = false;
}

void ResultsDialogs::state_ShowObjectiveResults::Execute() {
    ResultsDialogs& owner = *Owner();
    Button& previous = *owner.m_pageButtons.at(0);
    owner.m_pageButtons.at(0)->SetInteractable(m_page > 0);
    owner.m_pageButtons.at(1)->SetInteractable(m_page < 2);
    ScrollRect& scroll = *owner.m_scrollRect;
    if (previous.GetGameObject().ActiveInHierarchy()) {
        const Vector2 pointer = Input::PointerPosition();
        if (Input::PointerPressed()) {
            m_dragging = scroll.GetRect().ContainsScreenPoint(pointer);
            if (m_dragging) {
                m_delta = 0;
                m_lastPos = pointer;
                scroll.SetVelocity({});
            }
        } else if (Input::PointerReleased()) {
            m_dragging = false;
        } else if (m_dragging) {
            m_delta += std::abs(pointer.x - m_lastPos.x);
            // Travel adds up in both directions, so 6 pixels right and 6 back make 12 and count as
            // a drag. Up to 10 pixels the press leaves the chosen page as it is.
            if (m_delta > 10) {
                m_page = PageAt(scroll.HorizontalPosition());
                m_pageVelocity = 0;
            }
            m_lastPos = pointer;
        } else if (std::abs(scroll.Velocity().x) < 150) {
            // Once the scrolling is slow enough, the view glides to the chosen page, page 2 lying
            // at 1.0. Unscaled time keeps it moving when the game's time scale is 0.
            scroll.SetHorizontalPosition(SmoothDamp(scroll.HorizontalPosition(), m_page * 0.5f, m_pageVelocity, 0.25f,
                                                    Time::UnscaledDeltaTime()));
        } else {
            // A fling still faster than 150 is left to run and the page follows it, so the view
            // settles on the page where it slows down.
            m_page = PageAt(scroll.HorizontalPosition());
        }
    }
    HandleButtonsState<ResultsDialogs>::Execute();
}

void ResultsDialogs::state_ShowObjectiveResults::Exit() {
    HandleButtonsState<ResultsDialogs>::Exit();
    ResultsDialogs& owner = *Owner();
    owner.m_pagesShown = false;
    owner.m_objectiveResults->Hide();
    if (owner.m_successSequence) owner.m_successSequence->Stop();
    if (owner.m_failureSequence) owner.m_failureSequence->Stop();
}

bool ResultsDialogs::state_ShowObjectiveResults::HandleButton(std::string_view name, ButtonHandler& button) {
    if (GameExtensionMethods::IsButton(name, "prev_page")) {
        // Only the target changes here; Execute does the scrolling. The bounds keep m_page within
        // 0 to 2, so a press at either end has no effect.
        m_page = std::max(m_page - 1, 0);
        return true;
    }
    if (GameExtensionMethods::IsButton(name, "next_page")) {
        m_page = std::min(m_page + 1, 2);
        return true;
    }
    return HandleButtonsState<ResultsDialogs>::HandleButton(name, button);
}

// The choice

bool ResultsDialogs::state_buttonListener::HandleButton(std::string_view name, ButtonHandler&) {
    using GameExtensionMethods::IsButton;
    if (IsButton(name, "continue")) {
        RequestExit("continue");
    } else if (IsButton(name, "replay")) {
        const TheGame* game = TheGame::Instance();
        const UIGlobalDataStore* data = Owner()->m_data;
        // Without a game or level no sails are required, and without the data store the replay is
        // granted. A level needing 3 sails exits by "repair_sails" when NumSails is 2.
        const int required = game && game->Level() ? game->Level()->SailsRequired : 0;
        RequestExit(!data || data->NumSails() >= required ? "replay" : "repair_sails");
    } else if (IsButton(name, "exit")) {
        RequestExit("exit");
    } else if (IsButton(name, "double_rewards")) {
        RequestExit("double_rewards");
    } else {
        return false;
    }
    return true;
}

// Doubled

void ResultsDialogs::state_doubleRewardsSuccess::Enter() {
    State<ResultsDialogs>::Enter();
    ResultsDialogs& owner = *Owner();
    if (owner.m_doubleRewards) owner.m_doubleRewards->GetGameObject().SetActive(false);
    if (BattleViewModel* battle = owner.LastBattle()) {
        // A bonus of 40 becomes 80 at once, while the totals stay undoubled until
        // HandleRunDownComplete. Absent rows are skipped.
        for (const auto& row : {battle->PrimaryPiliged(), battle->SecondaryPiliged(), battle->Shots(), battle->Throws(),
                                battle->Damage(), battle->Destruction(), battle->BattleTime()}) {
            if (row) row->SetBonus(row->Bonus() * 2);
        }
        battle->SetRewardPrimary(battle->RewardPrimary() * 2);
        battle->SetRewardSecondary(battle->RewardSecondary() * 2);
        battle->DoubleRewards = true;
    }
    owner.m_runDown->OnComplete.Add(this, &state_doubleRewardsSuccess::HandleRunDownComplete);
    owner.m_runDown->Hide();
    owner.m_runDown->RunDown();
    if (owner.m_doubleRewardsQuest) QuestManager::Instance().CompleteQuest(*owner.m_doubleRewardsQuest);
}

void ResultsDialogs::state_doubleRewardsSuccess::HandleRunDownComplete() {
    if (BattleViewModel* battle = Owner()->LastBattle()) {
        battle->SetTotalPrimary(battle->TotalPrimary() * 2);
        battle->SetTotalSecondary(battle->TotalSecondary() * 2);
    }
    RequestExit("exit");
}

// Without this, a later run of the same rundown would call back into this state and double the
// totals again.
void ResultsDialogs::state_doubleRewardsSuccess::Exit() {
    Owner()->m_runDown->OnComplete.Remove(this, &state_doubleRewardsSuccess::HandleRunDownComplete);
}

// Popups

void PopupObjectiveResult::Enter() {
    StateBehaviour::Enter();
    const std::optional<std::string> entry = EntryName();
    // Being entered without a named entry also counts as a failure.
    m_groups->SetCurrentGroupName(entry == "success" ? "Success" : "Failed");
}
