// The states that watch a running objective, end it, show its rewards and pause the battle.

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "framework/core/states/state.h"
#include "framework/core/tools/replay_recording.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "framework/ui/dialogs/dialog_animator.h"
#include "framework/ui/dialogs/simple_dialog_object.h"
#include "framework/ui/faders/fade_panel.h"
#include "framework/ui/game_extension_methods.h"
#include "game/battle/hud/hud.h"
#include "game/battle/objectives/objective_data.h"
#include "game/battle/objectives/objective_markers.h"
#include "game/battle/objectives/objective_quest.h"
#include "game/battle/the_game.h"
#include "game/combat/destructable.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ammo_manager.h"
#include "game/combat/turrets/ship_turret.h"
#include "game/harbour/advertising_manager.h"
#include "game/harbour/boosts_manager.h"
#include "game/items/base_item.h"
#include "game/items/item_manager.h"
#include "game/script/dialog_manager.h"

/// Turns what happens to the player ship into the objective's result, warns once each when ammunition or the hull runs
/// low, and leaves for the pause menu, the boost flow or an awarded item. It ends itself when the objective's tree
/// stops being ticked.
class TheGame::state_BattleListener final : public HandleButtonsState<TheGame> {
    STATE(state_BattleListener, HandleButtonsState<TheGame>) { EXITS("exit", "boost_flow", "pause", "reward"); }

    static constexpr float LowAmmo = 5;
    static constexpr float HeavyDamage = 0.75f;
    static constexpr float PathEnd = 0.98f;
    /// Far enough for the end to be near, with time left to finish the fight: a fifth of the tutorial's route is
    /// some fifty seconds.
    static constexpr float PathEnding = 0.8f;

    void Enter() override {
        TheGame& game = *Owner();
        m_playerShip = ShipManager::Instance().PlayerShip();
        m_delay = 1;
        if (m_playerShip) m_playerShip->OnShipDestroyed.Add(this, &state_BattleListener::HandleShipDestroyed);
        game.OnBattleComplete.Add(this, &state_BattleListener::HandleBattleComplete);
        game.OnDevicePause.Add(this, &state_BattleListener::HandleDevicePause);
        if (QuestManager::Available())
            QuestManager::Instance().OnQuestCompleted.Add(this, &state_BattleListener::HandleQuestCompleted);
        ObjectiveEndTrigger::OnTriggerPoint().Add(this, &state_BattleListener::HandleEndTrigger);
        m_boosts = BoostsManager::Instance();
        if (m_boosts) m_boosts->OnRequestBoostFlow.Add(this, &state_BattleListener::HandleBoostFlow);
        if (Input::KeyHeld(Key::Escape)) m_deboounce = true;
        HandleButtonsState::Enter();
    }

