/*
 * Runs a battle as a game state: entering creates the audio and particle objects, each execution
 * moves the sea along with the player, and exiting destroys what was created. Alongside this it
 * keeps the objective timer, the pause state and the battle result. Level statistics and objective
 * data are matched by index to work out the bonus, which is paid once and depends on the result
 * written before. Much of the rest reaches it through the registered instance, and the lookups
 * give null when a link in the chain is absent.
 */
#include "game/battle/the_game.h"

#include "engine/input/input.h"
#include "engine/reflection/reflect.h"
#include "framework/core/scenes/scene_proxy.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/steering/follow_handler.h"
#include "framework/scripting/quests/quest.h"
#include "framework/ui/dialogs/dialog_data.h"
#include "framework/ui/dialogs/simple_dialog_object.h"
#include "game/battle/objectives/objective_data.h"
#include "game/battle/statistics.h"
#include "game/campaign/tutorial_manager.h"
#include "game/combat/effects/particle_manager.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/items/base_item.h"
#include "game/progress/data_access.h"
#include "game/progress/game_manager.h"
#include "game/reporting/game_analytics.h"
#include "game/views/battle_view_model.h"

REFLECT(TheGame::LevelAudio) {
    FIELD(levelType);
    FIELD(audioPrefab);
}

REFLECT(TheGame, StateBehaviour) {
    ENTRIES("enter", "tutorial");
    FIELD(m_ammoLowDialog);
    FIELD(m_healthLowDialog);
    FIELD(m_routeEndDialog);
    FIELD(m_ingameRewardDialog);
    FIELD(m_inGameAudioPrefab);
    FIELD(m_defaultAudioPerLevelType);
    FIELD(m_defaultLevelAudioPrefab);
    FIELD(m_particleManagerResource);
    FIELD(m_repairSailsQuest);
    METHOD(OnApplicationPause);
}

void TheGame::Awake() {
    StateBehaviour::Awake();
    *s_instance = this;
    // Looked up once here; without an object of that tag, `Execute` simply leaves the sea out.
    if (GameObject* sea = FindObjectWithTag("Sea")) m_sea = &sea->GetTransform();
    // Paired with the removal in `OnDestroy`, so that the event does not call a destroyed object.
    Input::OnFocusChanged().Add(this, &TheGame::HandleFocusChanged);
}

void TheGame::OnDestroy() { Input::OnFocusChanged().Remove(this, &TheGame::HandleFocusChanged); }

ObjectiveData* TheGame::CurrentObjectiveData() const {
    return HasIndex(m_objectiveData, m_objectiveIndex)
               ? m_objectiveData[static_cast<std::size_t>(m_objectiveIndex)].Get()
               : nullptr;
}

LevelStatistics* TheGame::LevelStats() {
    TheGame* game = Instance();
    return game ? game->m_levelStats.get() : nullptr;
}

// Null without a game, without level statistics, or while the current slot has not been filled by
// a reset.
Statistics* TheGame::ObjectiveStats() {
    LevelStatistics* stats = LevelStats();
    return stats ? stats->CurrentObjectiveStats() : nullptr;
}

void TheGame::Enter() {
    StateBehaviour::Enter();
    // Without a tutorial there is nothing to skip.
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->SetSkipTutorialFE(EntryName() != "tutorial");
    m_inGameAudio = m_inGameAudioPrefab.Instantiate<GameObject>();
    // The choice is stored rather than made again later, so that `Exit` unloads the very prefab
    // that was instantiated here.
    m_levelAudioPrefab = ChooseLevelAudio();
    m_levelAudio = m_levelAudioPrefab.Instantiate<GameObject>();
    m_particleManager = m_particleManagerResource.Instantiate<ParticleManager>();
    if (m_particleManager) ParticleManager::SetInstance(m_particleManager);
}

// Goes from the particular to the general: the level's own audio, then the default for its
// category, then the common default. Without a level the category is `Undefined`, which may still
// match an entry.
PrefabResource TheGame::ChooseLevelAudio() const {
    if (m_currentLevel && m_currentLevel->AudioPrefabResource().IsSet()) return m_currentLevel->AudioPrefabResource();
    const ObjectiveType category = m_currentLevel ? m_currentLevel->Category : ObjectiveType::Undefined;
    for (const LevelAudio& each : m_defaultAudioPerLevelType) {
        // Only the first entry of the kind counts, set or not.
        if (each.levelType != category) continue;
        if (each.audioPrefab.IsSet()) return each.audioPrefab;
        break;
    }
    return m_defaultLevelAudioPrefab;
}

void TheGame::Execute() {
    StateBehaviour::Execute();
    const Ship* player = ShipManager::Available() ? ShipManager::Instance().PlayerShip() : nullptr;
    if (player && m_sea) {
        const Vector3 ship = player->GetTransform().Position();
        // Only the horizontal place is followed: a ship at (120, 1.5, -40) puts the sea at (120,
        // 0, -40), so its height never follows the ship's.
        m_sea->SetPosition({ship.x, 0, ship.z});
    }
}

