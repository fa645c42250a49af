/*
 * Measures, re-layers and destroys scene objects, smooths rotations and asks animators about their
 * state. Nothing is kept between calls. The hierarchy helpers climb through parents or go through
 * children, and the animation ones read the animator's current state.
 */
#include "framework/core/extension_methods.h"

#include "engine/animation/animator.h"

namespace ExtensionMethods {

// Height is dropped: (3, 7, 4) gives 5.
float magnitude2D(const Vector3& v) { return Length(Vector2(v.x, v.z)); }

float distance2DSqr(const Transform& t, const Transform& other) {
    const Vector3 apart = t.Position() - other.Position();
    return SquaredLength(Vector2(apart.x, apart.z));
}

int ChildDepth(const GameObject& go, const GameObject& other) {
    int depth = 0;
    // Climbs from `other`, so the object itself gives 0 and its direct child 1.
    for (const Transform* step = &other.GetTransform(); step; step = step->Parent(), ++depth) {
        if (step == &go.GetTransform()) return depth;
    }
    return -1;
}

// All ancestors of `t` share its root, so one test against the root covers them. Without a parent
// the answer is false.
bool RelatedTo(const Transform& t, const Transform& other) { return t.Parent() && other.IsChildOf(t.Parent()->Root()); }

void SafeDestroy(Object* gobj) {
    if (auto* object = Cast<GameObject>(gobj)) object->GetTransform().SetParent(nullptr);
    Destroy(Cast<SceneElement>(gobj));
    DestroyAsset(Cast<Asset>(gobj));
}

void DestroyChildren(Transform& t) {
    for (Transform* child : t.Children()) SafeDestroy(&child->GetGameObject());
}

bool LayerInList(int layer_index, std::span<const int> layers) { return Contains(layers, layer_index); }

void SetLayer(GameObject* go, int layer, std::span<const int> layers_to_replace) {
    if (!go) return;
    if (layers_to_replace.empty() || LayerInList(go->Layer(), layers_to_replace)) go->SetLayer(layer);
    // Children are visited even when their parent's layer did not match.
    for (Transform* child : go->GetTransform().Children()) SetLayer(&child->GetGameObject(), layer, layers_to_replace);
}

void SetLayersExplicit(GameObject* go, int layer, const std::vector<std::string>& layers_to_replace) {
    std::vector<int> layers;
    layers.reserve(layers_to_replace.size());
    for (const std::string& name : layers_to_replace) layers.push_back(NameToLayer(name));
    // No names means an empty list, which moves everything.
    SetLayer(go, layer, layers);
}

// `velocity` carries each axis's speed from call to call, so the caller must keep it.
Quaternion SmoothDamp(const Quaternion& from, const Quaternion& dest, Vector3& velocity, float smoothing,
                      float maxAngleSpeed) {
    Vector3 angles = EulerAngles(from);
    const Vector3 target = EulerAngles(dest);
    for (int axis = 0; axis < 3; ++axis) {
        angles[axis] =
            SmoothDampAngle(angles[axis], target[axis], velocity[axis], smoothing, Time::DeltaTime(), maxAngleSpeed);
    }
    return Euler(angles);
}

bool AnimationComplete(const Animator& animator, std::string_view tag) {
    // A looping state that is 2.5 plays in also counts as complete.
    return !animator.InTransition() && animator.CurrentState().normalizedTime >= 1 && IsCurrentAnimation(animator, tag);
}

bool IsCurrentAnimation(const Animator& animator, std::string_view tag) { return animator.CurrentState().tag == tag; }

}  // namespace ExtensionMethods