    void Execute() override {
        TheGame& game = *Owner();
        // The press held on entry is over once the key is up: the next one is the player's.
        if (m_deboounce && !Input::KeyHeld(Key::Escape)) m_deboounce = false;
        if (Input::KeyPressed(Key::Escape)) {
            // A press that was already held on entry belongs to whatever led here. Otherwise the key is a press of
            // the HUD's pause button, which counts only while the button is shown.
            if (!std::exchange(m_deboounce, false) && Hud::Instance()) Hud::Instance()->MimicPauseButton();
        }
        Ship* ship = m_playerShip;
        AmmoManager* ammo = ship ? ship->Ammo() : nullptr;
        const LevelQuest* level = game.Level();
        const bool tutorial = level && level->LevelType == LevelQuest::LevelTypeDef::Tutorial;
        if (ammo && !tutorial) {
            if (ammo->TotalAmmo() <= LowAmmo && !m_ammoLowWarningTriggered) {
                if (game.m_ammoLowDialog) DialogManager::RequestDialog(*game.m_ammoLowDialog);
                m_ammoLowWarningTriggered = true;
            } else if (ammo->TotalAmmo() > LowAmmo) {
                m_ammoLowWarningTriggered = false;
            }
        }
        if (const Destructable* hull = ship ? ship->GetDestructable() : nullptr; hull && !tutorial) {
            if (hull->NormalisedDamage() >= HeavyDamage && !m_healthLowWarningTriggered) {
                if (game.m_healthLowDialog) DialogManager::RequestDialog(*game.m_healthLowDialog);
                m_healthLowWarningTriggered = true;
            } else if (hull->NormalisedDamage() < HeavyDamage) {
                m_healthLowWarningTriggered = false;
            }
        }
        const ShipTurret* turret = ship ? ship->Turret() : nullptr;
        const bool shotsInFlight = turret && !turret->LiveShots().empty();
        if (ammo && ammo->TotalAmmo() <= 0 && !ammo->InfiniteAmmo() && !shotsInFlight) {
            m_delay -= Time::DeltaTime();
            if (m_delay <= 0) {
                game.SetBattleResult(ObjectiveResult::Failed_OutOfAmmo);
                return;
            }
        }
        // A beginner who has not yet learnt that a route runs out is told before it does, in the tutorial too, and
        // also while a lesson waits for a click that never comes.
        if (ship && ship->DistanceAlongPath() >= PathEnding && !m_routeEndWarningTriggered) {
            if (game.m_routeEndDialog) DialogManager::RequestWarning(*game.m_routeEndDialog);
            m_routeEndWarningTriggered = true;
        } else if (ship && ship->DistanceAlongPath() < PathEnding) {
            m_routeEndWarningTriggered = false;
        }
        if (ship && ship->DistanceAlongPath() >= PathEnd) {
            game.SetBattleResult(ObjectiveResult::Failed_OutOfTime);
            return;
        }
        if (!game.m_rewardItems.empty()) RequestExit("reward");
    }

    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        if (!GameExtensionMethods::IsButton(name, "pause_button"))
            return HandleButtonsState::HandleButton(name, button);
        const FadeController* fade = FadePanel::Instance() ? FadePanel::Instance()->Controller().Get() : nullptr;
        // A click while the screen is covered or uncovering is swallowed.
        if (!fade || (fade->Mode() == Kestrune::ItemController::ItemMode::Hide && fade->Finished()))
            RequestExit("pause");
        return true;
    }

    void Exit() override {
        TheGame& game = *Owner();
        if (m_playerShip) m_playerShip->OnShipDestroyed.Remove(this, &state_BattleListener::HandleShipDestroyed);
        game.OnBattleComplete.Remove(this, &state_BattleListener::HandleBattleComplete);
        game.OnDevicePause.Remove(this, &state_BattleListener::HandleDevicePause);
        if (QuestManager::Available())
            QuestManager::Instance().OnQuestCompleted.Remove(this, &state_BattleListener::HandleQuestCompleted);
        ObjectiveEndTrigger::OnTriggerPoint().Remove(this, &state_BattleListener::HandleEndTrigger);
        if (m_boosts) m_boosts->OnRequestBoostFlow.Remove(this, &state_BattleListener::HandleBoostFlow);
        m_boosts = nullptr;
        HandleButtonsState::Exit();
    }

    /// The current objective's quest is done: the objective is won.
    void HandleQuestCompleted(Quest& quest) {
        const ObjectiveData* objective = Owner()->CurrentObjectiveData();
        if (!objective || objective->Objective.Get() != &quest) return;
        Audio::Play("MissionComplete", 1, 0);
        Owner()->SetBattleResult(ObjectiveResult::Success);
    }
    /// The player ship sailed into the end of the objective's route.
    void HandleEndTrigger(ObjectiveEndTrigger&, Ship& ship) {
        if (&ship == m_playerShip.Get()) Owner()->SetBattleResult(ObjectiveResult::Failed_OutOfTime);
    }
    void HandleBoostFlow() { RequestExit("boost_flow"); }

    void HandleShipDestroyed(Ship& ship) {
        if (&ship == m_playerShip.Get()) Owner()->SetBattleResult(ObjectiveResult::Failed_Sunk);
    }
    void HandleBattleComplete() { RequestExit("exit"); }
    void HandleDevicePause() { RequestExit("pause"); }

    Ref<Ship> m_playerShip;
    Ref<BoostsManager> m_boosts;
    float m_delay = 1;  ///< Seconds left before an empty, silent gun counts as out of ammunition.
    bool m_ammoLowWarningTriggered = false;
    bool m_healthLowWarningTriggered = false;
    bool m_routeEndWarningTriggered = false;
    bool m_deboounce = false;  ///< A press of the back key, held since entry, is ignored.
};

/// Nothing of its own: a place in the graph that waits.
class TheGame::state_EndBattleListener final : public State<TheGame> {
    STATE(state_EndBattleListener) { EXITS(); }
};

/// The objective's fight is over: a recording of it stops, and the objective moves on to its post-battle state.
class TheGame::state_EndOfBattle final : public State<TheGame> {
    STATE(state_EndOfBattle) { EXITS(); }
    void Enter() override {
        if (ReplayRecording::isRecording()) ReplayRecording::StopRecording();
        if (ObjectiveData* objective = Owner()->CurrentObjectiveData()) objective->EndOfBattle();
    }
};

class TheGame::state_SelectBattleEndCamera final : public State<TheGame> {
    STATE(state_SelectBattleEndCamera) { EXITS(); }
};

/// Gives the player time to see ships go down: 5 s of real time after the objective's end when a ship was destroyed,
/// else 2 s. A battle lost otherwise than by sinking shows nothing to wait for.
class TheGame::state_WatchShipsSink final : public State<TheGame> {
    STATE(state_WatchShipsSink) { EXITS("exit"); }

    void Execute() override {
        const ObjectiveResult result = Owner()->BattleResult();
        if (result != ObjectiveResult::Success && result != ObjectiveResult::Failed_Sunk) {
            RequestExit("exit");
            return;
        }
        const double waited = Time::Realtime() - Owner()->ObjectiveEndTime();
        const double wait = ShipManager::Instance().LastDestroyed() ? 5 : 2;
        if (waited > wait) RequestExit("exit");
    }
};

