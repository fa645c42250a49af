#include <algorithm>
#include <unordered_set>

#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/scene/guarded.h"
#include "engine/scene/private/lifecycle.h"

namespace Engine {
namespace {

struct Sentence {
    Ref<SceneElement> element;
    float dueAt;
};

WorldLocal<std::vector<Sentence>> sentences;
/// What is destroyed but not yet freed, since callers further up the stack may still point to it.
WorldLocal<std::vector<std::unique_ptr<Tracked>>> graveyard;

}  // namespace

void Lifecycle::QueueDestruction(SceneElement& element, float delay) {
    sentences->push_back({&element, delay > 0 ? Time::Now() + delay : 0});
}

void Lifecycle::RunPendingDestruction() {
    const float now = Time::Now();
    for (;;) {
        std::vector<Ref<SceneElement>> due;
        std::erase_if(*sentences, [&](const Sentence& sentence) {
            if (sentence.dueAt <= now) due.push_back(sentence.element);
            return sentence.dueAt <= now || !sentence.element;
        });
        if (due.empty()) return;
        DestroyNow(due);
    }
}

void Lifecycle::DestroyNow(std::span<const Ref<SceneElement>> elements) {
    std::vector<GameObject*> roots;
    for (SceneElement* element : elements) {
        if (auto* component = Cast<Component>(element)) {
            DestroyComponent(*component);
        } else if (element && !element->GetGameObject().m_dying) {
            GameObject& object = *roots.emplace_back(&element->GetGameObject());
            object.m_dying = true;
            Refresh(object);
        }
    }
    for (GameObject* root : roots) RunDestroyHooks(*root);
    for (GameObject* root : roots) EndLifetimes(*root);
    Bury(roots);
}

void Lifecycle::RunDestroyHook(Component& component) {
    if (std::exchange(component.m_dying, true)) return;
    Reconcile(component);
    if (component.m_awake) Guarded(&component, [&] { component.OnDestroy(); });
    component.StopAllRoutines();
}

void Lifecycle::RunDestroyHooks(GameObject& root) {
    // A hook may carry an object out of the subtree, which saves it, or put one in, which dooms it.
    for (bool again = true; again;) {
        again = false;
        std::vector<GameObject*> subtree;
        CollectSubtree(root, subtree);
        for (GameObject* object : subtree) {
            if (!object->m_transform.IsChildOf(root.m_transform)) continue;
            object->m_dying = true;
            for (std::size_t i = 0; i < object->m_components.size(); ++i) {
                Component& component = *object->m_components[i];
                again |= component.m_awake && !component.m_dying;
                RunDestroyHook(component);
            }
        }
    }
}

void Lifecycle::EndLifetimes(GameObject& object) {
    object.EndLifetime();
    object.m_transform.EndLifetime();
    for (const auto& component : object.m_components) component->EndLifetime();
    for (const auto& child : object.m_transform.m_children) EndLifetimes(*child);
}

void Lifecycle::DestroyComponent(Component& component) {
    if (component.m_dying) return;
    RunDestroyHook(component);
    component.EndLifetime();
    auto& components = component.GetGameObject().m_components;
    const auto place = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
    graveyard->push_back(std::move(*place));
    components.erase(place);
}

void Lifecycle::Bury(std::span<GameObject* const> roots) {
    // Each list of siblings is swept once, however many of them went.
    std::unordered_set<Siblings*> swept;
    std::vector<Transform*> bereaved;
    for (GameObject* root : roots) {
        Siblings& siblings = SiblingsOf(*root);
        if (!swept.insert(&siblings).second) continue;
        bereaved.push_back(root->m_transform.m_parent);
        for (auto& sibling : siblings) {
            if (!sibling->GetLifetime().IsAlive()) graveyard->push_back(std::move(sibling));
        }
        std::erase(siblings, nullptr);
    }
    for (Transform* parent : bereaved) AnnounceChildrenChanged(parent);
}

void Lifecycle::DestroyScene(std::unique_ptr<Scene> scene) {
    while (!scene->m_roots.empty()) {
        const std::vector<GameObject*> roots = scene->Roots();
        DestroyNow(std::vector<Ref<SceneElement>>(roots.begin(), roots.end()));
    }
    scene->EndLifetime();
    graveyard->push_back(std::move(scene));
}

void Lifecycle::FreeDestroyed() {
    while (!graveyard->empty()) std::exchange(*graveyard, {}).clear();
}

}  // namespace Engine
