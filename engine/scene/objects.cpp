#include "engine/scene/objects.h"

#include "engine/base/log.h"
#include "engine/scene/private/lifecycle.h"
#include "engine/scene/private/scene_set.h"

namespace Engine {
namespace {

using Test = std::function<bool(GameObject&)>;

/// Gives the first object that passes the test, depth first.
GameObject* FindBelow(GameObject& object, Inactive inactive, const Test& test) {
    if (inactive == Inactive::Skip && !object.ActiveInHierarchy()) return nullptr;
    GameObject* found = test(object) ? &object : nullptr;
    const Transform& transform = object.GetTransform();
    for (int i = 0; !found && i < transform.ChildCount(); ++i) {
        found = FindBelow(transform.Child(i).GetGameObject(), inactive, test);
    }
    return found;
}

GameObject* FindInWorld(Inactive inactive, const Test& test) {
    for (GameObject* root : SceneSet::AllRoots()) {
        if (GameObject* found = FindBelow(*root, inactive, test)) return found;
    }
    return nullptr;
}

bool CanDestroy(const SceneElement* element) {
    if (!element || !element->IsTemplate()) return element;
    Log::Error("{0} is a template, and cannot be destroyed", element->Path());
    return false;
}

}  // namespace

SceneElement& InstantiateElement(const SceneElement& original, const Placement& placement) {
    Scene& scene = placement.parent ? placement.parent->GetGameObject().GetScene() : Scenes::Active();
    SceneElement& copy = Lifecycle::Copy(original, scene, placement.parent);
    if (placement.position) copy.GetTransform().SetPosition(*placement.position);
    if (placement.rotation) copy.GetTransform().SetRotation(*placement.rotation);
    Lifecycle::Activate(copy.GetGameObject(), placement.active.value_or(copy.GetGameObject().ActiveSelf()));
    return copy;
}

void Destroy(SceneElement* element, float delay) {
    if (CanDestroy(element)) Lifecycle::QueueDestruction(*element, delay);
}

void DestroyNow(SceneElement* element) {
    if (CanDestroy(element)) Lifecycle::DestroyNow(std::array{Ref(element)});
}

void KeepAcrossScenes(GameObject& object) { SceneSet::Persistent().Adopt(object); }

void* SearchWorld(Detail::Matcher match, const Detail::Collector& collect) {
    void* found = nullptr;
    const auto endsHere = [&](GameObject& object) {
        for (int i = 0; i < object.ComponentCount(); ++i) {
            found = match(object.ComponentAt(i));
            if (found && (!collect || collect(found))) return true;
        }
        return false;
    };
    return FindInWorld(Inactive::Skip, endsHere) ? found : nullptr;
}

GameObject* FindObjectNamed(std::string_view name) {
    return FindInWorld(Inactive::Skip, [name](GameObject& object) { return object.Name() == name; });
}

GameObject* FindObjectWithTag(std::string_view tag) {
    return FindInWorld(Inactive::Skip, [tag](GameObject& object) { return object.HasTag(tag); });
}

std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    FindInWorld(Inactive::Skip, [&](GameObject& object) {
        if (object.HasTag(tag)) found.push_back(&object);
        return false;
    });
    return found;
}

int CountSceneObjects() {
    int count = 0;
    FindInWorld(Inactive::Include, [&](GameObject&) {
        ++count;
        return false;
    });
    return count;
}

}  // namespace Engine
