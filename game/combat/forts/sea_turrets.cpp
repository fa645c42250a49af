/*
 * Runs turrets on pop-up platforms through the named states of an interaction controller.
 * StartTurret asks for "open", HandleStateChanged raises the platform, and the platform's open
 * event moves the controller on to "active", the state in which Update trains the turret and
 * counts m_timer down to a shot. The defence turret works through a queue filled by trigger
 * events, the offence turret follows the player ship or a test target. Destruction sets m_wrecked,
 * which bars rising and firing until the destructible is reset.
 */
#include "game/combat/forts/sea_turrets.h"

#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "framework/motion/projectile_utils.h"
#include "framework/scripting/interaction/interaction_controller.h"
#include "game/battle/the_game.h"
#include "game/combat/destructable.h"
#include "game/combat/forts/popup_platform.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/turret.h"

REFLECT(SeaTurret, Component) {
    FIELD(m_platform);
    FIELD(m_turret);
    FIELD(m_destructable);
    FIELD(m_projectilePrefabs);
    METHOD(StartTurret);
}

REFLECT(SeaDefenceTurret, SeaTurret) { FIELD(m_projectileSpeed); }

REFLECT(SeaOffenceTurret, SeaTurret) {
    FIELD(m_testTarget);
    PROPERTY(BattleOver);
}

namespace {

/// Degrees within which a turret is trained well enough to fire.
constexpr float FiringError = 5;
/// The share of the offence turret's shots that land close to the aim point.
constexpr float OffenceAccuracy = 0.8f;
/// Seconds within which a defence turret looks for a meeting.
constexpr float MinInterceptTime = 0.25f;
constexpr float MaxInterceptTime = 5;
/// A shot coming down to a meeting below this height is left to the sea.
constexpr float LowestMeeting = 0.1f;

Ship* PlayerShip() { return ShipManager::Available() ? ShipManager::Instance().PlayerShip() : nullptr; }

}  // namespace

bool SeaTurret::Activate() {
    // Goes straight to the platform; the controller catches up when HandleOpen asks for "active".
    // A wreck is left down, yet the answer is still true.
    if (m_platform && MayRise()) m_platform->Open();
    return true;
}

bool SeaTurret::Deactivate() {
    if (m_platform) m_platform->Close();
    return true;
}

void SeaTurret::StartTurret() {
    if (m_controller && MayRise()) m_controller->ChangeState(InteractionState::Named("open"));
}

void SeaTurret::Awake() {
    if (m_destructable) {
        m_destructable->OnDestroyed.Add(this, &SeaTurret::HandleDestroyed);
        m_destructable->OnReset.Add(this, &SeaTurret::HandleReset);
    }
    m_controller = GetComponent<InteractionController>();
    if (m_controller) m_controller->OnStateChanged.Add(this, &SeaTurret::HandleStateChanged);
    if (m_platform) m_platform->OnOpen.Add(this, &SeaTurret::HandleOpen);
}

void SeaTurret::Start() {
    if (m_turret) m_fireDelay = m_turret->ReloadTime();
}

void SeaTurret::HandleDestroyed(IDestructable&, Transform*) {
    // The wreck neither rises nor fires until it is made whole.
    m_wrecked = true;
    // m_wrecked is set first, so a listener that asks Available() during this event already gets
    // false.
    m_onComplete(*this);
}

void SeaTurret::HandleOpen(PopupPlatform&) {
    // Asked again because the turret may have been destroyed while its platform was rising; it
    // then does not become active.
    if (m_controller && MayRise()) m_controller->ChangeState(InteractionState::Named("active"));
}

bool SeaTurret::InState(std::string_view name) const {
    return m_controller && m_controller->CurrentState() &&
           m_controller->CurrentState() == InteractionState::Named(name);
}

// With a fire delay of 2 s the pause is 1.6 to 2.4 s, drawn anew at each call.
float SeaTurret::NextDelay() const { return Random().Range(0.8f, 1.2f) * m_fireDelay; }

const Projectile* SeaTurret::DrawPrefab() const {
    if (m_projectilePrefabs.empty()) return nullptr;
    return m_projectilePrefabs[Random().Range(0, CountOf(m_projectilePrefabs))];
}

void SeaDefenceTurret::HandleStateChanged(InteractionState*) {
    if (InState("open")) {
        if (m_platform) m_platform->Open();
    } else if (InState("active")) {
        // The first shot waits the full delay after activation, without the random spread.
        m_timer = m_fireDelay;
    }
}

void SeaDefenceTurret::OnTriggerEnter(Collider& other) {
    if (Projectile* projectile = other.GetGameObject().GetComponent<Projectile>()) {
        // Shots are queued whatever the state, so those already in reach are known when the turret
        // becomes active.
        m_trackedProjectiles.push_back(projectile);
    }
}

void SeaDefenceTurret::OnTriggerExit(Collider& other) {
    if (Projectile* projectile = other.GetGameObject().GetComponent<Projectile>()) {
        RemoveFirst(m_trackedProjectiles, projectile);
    }
}

