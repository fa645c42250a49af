/*
 * Aims a fort's guns at the player ship and decides when each may fire. A gun without a group
 * follows its own random timer, while a grouped gun asks its group, which lets one chosen gun fire
 * after a pause. A shot is reported up the hierarchy by message, and that makes the group choose
 * again. Interaction states switch guns and groups on and off where a controller exists; without
 * one they start active.
 */
#include "game/combat/forts/enemy_turret_cannon.h"

#include "engine/reflection/reflect.h"
#include "framework/scripting/interaction/interaction_controller.h"
#include "game/battle/the_game.h"
#include "game/combat/destructable.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ship_turret.h"

REFLECT(EnemyTurretCannon, Turret) {
    FIELD(m_minShotDelay);
    FIELD(m_maxShotDelay);
    FIELD(m_shotAccuracy);
    FIELD(m_testTarget);
    FIELD(m_projectilePrefab);
    PROPERTY(Active);
    PROPERTY(Destroyed);
}

REFLECT(EnemyTurretGroup, Component) {
    FIELD(m_minFireDelay);
    FIELD(m_maxFireDelay);
    METHOD(TurretFired);
    METHOD(Activate);
}

namespace {

/// The height above the player's turret at which the forts aim.
constexpr float AimHeight = 5;
/// Degrees within which a gun is trained well enough to fire.
constexpr float FiringError = 5;

// Null when there is no ship manager or no player ship, so callers must check.
Ship* PlayerShip() { return ShipManager::Available() ? ShipManager::Instance().PlayerShip() : nullptr; }

}  // namespace

float EnemyTurretCannon::NextDelay() const { return Random().Range(m_minShotDelay, m_maxShotDelay); }

void EnemyTurretCannon::Awake() {
    Turret::Awake();
    m_ownDestructable = GetComponent<Destructable>();
    m_controller = GetComponent<InteractionController>();
    // Inactive parents count too, so a gun finds its group even if the group is switched off at
    // this moment.
    m_group = GetComponentInParent<EnemyTurretGroup>(Inactive::Include);
    if (m_ownDestructable) {
        m_ownDestructable->OnDestroyed.Add(this, &EnemyTurretCannon::HandleDestroyed);
        m_ownDestructable->OnReset.Add(this, &EnemyTurretCannon::HandleReset);
    }
    if (m_controller) {
        m_controller->OnStateChanged.Add(this, &EnemyTurretCannon::HandleStateChanged);
    } else {
        // With no controller there is no "active" state to wait for, so the gun is live from the
        // start.
        m_active = true;
    }
    m_timer = NextDelay();
}

void EnemyTurretCannon::Start() {
    Turret::Start();
    if (TheGame* game = TheGame::Instance()) game->OnBattleComplete.Add(this, &EnemyTurretCannon::HandleBattleComplete);
}

void EnemyTurretCannon::HandleReset(IDestructable&) {
    // A cannon restored for a retry turns and fires again.
    m_destroyed = false;
    // With a controller, the next state change decides whether the gun is active.
    if (!m_controller) m_active = true;
}

void EnemyTurretCannon::HandleStateChanged(InteractionState* state) {
    if (!state) return;
    if (state == InteractionState::Named("active")) {
        m_active = true;
    } else if (state == InteractionState::Named("inactive")) {
        m_active = false;
    } else if (state == InteractionState::Named("complete")) {
        m_active = false;
        // This is how a gun ends its turn by itself; a GroupController listening to it then begins
        // its pause.
        m_onComplete(*this);
    }
}

bool EnemyTurretCannon::Activate() {
    if (m_controller) {
        // The flag is not set here but in HandleStateChanged, so that it follows the controller's
        // state.
        m_controller->ChangeState(InteractionState::Named("active"));
    } else {
        m_active = true;
    }
    return true;
}

bool EnemyTurretCannon::Deactivate() {
    if (m_controller) {
        m_controller->ChangeState(InteractionState::Named("inactive"));
    } else {
        m_active = false;
    }
    return true;
}

void EnemyTurretCannon::Update() {
    if (m_destroyed) return;
    Ship* player = PlayerShip();
    if (!m_testTarget && !player) return;
    Vector3 aim;
    if (m_testTarget) {
        aim = m_testTarget->Position();
    } else {
        const ShipTurret* deck = player->Turret();
        aim = (deck ? deck->GetTransform() : player->GetTransform()).Position() + Axis::Up * AimHeight;
    }
    // Training comes before the check for being active, so an idle gun still follows the ship and
    // is already on target when it is activated.
    const float error = UpdateTurret(aim, nullptr);
    if (!m_active) return;
    m_timer -= Time::DeltaTime();
    // In a group the gun's own timer has no say. Alone, the timer keeps falling below 0 while the
    // gun is still turning, so it fires as soon as the error drops under 5 degrees.
    const bool chosen = m_group ? m_group->CanFire(*this) : m_timer < 0;
    if (!(error < FiringError) || !chosen || !m_projectilePrefab) return;
    FireImmediate(*m_projectilePrefab, Ship::AlterAccuracy(*this, aim, m_shotAccuracy));
    m_timer = NextDelay();
    // The message reaches EnemyTurretGroup::TurretFired by name, which is why that method is
    // reflected. The cast matches its parameter type.
    GetGameObject().SendMessageUpwards("TurretFired", static_cast<Turret*>(this));
}

void EnemyTurretGroup::Awake() {
    for (Turret* turret : GetComponentsInChildren<Turret>(Inactive::Include)) m_turrets.push_back(turret);
    Choose();
}

void EnemyTurretGroup::Start() {
    m_controller = GetComponent<InteractionController>();
    if (m_controller) {
        m_controller->OnStateChanged.Add(this, &EnemyTurretGroup::HandleStateChanged);
    } else {
        m_active = true;
    }
}

void EnemyTurretGroup::HandleStateChanged(InteractionState* state) {
    // Any state other than "active", including none at all, switches the whole group off.
    m_active = state && state == InteractionState::Named("active");
    for (Turret* turret : m_turrets) {
        IGroupItem* item = turret ? Cast<IGroupItem>(turret) : nullptr;
        if (!item) continue;
        if (m_active) {
            item->Activate();
        } else {
            item->Deactivate();
        }
    }
}

void EnemyTurretGroup::Choose() {
    // The draw may name the same gun twice running. With no turrets nothing is chosen, and CanFire
    // refuses everyone.
    m_current = m_turrets.empty() ? nullptr : m_turrets[Random().Range(0, CountOf(m_turrets))].Get();
    m_delay = Random().Range(m_minFireDelay, m_maxFireDelay);
}

bool EnemyTurretGroup::CanFire(const Turret& turret) const {
    // The pause runs down in Update even while the group is inactive, so after a long idle spell
    // the chosen gun may fire as soon as it is trained.
    return &turret == m_current.Get() && m_delay <= 0 && m_active;
}

void EnemyTurretGroup::TurretFired(Turret*) { Choose(); }

void EnemyTurretGroup::Activate() {
    if (m_controller) m_controller->ChangeState(InteractionState::Named("active"));
}
