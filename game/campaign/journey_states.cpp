// The journey's states: the listener that hands out journey quests and pending rewards, the dialog and reward states
// that show them, choosing the level to play and noting where the player is.

#include "engine/assets/scene_loading.h"
#include "framework/core/states/state.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/scripting/trees/behaviour_tree.h"
#include "framework/scripting/trees/composites.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "game/battle/scene_root.h"
#include "game/battle/the_game.h"
#include "game/campaign/item_reward.h"
#include "game/campaign/journey_manager.h"
#include "game/campaign/journey_quest.h"
#include "game/campaign/level_quest.h"
#include "game/campaign/location_reward.h"
#include "game/progress/game_manager.h"

namespace {

constexpr std::string_view CoreScene = "01-Core";

/// The campaign's first level, while it waits to be played and needs nothing before it.
LevelQuest* FirstLevel() {
    auto* level = Cast<LevelQuest>(QuestManager::Instance().RootQuest());
    if (!level || level->State() != QuestState::Active || !level->Dependancies.empty()) return nullptr;
    return level;
}

}  // namespace

/// Says whether to go straight into a battle: the level scene that was opened on its own, or the campaign's first
/// level on a first start.
class JourneyManager::state_PlayLevel final : public State<JourneyManager> {
    STATE(state_PlayLevel) { EXITS("yes", "no"); }

    void Enter() override { m_asked = false; }
    void Execute() override {
        if (std::exchange(m_asked, true)) return;
        QuestManager::Instance().Poll();
        TheGame* game = TheGame::Instance();
        if (game && Scenes::Active().Name() != CoreScene) {
            if (SceneRoot* root = SceneRoot::Instance()) {
                // No start-up loaded the quests of a level opened on its own: without this the quests of its
                // objectives would never be polled, and the level could not be won.
                QuestManager& quests = QuestManager::Instance();
                if (!quests.Initialised()) quests.Initialise();
                game->SetLevel(root->LevelQuest());
                game->SetTestMode(true);
                RequestExit("yes");
                return;
            }
        } else if (game) {
            if (LevelQuest* level = FirstLevel()) {
                game->SetLevel(level);
                RequestExit("yes");
                return;
            }
        }
        RequestExit("no");
    }

    bool m_asked = false;  ///< It decides on its first execution only.
};

/// Notes where the player is now, by the node's "name".
class JourneyManager::state_SetJourneyLocation final : public State<JourneyManager> {
    STATE(state_SetJourneyLocation) {
        EXITS("exit");
        DATA_KEYS("name");
        LEAVES_AT_ONCE();
    }

    void Enter() override {
        const std::optional<std::string> name = stateReference()->GetValue("name");
        const std::optional<JourneyLocation> location = name ? ParseEnum<JourneyLocation>(*name, true) : std::nullopt;
        if (!location) {
            Log::Error("{0} names no place of the journey: \"{1}\"", stateReference()->Name(), name.value_or(""));
            return;
        }
        Owner()->SetCurrentLocation(*location);
        RequestExit("exit");
    }
};

/// Hands out, one at a time, the first journey quest activated, else the first pending item reward, else the first
/// pending location reward; a kind of reward whose exit the node lacks is left waiting.
class JourneyManager::state_JourneyListener final : public State<JourneyManager> {
    STATE(state_JourneyListener) { EXITS("dialogs", "item_reward", "location_reward"); }

    void Execute() override {
        JourneyManager* journey = Owner();
        if (!journey) return;
        const auto& quests = journey->ActivatedQuests();
        if (!quests.empty() && Cast<JourneyQuest>(quests.front().Get())) {
            journey->SetActiveQuest(quests.front());
            RequestExit("dialogs");
            return;
        }
        GameManager* game = GameManager::Instance();
        if (!game) return;
        if (!game->ItemRewards().empty() && HasExit("item_reward")) {
            game->SetCurrentReward(game->ItemRewards().front());
            RequestExit("item_reward");
        } else if (!game->LocationRewards().empty() && HasExit("location_reward")) {
            game->SetCurrentReward(game->LocationRewards().front());
            RequestExit("location_reward");
        }
    }
};

