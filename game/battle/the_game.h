#pragma once

#include <memory>
#include <vector>

#include "framework/core/assets/prefab_resource.h"
#include "framework/core/states/state_behaviour.h"
#include "game/campaign/level_quest.h"
#include "game/progress/objective_result.h"

namespace Engine {
class Camera;
}
class BaseItem;
class BattleViewModel;
struct BonusData;
class CameraController;
class DialogObject;
class LevelStatistics;
class ObjectiveData;
class ParticleManager;
class Quest;
class SceneProxyDescription;
class Ship;
class SimpleDialogObject;
class Statistics;

/// Runs one battle, from loading the level to unloading it. While it is active it owns the level's audio and the
/// particle pool, keeps the sea under the player ship, times the objective, pauses the game and queues the items that
/// destroyed objects award. Its nested states do the work; the battle graph links them.
class TheGame final : public StateBehaviour {
public:
    // Loading and set-up.
    class state_LoadLevel;
    class state_LoadPerformanceTest;
    class state_FindObjectives;
    class state_CreateShip;
    class state_FindShip;
    class state_PositionShip;
    class state_ShowShip;
    class state_HideShip;
    class state_IsTutorial;
    class state_UnLoadLevel;
    // The objective loop.
    class state_InitialiseObjective;
    class state_ObjectiveIntro;
    class state_PlayIntroSequence;
    class state_ShowCamera;
    class state_NextCamera;
    class state_BirdsEyeToCrowsNest;
    class state_BirdsNestCam;
    class state_PreBattle;
    class state_SetFollowers;
    class state_SetEnemyCombat;
    class state_ActivateShips;
    class state_TickBehaviourTree;
    class state_CheckIfObjectiveComplete;
    class state_EndObjective;
    class state_ResetObjective;
    class state_PayWonLevel;
    class state_NextObjective;
    class state_CloseBehaviourTree;
    // Listening, the end of a battle, rewards and the pause menu.
    class state_BattleListener;
    class state_EndBattleListener;
    class state_EndOfBattle;
    class state_SelectBattleEndCamera;
    class state_WatchShipsSink;
    class state_HandleReward;
    class state_rewardItem;
    class state_PauseMenu;
    class state_ButtonThru;

    /// Each time an objective has been initialised.
    Event<> OnLevelBegins;
    Event<> OnBattleStarted;
    /// Once the result is where the results read it.
    Event<ObjectiveResult> OnBattleResultSet;
    /// When an objective's tree stops being ticked.
    Event<> OnBattleComplete;
    /// When the application loses the player's attention.
    Event<> OnDevicePause;

    /// The controller that woke last; none before any has.
    static TheGame* Instance() { return *s_instance; }
    /// The current controller's statistics; none before the objectives are found.
    static LevelStatistics* LevelStats();
    /// Those of the current objective; none before its statistics are reset.
    static Statistics* ObjectiveStats();
    /// The canvas is an overlay on the screen, so screen points need no camera.
    static Camera* UICamera() { return nullptr; }

    /// The level audio of one kind of level.
    struct LevelAudio {
        ObjectiveType levelType = ObjectiveType::Undefined;
        PrefabResource audioPrefab;

        REFLECTED_RECORD(LevelAudio);
    };

    /// The level to play, set before the battle is entered.
    LevelQuest* Level() const { return m_currentLevel; }
    void SetLevel(LevelQuest* level) { m_currentLevel = level; }
    /// Set when the battle starts from a level scene that was open already: the ship is then the default of its tier.
    bool TestMode() const { return m_testMode; }
    void SetTestMode(bool testMode) { m_testMode = testMode; }

    /// The level's objectives that are played, in the order of play.
    const std::vector<Ref<ObjectiveData>>& Objectives() const { return m_objectiveData; }
    void SetObjectives(std::vector<Ref<ObjectiveData>> objectives) { m_objectiveData = std::move(objectives); }
    int ObjectiveIndex() const { return m_objectiveIndex; }
    /// Whether the current objective is the level's last, after which its results pay the level.
    bool OnLastObjective() const;
    void SetObjectiveIndex(int index) { m_objectiveIndex = index; }
    /// None while the index is outside the objectives.
    ObjectiveData* CurrentObjectiveData() const;

    /// Seconds of game time the current objective has run.
    float ObjectiveTime() const { return m_objectiveTime; }
    /// On the real-time clock: when the timer was reset or the objective ended.
    float ObjectiveEndTime() const { return m_objectiveEndTime; }
    void SetObjectiveEndTime(float time) { m_objectiveEndTime = time; }
    bool ObjectiveTimePaused() const { return m_objectiveTimerPaused; }
    void SetObjectiveTimePaused(bool paused) { m_objectiveTimerPaused = paused; }

