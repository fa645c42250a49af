#pragma once

#include "game/combat/forts/group_item.h"
#include "game/combat/turrets/turret.h"

class EnemyTurretGroup;
class InteractionController;
class InteractionState;

/// A fort's gun: it trains itself on the player ship every frame and, while it is active, fires on a random rhythm,
/// or when its group names it.
class EnemyTurretCannon final : public Turret, public IGroupItem {
public:
    bool Active() const { return m_active; }
    bool Destroyed() const { return m_destroyed; }

    GroupItemCompleteEventHandler& OnComplete() override { return m_onComplete; }
    /// Until it is destroyed.
    bool Available() const override { return !m_destroyed; }
    /// Through its interaction states when it has them.
    bool Activate() override;
    bool Deactivate() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    REFLECTED(EnemyTurretCannon);
    void HandleStateChanged(InteractionState* state);
    void HandleDestroyed(IDestructable&, Transform*) { m_destroyed = true; }
    void HandleReset(IDestructable&);
    void HandleBattleComplete() { m_active = false; }
    float NextDelay() const;

    float m_minShotDelay = 3;  ///< Seconds between two shots.
    float m_maxShotDelay = 5;
    float m_shotAccuracy = 0.75f;  ///< The chance that a shot lands close to the aim point.
    Ref<Transform> m_testTarget;   ///< Aimed at in place of the player ship.
    Ref<Projectile> m_projectilePrefab;
    Ref<InteractionController> m_controller;
    Ref<EnemyTurretGroup> m_group;
    Ref<Destructable> m_ownDestructable;
    bool m_active = false;
    bool m_destroyed = false;
    float m_timer = 0;  ///< Seconds before it may fire by itself.
    GroupItemCompleteEventHandler m_onComplete;
};

/// Fort guns that fire one at a time: it names the one that may fire next and the pause before it, and chooses again
/// each time one of them fires.
class EnemyTurretGroup final : public Component {
public:
    bool Active() const { return m_active; }
    Turret* Current() const { return m_current; }

    /// Whether this is the chosen one, its pause is over and the group is active.
    bool CanFire(const Turret& turret) const;
    /// A turret below it has fired.
    void TurretFired(Turret* turret);
    /// Asks its interaction controller for the state "active".
    void Activate();

private:
    REFLECTED(EnemyTurretGroup);
    void Awake() override;
    void Start() override;
    void Update() override { m_delay -= Time::DeltaTime(); }
    void HandleStateChanged(InteractionState* state);
    void Choose();

    float m_minFireDelay = 3;  ///< Seconds before the chosen one may fire.
    float m_maxFireDelay = 5;
    std::vector<Ref<Turret>> m_turrets;
    Ref<Turret> m_current;
    float m_delay = 0;
    Ref<InteractionController> m_controller;
    bool m_active = false;
};
