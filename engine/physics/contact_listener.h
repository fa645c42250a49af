#pragma once

#include "engine/physics/collider.h"

namespace Engine {

/// Two solid colliders that have begun to touch, as one side sees it.
struct Collision {
    Collider& own;
    Collider& other;
    /// The object of the other collider's body, or the collider's own where it has none.
    GameObject& otherObject;
};

/// The role of a component that hears of contacts, enabled or not: those of the colliders on its object, and those of
/// all the colliders of a body on its object.
///
/// Reports come after each fixed step, per pair of colliders, in the order in which the pairs met, and before anything
/// has bounced. Both sides hear of a pair whatever the first does; later pairs of a collider that was disabled are
/// dropped, and it leaves its triggers without a report.
class ContactListener {
public:
    virtual ~ContactListener() = default;

    virtual void OnCollisionEnter(const Collision&) {}
    /// Either of the two is a trigger, or both are.
    virtual void OnTriggerEnter([[maybe_unused]] Collider& other) {}
    virtual void OnTriggerExit([[maybe_unused]] Collider& other) {}
};

}  // namespace Engine