/// Shows the active journey quest: its flow when its tag finds one, else its pages, turned by the buttons that work.
class JourneyManager::state_ShowJourneyDialog final : public HandleButtonsState<JourneyManager>,
                                                      public IButtonHandlerPriority {
    STATE(state_ShowJourneyDialog, HandleButtonsState<JourneyManager>) { EXITS("exit"); }

public:
    int Priority() const override { return ButtonHandler::High; }

private:
    void Enter() override {
        m_journeyQuest = Cast<JourneyQuest>(Owner()->ActiveQuest());
        m_flow = nullptr;
        QuestManager::Instance().OnQuestCompleted.Add(this, &state_ShowJourneyDialog::HandleQuestCompleted);
        HandleButtonsState::Enter();
        if (!m_journeyQuest) return RequestExit("exit");
        m_flow = Kestrune::BT::BehaviourTree::FindFlow(m_journeyQuest->FlowTag());
        if (m_flow) {
            m_flow->ResetTree();
        } else if (!m_journeyQuest->Data().empty()) {
            m_journeyQuest->Show();
        } else {
            RequestExit("exit");
        }
    }

    void Execute() override {
        if (!m_flow) return;
        m_flow->Tick();
        if (!m_flow->Root() || m_flow->Root()->Result() != Kestrune::BT::NodeResult::Running) RequestExit("exit");
    }

    void HandleQuestCompleted(Quest& quest) {
        if (&quest != m_journeyQuest.Get()) return;
        m_journeyQuest->Hide();
        RequestExit("exit");
    }

    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        if (!m_journeyQuest || m_flow || name.empty() || !m_journeyQuest->PageUp()) return false;
        if (button.State() == ButtonState::Active && !m_journeyQuest->ShowNext()) {
            RequestExit("exit");
            return false;
        }
        const JourneyData* page = m_journeyQuest->CurrentData();
        return GameExtensionMethods::IsButton(name, "button0") && page &&
               page->m_dialogType != JourneyData::DialogType::None;
    }

    void Exit() override {
        QuestManager::Instance().OnQuestCompleted.Remove(this, &state_ShowJourneyDialog::HandleQuestCompleted);
        // A page still up is taken down, or its button filter would stay for good.
        if (m_journeyQuest) m_journeyQuest->Hide();
        Owner()->QuestProcessed(Owner()->ActiveQuest());
        if (m_flow) m_flow->CloseDown();
        HandleButtonsState::Exit();
    }

    Ref<JourneyQuest> m_journeyQuest;
    Ref<Kestrune::BT::BehaviourTree> m_flow;
};

/// Presents the game manager's current reward through its flow, or the flow of its kind. A reward that has none is
/// marked processed and taken off its list, so that it does not block those behind it.
class JourneyManager::state_HandleReward final : public State<JourneyManager> {
    STATE(state_HandleReward) { EXITS("exit"); }

    void Enter() override {
        m_flow = nullptr;
        GameManager* game = GameManager::Instance();
        QuestReward* reward = game ? game->CurrentReward() : nullptr;
        if (const auto* provider = dynamic_cast<const IJourneyFlowProvider*>(reward)) {
            m_flow = Kestrune::BT::BehaviourTree::FindFlow(provider->FlowTag());
            if (!m_flow && Cast<LocationReward>(reward))
                m_flow = Kestrune::BT::BehaviourTree::FindFlow("location_reward");
            if (!m_flow && Cast<ItemReward>(reward)) m_flow = Kestrune::BT::BehaviourTree::FindFlow("item_reward");
        }
        if (m_flow) {
            m_flow->ResetTree();
            return;
        }
        if (reward) {
            Owner()->ProcessReward(reward);
            game->RemoveCurrentReward();
        }
        RequestExit("exit");
    }

    void Execute() override {
        if (!m_flow) return;
        m_flow->Tick();
        if (!m_flow->Root() || m_flow->Root()->Result() != Kestrune::BT::NodeResult::Running) RequestExit("exit");
    }

    void Exit() override {
        if (m_flow) m_flow->CloseDown();
    }

    Ref<Kestrune::BT::BehaviourTree> m_flow;
};
