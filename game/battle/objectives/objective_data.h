#pragma once

#include <optional>

#include "framework/scripting/interaction/interaction_state_provider.h"
#include "framework/scripting/quests/quest_element.h"
#include "game/battle/objectives/bonus_data.h"
#include "game/battle/objectives/objective_roles.h"

class CameraPos;
class Destructable;
class IDestructable;
class ObjectiveQuest;
class FollowScript;
class InteractionSequence;
class DeflectorSwipe;
class IThrowable;
class ISwipeTarget;
class Projectile;
class ShipTurret;
class Statistics;
class WeighPoint;
namespace Kestrune {
class PropertyValue;
namespace BT {
class BehaviourTree;
}
}  // namespace Kestrune

/// One objective of a level: its route, its cameras, its targets and its quest. While it runs it is the hub between
/// what can be shot and the rest of the battle: it counts hits, damage, destruction and plunder into the objective's
/// statistics, passes hits and awards on, and tells the quest manager when its requirements need a look.
class ObjectiveData final : public InteractionStateProvider,
                            public IElementDataProvider,
                            public IDestructablesProvider {
public:
    Ref<FollowScript> PlayerPath;  ///< The player ship's route; an objective without one is not played.
    Ref<WeighPoint> StartPoint;
    Ref<Transform> LookAt;  ///< Faced at the start; also aimed at without `AimAt`.
    Ref<Transform> AimAt;
    Ref<InteractionSequence> IntroSequence;
    std::vector<Ref<CameraPos>> IntroCameras;
    std::vector<Ref<FollowScript>> EnemyPaths;        ///< By the index of the ship that a requirement brings in.
    std::vector<Ref<GameObject>> Objects;             ///< Off until the objective begins.
    std::vector<Ref<Destructable>> KeyDestructables;  ///< Invulnerable until the objective begins.
    Ref<ObjectiveQuest> Objective;
    bool CompleteFlow = false;  ///< A success lets the tree run on to its end.

    /// Every damage to one of its targets.
    Event<IDestructable&, float> OnEnemyHit;
    /// Every award property of a destroyed target.
    Event<IDestructable&, const Kestrune::PropertyValue&> OnAward;

    float TotalEnemyHealth() const { return m_totalEnemyHealth; }
    float EnemyHealth() const { return m_enemyHealth; }
    Kestrune::BT::BehaviourTree* Flow() const { return m_flow; }

    /// The objective whose hierarchy holds the object, or none.
    static ObjectiveData* OwnerObjectiveData(const GameObject& object);
    bool BelongsTo(const GameObject& object) const { return OwnerObjectiveData(object) == this; }

    void Initialise();
    void PreBattle();
    void StartBattle();
    void EndOfBattle();
    void EndObjective();
    BonusData CalculateBonuses(const Statistics& stats) const;
    ValuesData CalculateValues(int difficulty_level);
    std::vector<Ref<IDestructable>> Destructables() override;

    void ActiveateObjects();
    void DeactiveateObjects();
    /// Off again, and "Inactive" without telling anyone.
    void Reset() override;
    StateList AvailableStates() override;
    /// By object name, for the order of play.
    int CompareTo(const ObjectiveData& other) const;

    /// For authoring: replaces the route with a new child "player_path", a waypoint group and its follower.
    void CreatePlayerPath();
    /// Destroys the route's object and forgets it.
    void DeletePlayerPath();

    void HandleOnShotFired(Projectile& projectile);
    void HandleOnSwipe(Projectile& projectile, ISwipeTarget& target);
    void HandleDeflection(IThrowable& thrown, GameObject& by, Vector3 direction);

private:
    REFLECTED(ObjectiveData);
    void Awake() override;
    void Start() override { DeactiveateObjects(); }
    void OnDestroy() override;
    void HandleOnDamaged(IDestructable& destructable, float damage, Transform* damagedBy);
    void HandleOnDestroyed(IDestructable& destructable, Transform* destroyedBy);
    void HandleProviderStateChange(InteractionState*) { SetHasUpdated(true); }
    void LinkFlags();
    std::vector<Ref<IDestructable>> BuildDestructables();

    std::optional<std::vector<Ref<IDestructable>>> m_destructables;
    std::vector<Ref<InteractionStateProvider>> m_providers;
    std::optional<ValuesData> m_valuesData;
    float m_totalEnemyHealth = 0;
    float m_enemyHealth = 0;
    Ref<Kestrune::BT::BehaviourTree> m_flow;
    Ref<ShipTurret> m_turret;         ///< Whose shots it counts.
    Ref<DeflectorSwipe> m_deflector;  ///< Whose swipes it counts.
};
