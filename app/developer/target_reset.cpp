/*
 * Draws a button each frame and, when it is pressed, resets the scene in two passes, ships first
 * and other parts second.
 */
#include "app/developer/target_reset.h"

#include "engine/debug/developer_gui.h"
#include "engine/reflection/reflect.h"
#include "framework/core/resetable.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"

REFLECT(TargetReset, Component) {
    FIELD(m_button);
    METHOD(ResetTargets);
}

void TargetReset::Update() {
    if (DeveloperGui::Button(m_button, "Reset")) ResetTargets();
}

void TargetReset::ResetTargets() {
    // A ship resets its own destructable and machine; every other part is reset once.
    for (Ship* ship : FindObjectsOfType<Ship>()) ship->Reset();
    for (IResetable* resetable : FindObjectsOfType<IResetable>()) {
        const auto* destructable = Cast<Destructable>(resetable);
        // The first pass has already dealt with destructables that share an object with a ship.
        // Other resettables give a null cast and go on to Reset.
        if (destructable && destructable->GetComponent<Ship>()) continue;
        resetable->Reset();
    }
}
