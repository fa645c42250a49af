/*
 * Finds the ship that an entering collider belongs to, even on inactive objects, and tells the
 * shared listeners before the trigger's own hook.
 */
#include "game/battle/objectives/trigger_point.h"

#include "engine/physics/collider.h"
#include "engine/reflection/reflect.h"
#include "game/combat/ship.h"

REFLECT(TriggerPointBase, Component) {}

void TriggerPointBase::OnTriggerEnter(Collider& other) {
    Ship* ship = other.GetComponentInParent<Ship>(Inactive::Include);
    Log::Info("{0} has entered {1}", other.GetGameObject().Name(), GetGameObject().Name());
    if (ship) Raise(*ship);
    TriggerPointEntered(ship);
}
