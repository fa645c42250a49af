/*
 * Finds components on an object, below it or above it, and delivers messages by method name. The
 * typed look-ups of the header all end in Search, which hands a matcher and an optional collector
 * to a Query. Without a collector the first match ends the walk; a collector that gives false
 * keeps it going, and the results are then in the collector, not in the returned pointer. Messages
 * go to a list of receivers that is fixed before the first call.
 */
#include "engine/scene/scene_element.h"

#include "engine/base/log.h"
#include "engine/reflection/reflect.h"
#include "engine/scene/guarded.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

const GameObject* ParentOf(const GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return parent ? &parent->GetGameObject() : nullptr;
}

/// Nothing is active in a dormant scene, so there an object counts as what it would be once awake.
bool CountsAsActive(const GameObject& object) {
    if (!object.GetScene().IsDormant()) return object.ActiveInHierarchy();
    const GameObject* parent = ParentOf(object);
    // With a parent switched off, a child that is itself on does not count as active.
    return object.ActiveSelf() && (!parent || CountsAsActive(*parent));
}

struct Query {
    Inactive inactive;
    Detail::Matcher match;
    // Held by reference, so a Query must not outlive the collector it was made with.
    const Detail::Collector& collect;

    void* On(const GameObject& object) const {
        for (int i = 0; i < object.ComponentCount(); ++i) {
            void* found = match(object.ComponentAt(i));
            if (found && (!collect || collect(found))) return found;
        }
        return nullptr;
    }

    void* Downwards(const GameObject& object) const {
        void* found = On(object);
        const Transform& transform = object.GetTransform();
        for (int i = 0; !found && i < transform.ChildCount(); ++i) {
            const GameObject& child = transform.Child(i).GetGameObject();
            // Looking at the child's own switch is enough, because the walk has come down through
            // objects that count as active. Search has checked the starting one, or was told to
            // take it as active.
            if (inactive == Inactive::Include || child.ActiveSelf()) found = Downwards(child);
        }
        return found;
    }

    void* Upwards(const GameObject* object) const {
        void* found = nullptr;
        for (; object && !found; object = ParentOf(*object)) {
            // An inactive object is passed over but does not end the climb. SkipBelow acts like
            // Include here.
            if (inactive != Inactive::Skip || CountsAsActive(*object)) found = On(*object);
        }
        return found;
    }
};

}  // namespace

REFLECT(SceneElement, Object) {}

std::string SceneElement::Path() const {
    const GameObject* parent = ParentOf(*m_gameObject);
    return parent ? parent->Path() + '/' + Name() : Name();
}

// Compares with the one templates scene and does not ask whether the scene is dormant, since a
// scene that is still being loaded is dormant too.
bool SceneElement::IsTemplate() const { return &m_gameObject->GetScene() == &Scenes::Templates(); }

void* SceneElement::Search(Reach reach, Inactive inactive, Detail::Matcher match,
                           const Detail::Collector& collect) const {
    const Query query{inactive, match, collect};
    if (reach == Reach::Self) return query.On(*m_gameObject);
    if (reach == Reach::Parents) return query.Upwards(m_gameObject);
    return inactive != Inactive::Skip || CountsAsActive(*m_gameObject) ? query.Downwards(*m_gameObject) : nullptr;
}

Component* SceneElement::GetExactComponent(const Type& type) const {
    for (const auto& component : m_gameObject->m_components) {
        // Types are compared by address, so a derived class does not match.
        if (&component->GetType() == &type) return component.get();
    }
    return nullptr;
}

bool SceneElement::SendMessage(std::string_view name, const Value& argument) const {
    if (!m_gameObject->ActiveInHierarchy()) return false;

    // A receiver may add or destroy components, which would upset a loop over the object's own
    // list. The references allow a check, before each call, that the component still exists.
    std::vector<std::pair<Ref<Component>, const Method*>> receivers;
    for (const auto& component : m_gameObject->m_components) {
        if (const Method* method = component->GetType().FindMethod(name))
            receivers.push_back({component.get(), method});
    }
    for (const auto& receiver : receivers) {
        Component* component = receiver.first;
        Guarded(component, [&] {
            if (component && !receiver.second->call(*component, argument)) {
                // Thrown inside Guarded, within the turn of this one receiver.
                throw std::invalid_argument(Format("the message {0} came with the wrong kind of argument", name));
            }
        });
    }
    // True as soon as a component has the method, even if its call was skipped or refused the
    // argument.
    return !receivers.empty();
}

bool SceneElement::SendMessageUpwards(std::string_view name, const Value& argument) const {
    // The chain is fixed first, because a receiver may deactivate or move its object.
    std::vector<const GameObject*> chain;
    for (const GameObject* object = m_gameObject; object; object = ParentOf(*object)) chain.push_back(object);

    bool received = false;
    // `|=` evaluates its right side even when `received` is already true, so the message climbs on
    // past the first receiver. An inactive object adds false.
    for (const GameObject* object : chain) received |= object->SendMessage(name, argument);
    return received;
}

}  // namespace Engine
