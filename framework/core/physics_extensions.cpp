/*
 * Picks random points in a box collider, forecasts a position under gravity without drag, and
 * sums, compares or rescales the masses of the rigid bodies on an object and below it, inactive
 * ones included.
 */
#include "engine/physics/physics.h"
#include "framework/core/extension_methods.h"

namespace ExtensionMethods {
namespace {

std::vector<Rigidbody*> BodiesOf(const GameObject& obj) {
    return obj.GetComponentsInChildren<Rigidbody>(Inactive::Include);
}

}  // namespace

Vector3 Random(const BoxCollider& collider) {
    const Vector3 half = collider.Size() / 2.0f;
    // The point is built in the collider's local space and transformed last, so it follows the
    // object's rotation and scale.
    Vector3 point = collider.Center();
    for (int axis = 0; axis < 3; ++axis) point[axis] += Engine::Random().Range(-half[axis], half[axis]);
    return collider.GetTransform().TransformPoint(point);
}

float TotalMass(const GameObject& obj) {
    float total = 0;
    for (const Rigidbody* body : BodiesOf(obj)) total += body->Mass();
    return total;
}

float MaxMass(const GameObject& obj) {
    float most = 0;
    for (const Rigidbody* body : BodiesOf(obj)) most = std::max(most, body->Mass());
    return most;
}

void ScaleMass(GameObject& obj, float referenceMass, float minMass, float maxMass, const Curve& linearDrag,
               const Curve& angularDrag) {
    for (Rigidbody* body : BodiesOf(obj)) {
        // Drag and mass both follow from the mass as it was. With a reference of 10 and a
        // `maxMass` of 40, a body of 5 gives 0.5 and ends at 20, or at `minMass` if that is
        // higher.
        const float t = Clamp01(body->Mass() / referenceMass);
        body->SetDrag(Clamp01(linearDrag.Evaluate(t)));
        body->SetAngularDrag(Clamp01(angularDrag.Evaluate(t)));
        body->SetMass(std::max(minMass, t * maxMass));
    }
}

Vector3 PredictPosition(const Rigidbody& body, float t) {
    return body.Position() + body.Velocity() * t + 0.5f * Physics::Gravity() * t * t;
}

}  // namespace ExtensionMethods
