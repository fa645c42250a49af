#pragma once

#include "framework/core/states/state_behaviour.h"
#include "framework/scripting/interaction/interaction_state_provider.h"

class CameraController;
class LevelQuest;
class CameraSequence;
class FollowScript;
class Ship;

/// Decides whether the first battle's tutorial is played, and hooks the tutorial's parts into the flow.
class TutorialManager final : public StateBehaviour {
public:
    class state_PlayTutorial;
    class state_IsTutorial;
    class state_FindIntro;
    class state_TutorialFrontend;
    class state_TutorialEndListener;

    static inline WorldLocal<Event<TutorialManager*>> OnEndTutorial;

    /// None when there is none.
    static TutorialManager* Instance() { return *s_instance; }
    /// Tells the listener state that the tutorial is over.
    static void EndTutorial();

    /// Whether the front-end part of the tutorial is skipped; each battle entry writes it.
    bool SkipTutorialFE() const { return m_skipTutorialFE; }
    void SetSkipTutorialFE(bool skip) { m_skipTutorialFE = skip; }
    bool PlayTutorial() const { return m_playTutorial; }
    LevelQuest* TutorialQuest() const { return m_tutorialQuest.Get(); }

    void Enter() override {}

private:
    REFLECTED(TutorialManager);
    void Awake() override;
    void OnDestroy() override;

    bool m_playTutorial = false;
    Ref<LevelQuest> m_tutorialQuest;
    bool m_skipTutorialFE = false;

    static inline WorldLocal<Ref<TutorialManager>> s_instance;
};

/// The tutorial's opening: a camera sequence, and the player's ship on its route or at its start.
class TutorialIntro final : public Component {
public:
    CameraController* CamController();
    /// Needs the player's ship.
    void Initialise();

private:
    REFLECTED(TutorialIntro);
    void Update() override;

    Ref<CameraSequence> m_cameraSequence;
    Ref<Transform> m_shipPos;  ///< Where the ship starts when there is no route.
    Ref<FollowScript> m_introPath;
    Ref<CameraController> m_cameraController;
    Ref<Ship> m_playerShip;
};

/// Goes from "inactive" to "active" at the player's first shot, and to "complete" at a shot that leaves the ship's
/// ammunition at or below `m_value`, for tutorial objects to react to.
class TutorialEvents final : public InteractionStateProvider {
public:
    enum class TutorialType { LowAmmo, LowHealth, EnemyHit, EnemyLowHealth, EnemyDestroyed };

    void Reset() override;
    /// For content to bind.
    void EndTutorial() { TutorialManager::EndTutorial(); }

private:
    REFLECTED(TutorialEvents);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void HandleShipCreated(Ship* ship);
    void HandleShipRemoved(Ship* ship);
    void HandleShotFired(Ship& ship);

    TutorialType m_tutorialType = TutorialType::LowAmmo;  ///< Read by no code.
    float m_value = 0;
};
REFLECT_ENUM(TutorialEvents::TutorialType, LowAmmo, LowHealth, EnemyHit, EnemyLowHealth, EnemyDestroyed);
