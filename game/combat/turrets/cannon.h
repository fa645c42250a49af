#pragma once

#include "engine/core.h"

class IShotBy;
class Projectile;

/// A muzzle and the shot it fires by default. The cannons that turn and fire derive from it.
class Cannon : public Component {
public:
    virtual const Projectile* DefaultProjectile() const { return m_projectilePrefab.Get(); }
    /// A shot of the default template, fired at `target`; none from a bare muzzle.
    virtual Projectile* Fire(IShotBy* shotBy, const Vector3& target);
    virtual void Fire(const Vector3& target, Projectile& projectile);
    /// Arriving after `time` seconds.
    virtual void Fire(const Vector3& target, Projectile& projectile, float time);

protected:
    Ref<Projectile> m_projectilePrefab;

private:
    REFLECTED(Cannon);
};
