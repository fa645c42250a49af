/*
 * Tells the listeners on both sides of a contact change about it. Each side gets a `Collision`
 * with its own collider first, and within a side the collider's object hears before the object of
 * the body it belongs to. Both body objects are looked up before any listener runs, so game code
 * called for the first side cannot alter what the second is told.
 */
#include "engine/physics/private/contact_report.h"

#include "engine/physics/contact_listener.h"
#include "engine/scene/guarded.h"

namespace Engine {
namespace {

GameObject& BodyObjectOf(const Collider& collider) {
    const Rigidbody* body = collider.AttachedBody();
    return body ? body->GetGameObject() : collider.GetGameObject();
}

void Tell(GameObject& object, ContactReport::Kind kind, const Collision& collision) {
    using enum ContactReport::Kind;
    // The count is read anew each round, as a listener may add or remove components.
    for (int i = 0; i < object.ComponentCount(); ++i) {
        auto* listener = Cast<ContactListener>(&object.ComponentAt(i));
        if (!listener) continue;
        Guarded(&object.ComponentAt(i), [&] {
            switch (kind) {
                case TriggerExit: return listener->OnTriggerExit(collision.other);
                case TriggerEnter: return listener->OnTriggerEnter(collision.other);
                case CollisionEnter: return listener->OnCollisionEnter(collision);
            }
        });
    }
}

void TellSide(GameObject& bodyObject, ContactReport::Kind kind, const Collision& collision) {
    GameObject& object = collision.own.GetGameObject();
    Tell(object, kind, collision);
    // A collider on the body's own object would otherwise be told twice.
    if (&bodyObject != &object) Tell(bodyObject, kind, collision);
}

}  // namespace

void ContactReport::Deliver() const {
    if (!a->collider || !b->collider) return;
    Collider& first = *a->collider;
    Collider& second = *b->collider;
    GameObject& firstObject = BodyObjectOf(first);
    GameObject& secondObject = BodyObjectOf(second);
    TellSide(firstObject, kind, {first, second, secondObject});
    TellSide(secondObject, kind, {second, first, firstObject});
}

}  // namespace Engine