void TheGame::Exit() {
    // Each instance is destroyed before its prefab is unloaded, and the references are cleared so
    // that a second exit finds nothing to destroy.
    if (m_inGameAudio) Destroy(m_inGameAudio.Get());
    m_inGameAudio = nullptr;
    m_inGameAudioPrefab.UnLoad();
    if (m_levelAudio) Destroy(m_levelAudio.Get());
    m_levelAudio = nullptr;
    m_levelAudioPrefab.UnLoad();
    m_levelAudioPrefab = {};
    // Destroys the whole object that was instantiated, not just the component on it.
    if (m_particleManager) Destroy(&m_particleManager->GetGameObject());
    m_particleManager = nullptr;
    StateBehaviour::Exit();
}

void TheGame::SetGamePaused(bool paused) {
    m_gamePaused = paused;
    if (paused) {
        // A second pause in a row stores a scale of 0, in which case resuming falls back to 1. A
        // battle slowed to 0.5 and paused once resumes at 0.5.
        m_restoreTimescale = Time::Scale();
        Time::SetScale(0);
    } else {
        Time::SetScale(m_restoreTimescale > 0 ? m_restoreTimescale : 1);
    }
}

CameraController* TheGame::CamController() {
    // Looks again whenever the stored reference is empty, such as after the camera's controller
    // has been destroyed.
    if (!m_cameraController) m_cameraController = CameraController::Main();
    return m_cameraController;
}

bool TheGame::RequestBattleStart() {
    // The timer is released before the two events, so listeners already find it running.
    m_objectiveTimerPaused = false;
    OnBattleStarted();
    // Every boat with a start snapshot goes back to it.
    FollowHandler::OnBattleStarted()();
    return true;
}

// Leaves the timer at zero and stopped until `RequestBattleStart`, and reopens the end time for
// `StoreObjectiveCompleteTime`.
void TheGame::ResetBattleTimer() {
    m_objectiveTime = 0;
    m_objectiveTimerPaused = true;
    m_objectiveEndTimeStored = false;
    m_objectiveEndTime = static_cast<float>(Time::Realtime());
}

void TheGame::StoreObjectiveCompleteTime() {
    // The first call after a reset wins; later ones must not push the end time back.
    if (m_objectiveEndTimeStored) return;
    m_objectiveTimerPaused = true;
    m_objectiveEndTimeStored = true;
    m_objectiveEndTime = static_cast<float>(Time::Realtime());
}

BattleViewModel* TheGame::LastBattle() {
    UIGlobalDataStore* store = DataAccess::Available() ? DataAccess::GlobalData() : nullptr;
    return store ? store->LastBattle().get() : nullptr;
}

// Writes the result here and in the last battle's view model, if there is one, without raising an
// event. `SetBattleResult` is the way that also tells listeners.
void TheGame::WriteResult(ObjectiveResult result) {
    m_battleResult = result;
    if (BattleViewModel* battle = LastBattle()) battle->SetResult(result);
}

BonusData TheGame::LevelBonus() const {
    BonusData sum;
    if (m_levelStats) {
        const auto& slots = m_levelStats->ObjectiveStats();
        for (int i = 0; i < CountOf(slots); ++i) {
            // An objective that was never played has no statistics and earns nothing.
            if (!slots[i] || !HasIndex(m_objectiveData, i) || !m_objectiveData[i]) continue;
            // Slot i and objective i belong together, so both lists must keep the same order.
            sum = sum + m_objectiveData[i]->CalculateBonuses(*slots[i]);
        }
    }
    // The level's own bounty is for winning it: a lost battle pays what its fights earned, and so clearly less.
    if (m_currentLevel && m_battleResult == ObjectiveResult::Success) sum = sum + m_currentLevel->CalculateBonuses();
    // The flag goes on after the additions and is only ever switched on here, so a doubling
    // already in the sum is kept.
    if (const BattleViewModel* battle = LastBattle(); battle && battle->DoubleRewards) sum.DoubleRewards = true;
    return sum;
}

void TheGame::PayLevel() {
    // Marks the level as paid and lets only the first call through. The result must therefore be
    // written, and the level and `GameManager` be in place, before that call: the bonus is worked
    // out at once, and a later call cannot make up for it.
    if (std::exchange(m_levelPaid, true)) return;
    const BonusData bonus = LevelBonus();
    if (BattleViewModel* battle = LastBattle()) battle->EndTime = static_cast<int>(GameAnalytics::UnixTimestamp());
    if (m_currentLevel && GameManager::Instance())
        GameManager::Instance()->RegisterLevelCompleted(*m_currentLevel, bonus);
}

void TheGame::SetBattleResult(ObjectiveResult result) {
    // Written first, so that listeners to the event can already read the new result.
    WriteResult(result);
    OnBattleResultSet(result);
}

void TheGame::RewardItem(BaseItem& item, float delay) { StartRoutine(AddRewardItem(&item, delay)); }

Routine TheGame::AddRewardItem(Ref<BaseItem> item, float delay) {
    co_await Seconds(delay);
    // The item is held by reference through the delay and may be gone by the end of it, in which
    // case nothing is added.
    if (item) m_rewardItems.push_back(item);
    co_await NextFrame();
}

// Losing focus and being paused by the system lead to the same call, so `OnDevicePause` can run
// twice for one interruption. Regaining focus or resuming triggers nothing here.
void TheGame::HandleFocusChanged(bool focused) {
    if (!focused) OnDevicePause();
}

void TheGame::OnApplicationPause(bool pause) {
    if (pause) OnDevicePause();
}
