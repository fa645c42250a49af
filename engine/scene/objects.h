#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"

// Making, destroying and finding scene objects.

namespace Engine {

/// Where a copy goes. What is not given is as in the original, whose pose is taken as local to the parent.
struct Placement {
    Transform* parent = nullptr;         ///< Without one the copy is a root of the active scene.
    std::optional<Vector3> position;     ///< In world space.
    std::optional<Quaternion> rotation;  ///< In world space.
    std::optional<bool> active;
};

SceneElement& InstantiateElement(const SceneElement& original, const Placement& placement);

/// Copies the whole object that `original` is or belongs to, with everything below it, and gives the copy of
/// `original`. References within the object lead to their copies; others are kept. It is placed, then woken.
///
///     Crate& crate = Instantiate(*m_cratePrefab, {.position = dropPoint});
template <class T>
T& Instantiate(const T& original, const Placement& placement = {}) {
    return static_cast<T&>(InstantiateElement(original, placement));
}

/// Destroys an object with all below it, or one component, at the end of the frame, or of the frame in which `delay`
/// scaled seconds are up. None, and destroying twice, are harmless.
void Destroy(SceneElement* element, float delay = 0);
/// The same before it returns, though plain pointers to it stay safe until the end of the frame.
void DestroyNow(SceneElement* element);

/// Makes the object a root that outlives every scene.
void KeepAcrossScenes(GameObject& object);

// These search all loaded scenes in order, and see active objects only.

void* SearchWorld(Detail::Matcher match, const Detail::Collector& collect);

template <class T>
T* FindObjectOfType() {
    return static_cast<T*>(SearchWorld(&Detail::Match<T>, {}));
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> all;
    SearchWorld(&Detail::Match<T>, Detail::CollectInto(all));
    return all;
}
GameObject* FindObjectNamed(std::string_view name);
GameObject* FindObjectWithTag(std::string_view tag);
std::vector<GameObject*> FindObjectsWithTag(std::string_view tag);

/// Active or not, in all loaded scenes.
int CountSceneObjects();

}  // namespace Engine
