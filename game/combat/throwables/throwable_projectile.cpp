/*
 * Makes thrown objects knock out enemy shots, and lets ships gather or repel them. The collector
 * and the deflector both reach a thrown object through its projectile component and then act only
 * through `IThrowable`, so they work for whatever kind of projectile implements it. The
 * collector's list and each object's keep-alive flag change together as objects enter and leave.
 */
#include "game/combat/throwables/throwable_projectile.h"

#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "game/combat/effects/effects.h"

REFLECT(ThrowableProjectile, Projectile) { FIELD(m_destroyEffect); }

REFLECT(ThrowableCollector, CachedBehaviour) { METHOD(Empty); }

REFLECT(ThrowableDeflector, Component) { FIELD(m_deflectionForce); }

namespace {

/// The thrown object that the collider belongs to, if it is one.
IThrowable* ThrowableOf(const Collider& collider) {
    // The collider may sit on a child of the projectile's object, so its parents are searched as
    // well.
    Projectile* projectile = collider.GetComponentInParent<Projectile>(Inactive::Include);
    return projectile ? Cast<IThrowable>(projectile) : nullptr;
}

}  // namespace

void ThrowableProjectile::Deflect(const Vector3& direction, float force) {
    // Normalizing leaves the strength to `force` alone, however long `direction` is.
    if (Rigidbody* body = cachedRigidbody()) body->AddForce(Normalized(direction) * force);
}

void ThrowableProjectile::ReturnInstance() {
    if (ProjectileManager::Available()) ProjectileManager::Instance().ReturnInstance(*this);
}

void ThrowableProjectile::BlowUp() {
    if (m_destroyEffect) {
        const Rigidbody* body = cachedRigidbody();
        // Position and velocity are read while the object is still in flight, before the base
        // class ends it.
        const Vector3 velocity = body ? body->Velocity() : Vector3();
        m_destroyEffect->Play(GetTransform().Position(), LookRotation(-velocity), nullptr);
    }
    Projectile::BlowUp();
}

void ThrowableProjectile::OnHitTarget(GameObject& other, const Vector3& position) {
    if (!KnocksOut(other)) return;
    Projectile::OnHitTarget(other, position);
    BlowUp();
    Projectile* shot = other.GetComponent<Projectile>();
    // A tagged object without a projectile component still destroys the thrown one, but no
    // deflection is reported.
    if (!shot) return;
    shot->BlowUp();
    (*OnDeflection)(*this, other, position);
}

void ThrowableCollector::OnTriggerEnter(Collider& other) {
    IThrowable* throwable = ThrowableOf(other);
    // An object with several colliders enters several times but is held once.
    if (!throwable || Contains(m_throwables, throwable)) return;
    m_throwables.push_back(throwable);
    throwable->SetKeepAlive(true);
    OnQuantityChanged(*this);
}

void ThrowableCollector::OnTriggerExit(Collider& other) {
    IThrowable* throwable = ThrowableOf(other);
    // `Empty` clears the list before returning anything, so exits reported meanwhile find no entry
    // and raise no event.
    if (!throwable || !RemoveFirst(m_throwables, throwable)) return;
    throwable->SetKeepAlive(false);
    OnQuantityChanged(*this);
}

void ThrowableCollector::Empty() {
    // Returning one may report it leaving, so walk a copy.
    const std::vector<Ref<IThrowable>> held = std::move(m_throwables);
    m_throwables.clear();
    for (IThrowable* throwable : held) {
        if (throwable) throwable->ReturnInstance();
    }
}

void ThrowableDeflector::OnCollisionEnter(const Collision& collision) {
    const Vector3 away = collision.otherObject.GetTransform().Position() - GetTransform().Position();
    // With forward along +z, an object 2 units behind gives -2 and is pushed away, while one 2
    // units in front gives 2 and is left alone.
    if (Dot(away, GetTransform().Forward()) >= 0) return;
    Projectile* projectile = collision.otherObject.GetComponent<Projectile>();
    if (IThrowable* throwable = projectile ? Cast<IThrowable>(projectile) : nullptr) {
        throwable->Deflect(away, m_deflectionForce);
    }
}
