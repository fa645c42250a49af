/*
 * A bare muzzle launches nothing: asked for a shot it returns null, and a projectile handed to it
 * is left untouched.
 */
#include "game/combat/turrets/cannon.h"

#include "engine/reflection/reflect.h"
#include "game/combat/projectiles/projectile.h"

REFLECT(Cannon, Component) { FIELD(m_projectilePrefab); }

Projectile* Cannon::Fire(IShotBy*, const Vector3&) { return nullptr; }
void Cannon::Fire(const Vector3&, Projectile&) {}
void Cannon::Fire(const Vector3&, Projectile&, float) {}
