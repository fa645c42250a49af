/*
 * Collects the scene's destructables once, in Start, and listens for the destruction of those that
 * are also ships. Update then acts on one key at a time, K before D before B, by walking that
 * list, so objects created later are not touched. Damage to a ship may come back through
 * HandleShipDestroyed, which sinks it.
 */
#include "app/developer/destructable_test.h"

#include "engine/input/input.h"
#include "engine/reflection/reflect.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"

REFLECT(DestructableTest, Component) {}

namespace {

/// A ship out of every zone group is brought into the first, so that damage and sinking reach its zones.
void IntoFirstZoneGroup(Ship& ship) {
    if (ship.CurrentZoneGroup() < 0) ship.SetCurrentZoneGroup(0);
}

}  // namespace

void DestructableTest::Start() {
    m_destructables.clear();
    for (Destructable* destructable : FindObjectsOfType<Destructable>()) {
        m_destructables.emplace_back(destructable);
        if (destructable->GetComponent<Ship>()) {
            destructable->OnDestroyed.Add(this, &DestructableTest::HandleShipDestroyed);
        }
    }
}

void DestructableTest::Update() {
    if (Input::KeyPressed(Key::K)) {
        ApplyDamage(5000);
    } else if (Input::KeyPressed(Key::D)) {
        ApplyDamage(50);
    } else if (Input::KeyPressed(Key::B)) {
        // Walks a copy, so a handler that changes m_destructables while a ship sinks cannot upset
        // the loop.
        for (const Ref<Destructable>& destructable : std::vector(m_destructables)) {
            Ship* ship = destructable ? destructable->GetComponent<Ship>() : nullptr;
            if (!ship) continue;
            IntoFirstZoneGroup(*ship);
            ship->SinkShip();
        }
    }
}

void DestructableTest::ApplyDamage(float amount) {
    for (const Ref<Destructable>& destructable : std::vector(m_destructables)) {
        if (!destructable) continue;
        if (Ship* ship = destructable->GetComponent<Ship>()) IntoFirstZoneGroup(*ship);
        destructable->ApplyDamage(amount, &GetTransform());
    }
}

void DestructableTest::HandleShipDestroyed(IDestructable& destructable, Transform*) {
    Ship* ship = destructable.transform().GetComponent<Ship>();
    if (!ship) return;
    // Undoes the group ApplyDamage may have chosen: the ship sinks here with group -1, while the B
    // key sinks it with a group of 0 or more.
    ship->SetCurrentZoneGroup(-1);
    ship->SinkShip();
}
