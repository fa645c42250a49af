#include "engine/scene/private/lifecycle.h"

#include <algorithm>

#include "engine/base/world_local.h"
#include "engine/scene/guarded.h"
#include "engine/scene/private/update_lists.h"

namespace Engine {
namespace {
WorldLocal<std::vector<Ref<Component>>> pendingStarts;
}

GameObject& Lifecycle::MakeObject(std::string name, Scene& scene, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name), GameObject::Passkey());
    object->m_scene = parent ? parent->GetGameObject().m_scene : &scene;
    object->m_transform.m_parent = parent;
    Siblings& siblings = SiblingsOf(*object);
    return *siblings.emplace_back(std::move(object));
}

void Lifecycle::Activate(GameObject& object, bool activeSelf) {
    object.m_activeSelf = activeSelf;
    Refresh(object);
    AnnounceChildrenChanged(object.m_transform.m_parent);
}

void Lifecycle::UpdateActiveFlags(GameObject& object, std::vector<GameObject*>& changed) {
    const Transform* parent = object.m_transform.m_parent;
    const bool supported = parent ? parent->GetGameObject().m_activeInHierarchy : !object.m_scene->IsDormant();
    const bool active = supported && object.m_activeSelf && !object.m_dying;
    if (active == object.m_activeInHierarchy) return;

    object.m_activeInHierarchy = active;
    changed.push_back(&object);
    if (!active) {
        for (const auto& component : object.m_components) component->StopAllRoutines();
    }
    for (const auto& child : object.m_transform.m_children) UpdateActiveFlags(*child, changed);
}

void Lifecycle::Refresh(GameObject& object) {
    std::vector<GameObject*> changed;
    UpdateActiveFlags(object, changed);
    for (GameObject* each : changed) Reconcile(*each);
}

void Lifecycle::WakeScene(Scene& scene) {
    scene.m_kind = Scene::Kind::Normal;
    std::vector<GameObject*> changed;
    for (const auto& root : scene.m_roots) UpdateActiveFlags(*root, changed);
    for (GameObject* each : changed) Reconcile(*each);
}

void Lifecycle::Reconcile(GameObject& object) {
    const auto& components = object.m_components;
    for (std::size_t i = 0; i < components.size();) {
        Component& component = *components[i];
        Reconcile(component);
        // A hook may have taken a component out of the list; going over the others again is harmless.
        i = i < components.size() && components[i].get() == &component ? i + 1 : 0;
    }
}

void Lifecycle::Reconcile(Component& component) {
    const auto present = [&] { return component.GetGameObject().m_activeInHierarchy && !component.m_dying; };
    if (!component.m_awake && present()) {
        component.m_awake = true;
        Guarded(&component, [&] { component.Awake(); });
    }

    const bool live = component.m_enabled && present();
    if (live == component.m_live) return;
    component.m_live = live;
    if (!live) {
        UpdateLists::Remove(component);
        Guarded(&component, [&] { component.OnDisable(); });
        return;
    }
    if (component.m_started) {
        UpdateLists::Add(component);
    } else {
        pendingStarts->push_back(&component);
    }
    Guarded(&component, [&] { component.OnEnable(); });
}

void Lifecycle::RunPendingStarts() {
    auto& pending = *pendingStarts;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Component* component = pending[i];
        if (!component || !component->m_live || component->m_started) continue;
        component->m_started = true;
        UpdateLists::Add(*component);
        Guarded(component, [&] { component->Start(); });
    }
    pending.clear();
}

Lifecycle::Siblings& Lifecycle::SiblingsOf(const GameObject& object) {
    Transform* parent = object.m_transform.m_parent;
    return parent ? parent->m_children : object.m_scene->m_roots;
}

void Lifecycle::Move(GameObject& object, Scene& scene, Transform* parent) {
    if (object.m_dying) return;
    Transform& transform = object.m_transform;
    Transform* oldParent = transform.m_parent;

    Siblings& from = SiblingsOf(object);
    const auto place = from.begin() + transform.SiblingIndex();
    std::unique_ptr<GameObject> owned = std::move(*place);
    from.erase(place);

    transform.m_parent = parent;
    if (object.m_scene != &scene) SetScene(object, scene);
    SiblingsOf(object).push_back(std::move(owned));
    transform.Invalidate();

    Refresh(object);
    if (parent == oldParent) return;
    if (object.m_activeInHierarchy) {
        std::vector<GameObject*> moved;
        CollectSubtree(object, moved);
        for (GameObject* each : moved) Announce(*each, &Component::OnParentChanged);
    }
    AnnounceChildrenChanged(oldParent);
    AnnounceChildrenChanged(parent);
}

void Lifecycle::AnnounceChildrenChanged(Transform* parent) {
    if (parent) Announce(parent->GetGameObject(), &Component::OnChildrenChanged);
}

void Lifecycle::Announce(GameObject& object, void (Component::*hook)()) {
    for (std::size_t i = 0; i < object.m_components.size() && object.m_activeInHierarchy; ++i) {
        Component& component = *object.m_components[i];
        if (component.m_awake) Guarded(&component, [&] { (component.*hook)(); });
    }
}

void Lifecycle::SetScene(GameObject& object, Scene& scene) {
    object.m_scene = &scene;
    for (const auto& child : object.m_transform.m_children) SetScene(*child, scene);
}

void Lifecycle::CollectSubtree(GameObject& object, std::vector<GameObject*>& all) {
    all.push_back(&object);
    for (const auto& child : object.m_transform.m_children) CollectSubtree(*child, all);
}

}  // namespace Engine