    bool GamePaused() const { return m_gamePaused; }
    /// Pausing stops game time and remembers its scale; resuming restores that scale, or 1 if it was not positive.
    void SetGamePaused(bool paused);

    /// The main camera's, looked up again whenever the one kept has gone.
    CameraController* CamController();

    /// Lets the objective timer run. Always true.
    bool RequestBattleStart();
    /// Always true.
    bool RequestPause(bool pause) {
        SetGamePaused(pause);
        return true;
    }
    /// Zeroes the objective timer and holds it.
    void ResetBattleTimer();
    /// Holds the timer and notes the time, unless that was done since the last reset.
    void StoreObjectiveCompleteTime();

    /// The result of the objective being fought.
    ObjectiveResult BattleResult() const { return m_battleResult; }
    /// Overwrites any earlier result, and tells the listeners each time.
    void SetBattleResult(ObjectiveResult result);

    /// The record of the last battle that the results read; none without the shared data store.
    static BattleViewModel* LastBattle();
    /// The bonuses of every objective played, by its statistics, with the level's own awards when the battle was
    /// won; doubled when the last battle's rewards were.
    BonusData LevelBonus() const;
    /// Pays the level's rewards, `LevelBonus`, once a level: as its last results are left, or when the game is closed
    /// on results that could have been left with the pay they show.
    void PayLevel();

    /// Items awarded during the current objective and not yet shown, oldest first.
    const std::vector<Ref<BaseItem>>& RewardItems() const { return m_rewardItems; }
    /// Adds the item to the rewards after `delay` seconds of game time, on a later frame.
    void RewardItem(BaseItem& item, float delay);
    /// The reward whose dialog closed last.
    BaseItem* CurrentRewardItem() const { return m_currentRewardItem; }

    /// The player ship built for this battle; none before and after.
    Ship* PlayerShip() const { return m_playerShip; }
    /// The request that brought the level scene in; none before loading and after unloading.
    const std::shared_ptr<SceneProxyDescription>& LevelProxy() const { return m_levelProxy; }

    /// What the controller made on entry, while it is active.
    GameObject* InGameAudioObject() const { return m_inGameAudio; }
    GameObject* LevelAudioObject() const { return m_levelAudio; }
    ParticleManager* BattleParticles() const { return m_particleManager; }

    void Enter() override;
    void Execute() override;
    void Exit() override;

private:
    REFLECTED(TheGame);
    void Awake() override;
    void OnDestroy() override;
    /// The level's own, else that of its kind when set, else the default.
    PrefabResource ChooseLevelAudio() const;
    void HandleFocusChanged(bool focused);
    /// Raises `OnDevicePause` on a pause of the application. Nothing sends it.
    void OnApplicationPause(bool pause);
    Routine AddRewardItem(Ref<BaseItem> item, float delay);
    /// Where the results read it, telling nobody else.
    void WriteResult(ObjectiveResult result);

    Ref<DialogObject> m_ammoLowDialog;
    Ref<DialogObject> m_healthLowDialog;
    /// Said once the player ship has sailed most of its route, in every level: the end of it loses the objective.
    Ref<DialogObject> m_routeEndDialog;
    Ref<SimpleDialogObject> m_ingameRewardDialog;
    PrefabResource m_inGameAudioPrefab;
    std::vector<LevelAudio> m_defaultAudioPerLevelType;
    PrefabResource m_defaultLevelAudioPrefab;
    PrefabResource m_particleManagerResource;
    Ref<Quest> m_repairSailsQuest;

    Ref<CameraController> m_cameraController;
    std::vector<Ref<ObjectiveData>> m_objectiveData;
    int m_objectiveIndex = 0;
    bool m_levelPaid = false;
    int m_cameraIndex = 0;
    bool m_useBirdsEyeCamera = true;
    bool m_objectiveEndTimeStored = false;
    float m_objectiveTime = 0;
    float m_objectiveEndTime = 0;
    bool m_objectiveTimerPaused = true;
    std::vector<Ref<BaseItem>> m_rewardItems;
    Ref<BaseItem> m_currentRewardItem;
    std::shared_ptr<LevelStatistics> m_levelStats;
    Ref<LevelQuest> m_currentLevel;
    float m_restoreTimescale = 1;
    bool m_gamePaused = false;
    ObjectiveResult m_battleResult = ObjectiveResult::Success;
    std::shared_ptr<SceneProxyDescription> m_levelProxy;
    Ref<Transform> m_sea;
    Ref<Ship> m_playerShip;
    Ref<GameObject> m_inGameAudio;
    PrefabResource m_levelAudioPrefab;
    Ref<GameObject> m_levelAudio;
    Ref<ParticleManager> m_particleManager;
    bool m_testMode = false;

    static inline WorldLocal<Ref<TheGame>> s_instance;
};
