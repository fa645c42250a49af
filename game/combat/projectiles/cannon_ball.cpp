/*
 * Moves two kinds of shot through the same named phases: in the air, in the water, destroyed and
 * inactive. Update decides by height and m_timer when a phase ends; ChangeState carries out what
 * entering the next one involves and restarts the timer. Both kinds can join the scene root's
 * swipe targets when they are enabled or given a shooter, and leave them when disabled. Reset
 * readies a pooled shot for another flight.
 */
#include "game/combat/projectiles/cannon_ball.h"

#include "engine/reflection/reflect.h"
#include "engine/render/mesh_renderer.h"
#include "framework/core/extension_methods.h"
#include "game/battle/scene_root.h"
#include "game/combat/effects/effects.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"

REFLECT(CannonBall, Projectile) {
    FIELD(m_model);
    FIELD(m_splashEffect);
    FIELD(m_trail);
    FIELD(m_targetedMaterials);
}

REFLECT(CreatureProjectile, Projectile) { FIELD(m_model); }

namespace {

Vector3 BodyVelocity(const Projectile& shot) {
    Rigidbody* body = shot.cachedRigidbody();
    return body ? body->Velocity() : Vector3{};
}

Vector3 BodyPrediction(const Projectile& shot, float t) {
    Rigidbody* body = shot.cachedRigidbody();
    // Without a body a shot is predicted to stay where it is, whatever t is.
    return body ? ExtensionMethods::PredictPosition(*body, t) : shot.GetTransform().Position();
}

}  // namespace

// Cannon ball -------------------------------------------------------------------------------------------------------

void CannonBall::Awake() {
    Projectile::Awake();
    // Inactive objects are searched too, so the renderer is found even if the model starts hidden.
    if (m_model) m_renderer = m_model->GetComponentInChildren<MeshRenderer>(Inactive::Include);
}

namespace {

bool FiredByPlayer(const Projectile& shot) {
    // Without a ship manager no shot counts as the player's.
    const Ship* player = ShipManager::Available() ? ShipManager::Instance().PlayerShip() : nullptr;
    return player && shot.ShotBy() == static_cast<const IShotBy*>(player);
}

/// In a level, a live shot that the player did not fire can be knocked away with a swipe.
void ListAsSwipeTarget(Projectile& shot, ISwipeTarget& target, bool needsFleet) {
    // Runs both on enabling and on setting the shooter, so the order of the two does not matter: a
    // ball enabled without a shooter is listed, then taken off once the player is set as its
    // shooter. needsFleet leaves cannon balls unlisted where there is no ship manager; a
    // creature's shots are listed even then.
    if (!shot.GetGameObject().ActiveInHierarchy() || (needsFleet && !ShipManager::Available())) return;
    if (FiredByPlayer(shot)) {
        if (SceneRoot::Available()) SceneRoot::Instance()->RemoveTarget(target);
    } else if (SceneRoot* root = SceneRoot::Instance()) {
        root->AddTarget(target);
    }
}

}  // namespace

void CannonBall::SetShotBy(IShotBy* shotBy) {
    // Comes first, because the listing below reads the shooter back through ShotBy().
    Projectile::SetShotBy(shotBy);
    ListAsSwipeTarget(*this, *this, true);
}

void CannonBall::OnEnable() {
    Projectile::OnEnable();
    ListAsSwipeTarget(*this, *this, true);
    if (m_trail) m_trail->SetActive(true);
}

void CannonBall::OnDisable() {
    Projectile::OnDisable();
    if (SceneRoot::Available()) SceneRoot::Instance()->RemoveTarget(*this);
    if (m_trail) m_trail->SetActive(false);
}

void CannonBall::Reset() {
    Projectile::Reset();
    // Cleared here as well, because ChangeState returns early, with the timer untouched, if the
    // ball is already airborne.
    m_timer = 0;
    if (m_model) m_model->SetActive(true);
    SetTarget(nullptr);
    ChangeState(ProjectileState::Airbourne);
}

bool CannonBall::IsLive() const {
    if (m_state == ProjectileState::Airbourne) return true;
    // A ball just under the surface still counts: at height -3 it is live, at -6 it is not.
    return m_state == ProjectileState::InWater && GetTransform().Position().y > -5;
}

void CannonBall::ChangeState(ProjectileState state) {
    // Asking for the current phase does nothing, so the blast and the splash happen once per entry
    // into the water.
    if (state == m_state) return;
    switch (state) {
        case ProjectileState::Inactive:
            // The phase is set before the hand-back and this method writes nothing after it, so a
            // phase set during the return is not overwritten.
            m_state = state;
            if (ProjectileManager::Available()) ProjectileManager::Instance().ReturnInstance(*this);
            return;
        case ProjectileState::InWater:
            ApplyDamage(m_explosionRadius);
            if (m_splashEffect) m_splashEffect->Play(GetTransform().Position(), GetTransform().Rotation(), nullptr);
            break;
        case ProjectileState::Destroyed: Stop(); break;
        default: break;
    }
    m_timer = 0;
    m_state = state;
}

