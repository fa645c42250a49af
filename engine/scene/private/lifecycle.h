#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/scene/scene.h"

namespace Engine {

/// Moves objects and components through their lives: attaching, waking, enabling, starting and destroying.
///
/// A hook may change anything, so each step first sets the flags that say how things should be, and then brings the
/// components into line one at a time, reading the flags afresh for each.
class Lifecycle {
public:
    using Siblings = std::vector<std::unique_ptr<GameObject>>;

    /// A new object that is not active yet, whatever its own flag says, until `Activate`.
    static GameObject& MakeObject(std::string name, Scene& scene, Transform* parent);
    /// Copies an object with all below it, likewise not active yet, and gives the copy of `element`.
    static SceneElement& Copy(const SceneElement& element, Scene& scene, Transform* parent);
    static void Activate(GameObject& object, bool activeSelf);

    /// Applies a change in whether the object should be active to it and to all below it.
    static void Refresh(GameObject& object);
    static void Reconcile(Component& component);
    static void WakeScene(Scene& scene);

    static Siblings& SiblingsOf(const GameObject& object);
    static void Move(GameObject& object, Scene& scene, Transform* parent);
    static void AnnounceChildrenChanged(Transform* parent);

    static void RunPendingStarts();

    static void QueueDestruction(SceneElement& element, float delay);
    /// Destroys what is due, and whatever that dooms in turn.
    static void RunPendingDestruction();
    static void DestroyNow(std::span<const Ref<SceneElement>> elements);
    static void DestroyScene(std::unique_ptr<Scene> scene);
    /// Frees the memory of everything destroyed. Nothing may still point to it.
    static void FreeDestroyed();

private:
    class Copier;

    static void UpdateActiveFlags(GameObject& object, std::vector<GameObject*>& changed);
    static void Reconcile(GameObject& object);
    static void Announce(GameObject& object, void (Component::*hook)());
    static void SetScene(GameObject& object, Scene& scene);
    static void CollectSubtree(GameObject& object, std::vector<GameObject*>& all);

    static void RunDestroyHook(Component& component);
    static void RunDestroyHooks(GameObject& root);
    static void EndLifetimes(GameObject& object);
    static void DestroyComponent(Component& component);
    static void Bury(std::span<GameObject* const> roots);
};

}  // namespace Engine
