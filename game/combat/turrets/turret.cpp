/*
 * Aims a ring of cannons and fires projectiles for a shooter whose limits come from its property
 * values. Fire queues a shot, and LateUpdate gives the front one a step of UpdateTurret each frame
 * until ring and barrel are within a degree, then fires it and tracks it in m_liveShots.
 * FireImmediate skips both the queue and the turning. The ring's direction lives in
 * m_cannonRotation, which AimAt and UpdateTurret copy to the pivot. A reset of the Destructable on
 * the same object also resets the turret.
 */
#include "game/combat/turrets/turret.h"

#include "engine/reflection/reflect.h"
#include "framework/motion/projectile_utils.h"
#include "game/combat/damage/explosions.h"
#include "game/combat/destructable.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/turrets/ship_cannon.h"
#include "game/items/property_names.h"
#include "game/items/property_values.h"

REFLECT(Turret, CachedBehaviour) {
    FIELD(m_canonRoot);
    FIELD(m_degPerInch);
    FIELD(m_installedCannons);
    FIELD(m_explosionSet);
    METHOD(Reset);
}

void Turret::Awake() {
    m_values = GetComponent<Kestrune::PropertyValueManager>();
    // Cannons installed in advance become the ring; without them m_cannons is left for AddCannons
    // to fill.
    if (!m_installedCannons.empty()) m_cannons = m_installedCannons;
    m_destructable = GetComponent<Destructable>();
    if (m_destructable) m_destructable->OnReset.Add(this, &Turret::HandleReset);
}

void Turret::Start() {
    if (m_canonRoot) m_cannonRotation = m_canonRoot->Rotation();
    m_shotQ.clear();
    m_liveShots.clear();
}

void Turret::OnDestroy() {
    if (m_destructable) m_destructable->OnReset.RemoveAll(this);
    for (const Ref<Projectile>& shot : m_liveShots) {
        if (shot) shot->OnProjectileDisabled.RemoveAll(this);
    }
    RemoveCannons();
}

// A missing manager or property reads as 0, so a turret without a shot distance has a range of 0.
float Turret::Stat(int hash) const {
    const Kestrune::PropertyValue* value = m_values ? (*m_values)[hash] : nullptr;
    return value ? value->Value : 0;
}

float Turret::ReloadTime() const { return Stat(PropertyNames::c_reload_time); }
float Turret::Damage() const { return Stat(PropertyNames::c_damage); }
float Turret::MaxShotDistance() const { return Stat(PropertyNames::c_shot_distance); }

Vector3 Turret::CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target) {
    // Only the greatest distance comes from the stats; the least distance of 50 and the elevation
    // limit of 25 are fixed.
    return ProjectileUtils::CalculateVelocityVector(fireFrom, target, 50, MaxShotDistance(), 25);
}

ShipCannon* Turret::GetBestCannon(const Vector3& target) const {
    return m_canonRoot ? CannonRing::GetBestCannon(*m_canonRoot, m_cannons, target) : nullptr;
}

void Turret::SpinWheels(float angle) { CannonRing::SpinWheels(m_cannons, angle); }

void Turret::AddCannons(int num, const ShipCannon* cannonPrefab, int stage) {
    if (m_canonRoot) CannonRing::AddCannons(*m_canonRoot, m_cannons, num, cannonPrefab, stage);
}

void Turret::AddCannons(int num, float spread, const ShipCannon* cannonPrefab, int stage) {
    if (m_canonRoot) CannonRing::AddCannons(*m_canonRoot, m_cannons, num, spread, cannonPrefab, stage);
}

void Turret::RemoveCannons() { CannonRing::RemoveCannons(m_cannons); }

void Turret::AimAt(const Vector3& aimAt) {
    if (!m_canonRoot) return;
    m_cannonRotation = CannonRing::DeckLook(GetTransform(), m_canonRoot->Position(), aimAt);
    m_canonRoot->SetRotation(m_cannonRotation);
}

float Turret::UpdateTurret(const Vector3& targetPos, ShipCannon* cannon) {
    return UpdateTurret(*this, targetPos, cannon);
}

float Turret::UpdateTurret(IShotSettings& settings, const Vector3& targetPos, ShipCannon* cannon) {
    if (!cannon) cannon = GetBestCannon(targetPos);
    // With nothing to aim, 180 reads as far out of line, so a caller that waits for a small angle
    // does not fire.
    if (!cannon || !m_canonRoot) return 180;
    const float dt = Time::DeltaTime();
    const Quaternion look = CannonRing::DeckLook(GetTransform(), m_canonRoot->Position(), targetPos);
    const Quaternion wanted = look * Inverse(cannon->GetTransform().LocalRotation());
    // Here m_degPerInch acts as degrees a second: a value of 90 allows 1.8 degrees in a 0.02 s
    // frame.
    m_cannonRotation = RotateTowards(m_cannonRotation, wanted, m_degPerInch * dt);
    const float a = Angle(wanted, m_cannonRotation);
    // The barrel rises from where the ring stood before this turn.
    const float e = cannon->SetElevation(settings, targetPos);
    SpinWheels(a);
    m_canonRoot->SetRotation(m_cannonRotation);
    // The larger remainder is returned, so one test covers both: 0.4 degrees of ring and 3 of
    // barrel give 3.
    return std::max(a, e);
}