void SeaDefenceTurret::Update() {
    // A wreck that is still up when it is destroyed stops intercepting at once.
    if (!InState("active") || m_wrecked || !m_turret) return;
    // Clears out shots destroyed or switched off while in reach, because front() is dereferenced
    // below.
    std::erase_if(m_trackedProjectiles, [](const Ref<Projectile>& projectile) {
        return !projectile || !projectile->GetGameObject().ActiveSelf();
    });
    // Runs on while there is nothing to shoot at: 5 s after activation a delay of 2 s stands at
    // -3, and a shot leaves as soon as the turret is trained.
    m_timer -= Time::DeltaTime();
    if (m_trackedProjectiles.empty()) return;
    Projectile& first = *m_trackedProjectiles.front();
    const Rigidbody* body = first.cachedRigidbody();
    if (!body) {
        m_trackedProjectiles.erase(m_trackedProjectiles.begin());
        return;
    }
    Vector3 meeting;
    const float time = ProjectileUtils::CalculateInterceptPoint(m_turret->GetTransform().Position(), m_projectileSpeed,
                                                                body->Position(), body->Velocity(), MinInterceptTime,
                                                                MaxInterceptTime, meeting);
    // A time of zero or less counts as no meeting. A falling shot met at height 0.05 is dropped,
    // while a rising one met there is kept. A dropped shot is not tried again unless it re-enters
    // the reach; the next in line gets its turn next frame.
    if (time <= 0 || (body->Velocity().y < 0 && meeting.y < LowestMeeting)) {
        m_trackedProjectiles.erase(m_trackedProjectiles.begin());
        return;
    }
    // Called before the timer is tested, so the turret keeps turning while it reloads.
    const float error = m_turret->UpdateTurret(meeting, nullptr);
    if (error >= FiringError || !(m_timer < 0)) return;
    const Projectile* prefab = DrawPrefab();
    if (!prefab) return;
    Projectile* interceptor = m_turret->FireImmediate(*prefab, meeting, time);
    m_timer = NextDelay();
    if (Rigidbody* spun = interceptor ? interceptor->cachedRigidbody().Get() : nullptr) {
        spun->SetAngularVelocity(interceptor->GetTransform().Forward() * Random().Range(-10.0f, 10.0f));
    }
    // One interceptor is spent per shot. Searching by address still finds the right entry if
    // firing has changed the list.
    RemoveFirst(m_trackedProjectiles, &first);
}

void SeaOffenceTurret::Awake() {
    SeaTurret::Awake();
    m_destroyed = false;
}

void SeaOffenceTurret::Start() {
    SeaTurret::Start();
    if (TheGame* game = TheGame::Instance()) game->OnBattleComplete.Add(this, &SeaOffenceTurret::HandleBattleComplete);
}

void SeaOffenceTurret::Reset() {
    // Clears this class's own flags; m_wrecked waits for the destructible's reset, and MayRise()
    // needs both m_wrecked and m_destroyed down.
    m_destroyed = false;
    m_battleOver = false;
}

void SeaOffenceTurret::HandleStateChanged(InteractionState*) {
    if (InState("inactive")) {
        if (m_platform) m_platform->Close();
    } else if (InState("open")) {
        if (m_platform) m_platform->Open();
    } else if (InState("active")) {
        m_timer = m_fireDelay;
    } else if (InState("destroyed")) {
        // Follows the controller, whereas m_wrecked follows the destructible; either one alone
        // keeps the turret from rising.
        m_destroyed = true;
        if (m_platform) m_platform->Close();
    }
}

void SeaOffenceTurret::Update() {
    if (!m_turret) return;
    Ship* player = PlayerShip();
    if (InState("inactive")) {
        // Kept trained while down, so that it can fire soon after it is up.
        Vector3 lead;
        if (player) {
            Ship::CalculateAimTarget(*m_turret, *player, lead);
            m_turret->UpdateTurret(lead, nullptr);
        } else if (m_testTarget) {
            m_turret->UpdateTurret(m_testTarget->Position(), nullptr);
        }
        return;
    }
    if (m_battleOver || m_wrecked || !InState("active")) return;
    m_timer -= Time::DeltaTime();
    bool fired = false;
    if (player) {
        Vector3 lead;
        const float time = Ship::CalculateAimTarget(*m_turret, *player, lead);
        const float error = m_turret->UpdateTurret(lead, nullptr);
        // A destroyed player is still tracked but no longer shot at.
        if (error < FiringError && m_timer < 0 && time > 0 && !player->Destroyed()) {
            if (const Projectile* prefab = DrawPrefab()) {
                // Only the shot gets the altered point. The turret trains on the true lead, so the
                // scatter does not affect the error that decides when to fire.
                m_turret->FireImmediate(*prefab, Ship::AlterAccuracy(*m_turret, lead, OffenceAccuracy), time);
                fired = true;
            }
        }
    } else if (m_testTarget) {
        const Vector3 target = m_testTarget->Position();
        const float error = m_turret->UpdateTurret(target, nullptr);
        if (error < FiringError && m_timer < 0) {
            if (const Projectile* prefab = DrawPrefab()) {
                m_turret->FireImmediate(*prefab, Ship::AlterAccuracy(*m_turret, target, OffenceAccuracy));
                fired = true;
            }
        }
    }
    // Left below zero if no prefab could be drawn, so the turret tries again next frame.
    if (fired) m_timer = NextDelay();
}