void CannonBall::Update() {
    const float dt = Time::DeltaTime();
    const float height = GetTransform().Position().y;
    switch (m_state) {
        case ProjectileState::Airbourne:
            m_timer += dt;
            // Update makes at most one phase change: a ball that drops from 1 to -6 within a frame
            // still splashes, and is destroyed on the next one.
            if (height < 0) ChangeState(ProjectileState::InWater);
            break;
        case ProjectileState::InWater:
            m_timer += dt;
            if (m_timer > 3 || height < -5) ChangeState(ProjectileState::Destroyed);
            break;
        case ProjectileState::Destroyed:
            m_timer += dt;
            if (m_timer > 1) ChangeState(ProjectileState::Inactive);
            break;
        default: break;
    }
    // Counted twice a frame, as it always has been: the phases last half their figures.
    m_timer += dt;
}

void CannonBall::Stop() {
    if (m_model) m_model->SetActive(false);
    if (m_trail) m_trail->SetActive(false);
    Projectile::Stop();
}

void CannonBall::BlowUp() {
    // From the air this skips the water phase, so neither its blast damage nor its splash is set
    // off.
    ChangeState(ProjectileState::Destroyed);
    EffectsManager::Instance().Play(EffectsManager::EffectType::CannonBallExplosion, GetTransform().Position());
}

void CannonBall::OnHitTarget(GameObject& other, const Vector3& position) {
    if (other.Tag() == GetGameObject().Tag()) return;
    Projectile::OnHitTarget(other, position);
    // Moved first, so that the explosion plays at the point of impact.
    GetTransform().SetPosition(position);
    BlowUp();
}

Vector3 CannonBall::position() const { return GetTransform().Position(); }
Vector3 CannonBall::velocity() const { return BodyVelocity(*this); }
Vector3 CannonBall::PredictPosition(float t) const { return BodyPrediction(*this, t); }

void CannonBall::SetTargeted(bool targeted) {
    m_targeted = targeted;
    if (m_renderer && m_targetedMaterials.size() == 2)
        m_renderer->SetSharedMaterial(m_targetedMaterials[targeted ? 1 : 0].Get());
}

// Creature projectile -----------------------------------------------------------------------------------------------

void CreatureProjectile::SetShotBy(IShotBy* shotBy) {
    Projectile::SetShotBy(shotBy);
    ListAsSwipeTarget(*this, *this, false);
}

void CreatureProjectile::OnEnable() {
    Projectile::OnEnable();
    ListAsSwipeTarget(*this, *this, false);
}

void CreatureProjectile::OnDisable() {
    Projectile::OnDisable();
    if (SceneRoot::Available()) SceneRoot::Instance()->RemoveTarget(*this);
}

void CreatureProjectile::Reset() {
    Projectile::Reset();
    m_timer = 0;
    if (m_model) m_model->SetActive(true);
    SetTarget(nullptr);
    ChangeState(CannonBallState::Airbourne);
}

bool CreatureProjectile::IsLive() const {
    if (m_state == CannonBallState::Airbourne) return true;
    return m_state == CannonBallState::InWater && GetTransform().Position().y > -5;
}

void CreatureProjectile::ChangeState(CannonBallState state) {
    if (state == m_state) return;
    switch (state) {
        case CannonBallState::Inactive:
            m_state = state;
            if (ProjectileManager::Available()) ProjectileManager::Instance().ReturnInstance(*this);
            return;
        case CannonBallState::InWater:
            EffectsManager::Instance().Play(EffectsManager::EffectType::WaterSplash, GetTransform().Position());
            break;
        case CannonBallState::Destroyed:
            if (Rigidbody* body = cachedRigidbody()) {
                const float k = static_cast<float>(Random().Range(400, 600));
                // Stopped before the push, so that the throw depends on k and not on how fast the
                // shot came in.
                body->SetVelocity({});
                body->SetAngularVelocity({});
                body->AddForce(Axis::Up * k, ForceMode::Impulse);
                body->AddTorque(Random().OnUnitSphere() * k);
            }
            break;
        default: break;
    }
    m_timer = 0;
    m_state = state;
}

void CreatureProjectile::Update() {
    const float dt = Time::DeltaTime();
    const float height = GetTransform().Position().y;
    switch (m_state) {
        case CannonBallState::Airbourne:
            m_timer += dt;
            if (height < 0) ChangeState(CannonBallState::InWater);
            break;
        case CannonBallState::InWater:
            m_timer += dt;
            // Goes straight to the pool, without the destroyed phase that a cannon ball passes
            // through; here that phase is the throw into the air.
            if (m_timer > 3 || height < -5) ChangeState(CannonBallState::Inactive);
            break;
        case CannonBallState::Destroyed:
            m_timer += dt;
            if (m_timer > 10) {
                ChangeState(CannonBallState::Inactive);
            } else if (height < 0) {
                // The thrown shot has fallen back: it splashes and gets a fresh timer for sinking.
                ChangeState(CannonBallState::InWater);
            }
            break;
        default: break;
    }
    // With this second count, the limit of 10 is reached after about 5 s and that of 3 after about
    // 1.5 s.
    m_timer += dt;
}

void CreatureProjectile::OnHitTarget(GameObject& other, const Vector3& position) {
    Projectile::OnHitTarget(other, position);
    GetTransform().SetPosition(position);
    // A further hit during the throw finds the phase already set, so the shot is not thrown up a
    // second time.
    ChangeState(CannonBallState::Destroyed);
}

Vector3 CreatureProjectile::position() const { return GetTransform().Position(); }
Vector3 CreatureProjectile::velocity() const { return BodyVelocity(*this); }
Vector3 CreatureProjectile::PredictPosition(float t) const { return BodyPrediction(*this, t); }
