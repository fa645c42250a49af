#pragma once

#include "engine/physics/contact_listener.h"
#include "framework/core/resetable.h"
#include "game/combat/forts/group_item.h"

class Destructable;
class IDestructable;
class InteractionController;
class InteractionState;
class PopupPlatform;
class Projectile;
class Turret;

/// What the two sea turrets share: a turret on a pop-up platform, with its health and its interaction states. It rises
/// when its turn comes, acts while it is up, and until its destructible is reset a destroyed one stays down.
class SeaTurret : public Component, public IGroupItem {
public:
    GroupItemCompleteEventHandler& OnComplete() override { return m_onComplete; }
    /// Until it is destroyed: else a group would hand its turn to a wreck, which would rise again and fire.
    bool Available() const override { return !m_wrecked; }
    /// Opens the platform, whatever it answers.
    bool Activate() override;
    bool Deactivate() override;
    /// Asks its interaction controller for the state "open".
    virtual void StartTurret();

    PopupPlatform* Platform() const { return m_platform; }
    Turret* GetTurret() const { return m_turret; }

protected:
    void Awake() override;
    void Start() override;
    /// Named as the interaction states are.
    bool InState(std::string_view name) const;
    virtual void HandleStateChanged(InteractionState* state) = 0;
    /// A wreck stays down, also the defence turret's, which would otherwise go on shooting the player's shots down.
    virtual bool MayRise() const { return !m_wrecked; }
    /// A pause of 0.8 to 1.2 times the reload time.
    float NextDelay() const;
    const Projectile* DrawPrefab() const;

    Ref<PopupPlatform> m_platform;
    Ref<Turret> m_turret;
    Ref<Destructable> m_destructable;
    std::vector<Ref<Projectile>> m_projectilePrefabs;
    Ref<InteractionController> m_controller;
    float m_timer = 0;       ///< Seconds before the next shot may leave.
    float m_fireDelay = 1;   ///< The mean pause between shots, from the turret's reload time once started.
    bool m_wrecked = false;  ///< Destroyed, until its destructible is reset.

private:
    REFLECTED(SeaTurret);
    void HandleDestroyed(IDestructable&, Transform*);
    void HandleReset(IDestructable&) { m_wrecked = false; }
    void HandleOpen(PopupPlatform&);

    GroupItemCompleteEventHandler m_onComplete;
};

/// A sea turret that shoots down the shots flying into its reach, meeting the first of them in the air.
class SeaDefenceTurret final : public SeaTurret, public ContactListener {
public:
    const std::vector<Ref<Projectile>>& TrackedProjectiles() const { return m_trackedProjectiles; }

private:
    REFLECTED(SeaDefenceTurret);
    void Update() override;
    void HandleStateChanged(InteractionState* state) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    float m_projectileSpeed = 20;  ///< The interceptor's horizontal speed, to find where they meet.
    std::vector<Ref<Projectile>> m_trackedProjectiles;  ///< In the order they came into reach.
};

/// A sea turret that fires at the player ship, leading it as it moves.
class SeaOffenceTurret final : public SeaTurret, public IResetable {
public:
    bool BattleOver() const { return m_battleOver; }
    /// Fights again after a retry.
    void Reset() override;

private:
    REFLECTED(SeaOffenceTurret);
    void Awake() override;
    void Start() override;
    void Update() override;
    void HandleStateChanged(InteractionState* state) override;
    bool MayRise() const override { return SeaTurret::MayRise() && !m_destroyed; }
    void HandleBattleComplete() { m_battleOver = true; }

    Ref<Transform> m_testTarget;  ///< Aimed at when there is no player ship.
    bool m_destroyed = false;     ///< Its interaction state has been "destroyed".
    bool m_battleOver = false;
};