// Fires at once from the best cannon without turning the ring. The projectile is neither added to
// m_liveShots nor announced through OnShotFired, so the caller follows it through the returned
// pointer, which is null when no cannon is found.
Projectile* Turret::FireImmediate(const Projectile& projectilePrefab, const Vector3& target) {
    ShipCannon* cannon = GetBestCannon(target);
    if (!cannon) return nullptr;
    Projectile& projectile = Projectile::Create(projectilePrefab, this);
    cannon->Fire(target, projectile);
    return &projectile;
}

Projectile* Turret::FireImmediate(const Projectile& projectilePrefab, const Vector3& target, float t) {
    ShipCannon* cannon = GetBestCannon(target);
    if (!cannon) return nullptr;
    Projectile& projectile = Projectile::Create(projectilePrefab, this);
    cannon->Fire(target, projectile, t);
    // Done after the cannon has fired, so the muzzle's rotation replaces whatever the launch gave
    // the projectile.
    if (Transform* muzzle = cannon->FireFrom()) projectile.GetTransform().SetRotation(muzzle->Rotation());
    return &projectile;
}

void Turret::Fire(const Projectile& projectilePrefab, bool fireBlank) {
    // The node's position is read now, so the queued aim does not follow it if it moves later.
    if (m_target) Fire(this, m_target->Position(), projectilePrefab, fireBlank);
}

void Turret::Fire(IShotBy* shotBy, const Vector3& target, const Projectile& projectilePrefab, bool fireBlank) {
    ShipCannon* cannon = GetBestCannon(target);
    if (!cannon) return;
    // Blanks waiting at the front give way to the new shot; the loop ends at the first real one.
    // This comes after the cannon check, so a call that cannot queue anything leaves them in
    // place.
    while (!m_shotQ.empty() && m_shotQ.front().m_fireBlank) {
        ShotInstance blank = std::move(m_shotQ.front());
        m_shotQ.erase(m_shotQ.begin());
        blank.Release();
    }
    ShotInstance shot;
    shot.m_projectile = &Projectile::Create(projectilePrefab, shotBy);
    shot.m_targetTransform = m_target.Get();
    shot.m_target = target;
    shot.m_cannon = cannon;
    shot.m_shotBy = shotBy;
    shot.m_fireBlank = fireBlank;
    m_shotQ.push_back(std::move(shot));
}

void Turret::LateUpdate() {
    m_cannonRotation = CannonRing::DeckProjection(GetTransform(), m_cannonRotation);
    // With nothing queued the pivot is not written, so the ring simply rides along with its
    // parent.
    if (m_shotQ.empty()) return;
    ShotInstance& front = m_shotQ.front();
    if (!front.m_projectile || !front.m_cannon) {
        ShotInstance dropped = std::move(front);
        m_shotQ.erase(m_shotQ.begin());
        dropped.Release();
        return;
    }
    const float r = UpdateTurret(*front.m_projectile, front.m_target, front.m_cannon.Get());
    // Not aligned yet: the shot stays at the front and the next late frame takes another step.
    if (std::abs(r) >= 1) return;
    ShotInstance shot = std::move(front);
    m_shotQ.erase(m_shotQ.begin());
    if (shot.m_fireBlank) {
        shot.Release();
        return;
    }
    Projectile& projectile = *shot.m_projectile;
    shot.Fire();
    // Tracked before OnShotFired is raised, so a listener that calls Reset also detaches this
    // projectile.
    m_liveShots.push_back(&projectile);
    projectile.OnProjectileDisabled.Add(this, &Turret::HandleProjectileDisabled);
    OnShotFired(projectile);
}

void Turret::HandleProjectileDisabled(Projectile& projectile) {
    auto found = std::ranges::find_if(m_liveShots, [&](const Ref<Projectile>& shot) { return shot == &projectile; });
    if (found == m_liveShots.end()) return;
    // Detached because a pooled projectile may be fired again for someone else.
    projectile.OnProjectileDisabled.RemoveAll(this);
    m_liveShots.erase(found);
}

void Turret::HandleReset(IDestructable&) { Reset(); }

// Queued projectiles go back to the pool, while those in flight carry on without reporting here.
// Ring direction and cannons are left as they are.
void Turret::Reset() {
    while (!m_shotQ.empty()) {
        ShotInstance shot = std::move(m_shotQ.front());
        m_shotQ.erase(m_shotQ.begin());
        shot.Release();
    }
    for (const Ref<Projectile>& shot : m_liveShots) {
        if (shot) shot->OnProjectileDisabled.RemoveAll(this);
    }
    m_liveShots.clear();
    if (m_explosionSet) m_explosionSet->ResetSet();
}
