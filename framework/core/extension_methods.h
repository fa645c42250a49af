#pragma once

#include <span>

#include "engine/core.h"

namespace Engine {
class Animator;
class BoxCollider;
class Rigidbody;
}  // namespace Engine

/// Small operations on the engine's objects.
namespace ExtensionMethods {

// In the horizontal plane.
float magnitude2D(const Vector3& v);
float distance2DSqr(const Transform& t, const Transform& other);

/// The values in random order.
template <class List>
auto Ranzomize(const List& values) {
    std::vector<std::ranges::range_value_t<List>> left(std::begin(values), std::end(values));
    decltype(left) shuffled;
    shuffled.reserve(left.size());
    while (!left.empty()) {
        const auto drawn = left.begin() + Engine::Random().Range(0, CountOf(left));
        shuffled.push_back(std::move(*drawn));
        left.erase(drawn);
    }
    return shuffled;
}

/// How many levels `other` lies below `go`; -1 when it does not.
int ChildDepth(const GameObject& go, const GameObject& other);
/// Whether `other` is an ancestor of `t`, or lies below one.
bool RelatedTo(const Transform& t, const Transform& other);

template <class T>
T* GetInterface(const SceneElement& element) {
    return element.GetComponent<T>();
}
template <class T>
T* GetComponentInParent(const SceneElement& element, bool includeInactive) {
    return element.GetComponentInParent<T>(includeInactive ? Inactive::Include : Inactive::Skip);
}
/// The `T` that is the fewest levels down, among active objects.
template <class T>
T* GetFirstComponentInChildren(const GameObject& obj) {
    T* nearest = nullptr;
    int least = 100;
    for (T* found : obj.GetComponentsInChildren<T>()) {
        const int depth = ChildDepth(obj, Cast<Component>(found)->GetGameObject());
        if (depth >= least) continue;
        nearest = found;
        least = depth;
    }
    return nearest;
}

/// Destroys a scene object, a component or an asset. A scene object leaves its parent at once. None is harmless.
void SafeDestroy(Object* gobj);
void DestroyChildren(Transform& t);

bool LayerInList(int layer_index, std::span<const int> layers);
/// Moves the object and all below it to a layer: those on one of `layers_to_replace`, or with none given, all.
void SetLayer(GameObject* go, int layer, std::span<const int> layers_to_replace = {});
void SetLayersExplicit(GameObject* go, int layer, const std::vector<std::string>& layers_to_replace = {});

/// Smooths each Euler angle on its own, over this frame's time.
Quaternion SmoothDamp(const Quaternion& from, const Quaternion& dest, Vector3& velocity, float smoothing,
                      float maxAngleSpeed);

/// A point inside the box, in world space.
Vector3 Random(const BoxCollider& collider);
/// Where the body will be after `t` seconds of free flight.
Vector3 PredictPosition(const Rigidbody& body, float t);

// Over all bodies on the object and below it, active or not.
float TotalMass(const GameObject& obj);
float MaxMass(const GameObject& obj);
/// Maps masses up to `referenceMass` onto those up to `maxMass`. The curves give drags by share of the reference.
void ScaleMass(GameObject& obj, float referenceMass, float minMass, float maxMass, const Curve& linearDrag,
               const Curve& angularDrag);

/// Whether a state with that tag has played through once, and no transition is under way.
bool AnimationComplete(const Animator& animator, std::string_view tag);
/// During a transition, it asks about the state that comes next.
bool IsCurrentAnimation(const Animator& animator, std::string_view tag);

}  // namespace ExtensionMethods