/// Shows the first item awarded during the battle, with the game paused, and unlocks it once the dialog closes.
class TheGame::state_HandleReward final : public HandleButtonsState<TheGame> {
    STATE(state_HandleReward, HandleButtonsState<TheGame>) { EXITS("watch", "exit"); }

    void Enter() override {
        HandleButtonsState::Enter();
        TheGame& game = *Owner();
        m_shown = game.m_rewardItems.empty() ? nullptr : game.m_rewardItems.front();
        if (m_shown && game.m_ingameRewardDialog) {
            SimpleDialogObject& dialog = *game.m_ingameRewardDialog;
            const BaseGroup* group = m_shown->GetBaseGroup();
            dialog.title = LocalisationId(group ? group->Name() : std::string(), m_shown->Name());
            dialog.content = group ? group->UnLockText : LocalisationId();
            dialog.item = m_shown.Get();
            // The stopped battle and any line its characters were saying go under the shade, as for the pause menu.
            DialogAnimator::ShowBackground();
            m_raised = true;
            BaseDialogs::ShowSimple(dialog);
        }
        game.SetGamePaused(true);
    }

    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        if (GameExtensionMethods::IsButton(name, "button0")) {
            // The advert is watched for the item shown.
            AdvertisingManager::Instance().SetItem(m_shown);
            RequestExit("watch");
            return true;
        }
        if (GameExtensionMethods::IsButton(name, "button1") || GameExtensionMethods::IsButton(name, "back")) {
            RequestExit("exit");
            return true;
        }
        return HandleButtonsState::HandleButton(name, button);
    }

    void Exit() override {
        TheGame& game = *Owner();
        // A reset can exit the state twice: the item shown is taken once, and an empty list gives none.
        if (const Ref<BaseItem> item = std::exchange(m_shown, nullptr)) {
            game.m_currentRewardItem = item;
            ItemManager::Instance().UnLockItem(*item);
            if (!game.m_rewardItems.empty() && game.m_rewardItems.front().Get() == item.Get()) {
                game.m_rewardItems.erase(game.m_rewardItems.begin());
            }
        }
        BaseDialogs::HideSimple();
        if (std::exchange(m_raised, false)) DialogAnimator::HideBackground();
        game.SetGamePaused(false);
        HandleButtonsState::Exit();
    }

    Ref<BaseItem> m_shown;  ///< The pending item that this entry showed; none once taken.
    bool m_raised = false;  ///< Whether this entry raised the dialog background, which its exit lowers once.
};

/// Makes the reward whose dialog closed last the player's own.
class TheGame::state_rewardItem final : public State<TheGame> {
    STATE(state_rewardItem) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }

    void Enter() override {
        if (BaseItem* item = Owner()->m_currentRewardItem) ItemManager::Instance().AddOwnedItem(item, true);
        RequestExit("exit");
    }
};

/// The game stands still behind a dialog that offers to go on, to try the objective again and, once the campaign's
/// first quest is done, to leave.
class TheGame::state_PauseMenu final : public HandleButtonsState<TheGame> {
    STATE(state_PauseMenu, HandleButtonsState<TheGame>) { EXITS("continue", "restart", "exit"); }

    void Enter() override {
        HandleButtonsState::Enter();
        DialogAnimator::ShowBackground();
        std::vector<std::string> buttons{"id_continue", "id_retry"};
        const Quest* root = QuestManager::Available() ? QuestManager::Instance().RootQuest() : nullptr;
        if (root && root->State() == QuestState::Complete) buttons.emplace_back("id_quit");
        BaseDialogs::ShowSimple(SimpleDialogType::Center, Characters::Quartermaster, "Frontend", "id_paused",
                                "id_pause_content", buttons);
        Owner()->SetGamePaused(true);
        m_enteredInFrame = Time::FrameCount();
    }

    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        using GameExtensionMethods::IsButton;
        // The back key that opened the menu reaches the click bus later in the same frame, as "back"; it is the
        // press that paused, not one that continues.
        if (IsButton(name, "back") && Time::FrameCount() == m_enteredInFrame) return true;
        if (IsButton(name, "button0") || IsButton(name, "back")) {
            RequestExit("continue");
        } else if (IsButton(name, "button1")) {
            RequestExit("restart");
        } else if (IsButton(name, "button2")) {
            RequestExit("exit");
        } else {
            return HandleButtonsState::HandleButton(name, button);
        }
        return true;
    }

    void Exit() override {
        Owner()->SetGamePaused(false);
        DialogAnimator::HideBackground();
        BaseDialogs::HideSimple();
        HandleButtonsState::Exit();
    }

    int m_enteredInFrame = -1;
};

/// Waits for twenty presses of the pointer.
class TheGame::state_ButtonThru final : public HandleButtonsState<TheGame> {
    STATE(state_ButtonThru, HandleButtonsState<TheGame>) { EXITS("exit"); }

    void Enter() override {
        HandleButtonsState::Enter();
        m_shots = 0;
    }
    void Execute() override {
        if (Input::PointerPressed() && ++m_shots == 20) RequestExit("exit");
    }

    int m_shots = 0;
};
