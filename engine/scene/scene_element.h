#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/type.h"

namespace Engine {

class Component;
class GameObject;
class Transform;

/// What a search does with inactive objects. In a template, an object counts as active unless it was switched off.
enum class Inactive {
    Skip,       ///< Sees only objects that are active in the hierarchy.
    SkipBelow,  ///< Searches as if the object it starts from were active.
    Include
};

namespace Detail {
/// Gives a component as the class or role that is being looked for, or none.
using Matcher = void* (*)(Component&);
/// Takes a match; gives true to end the search.
using Collector = std::function<bool(void*)>;

template <class T, class C = Component>
void* Match(C& component) {
    return dynamic_cast<T*>(&component);
}
template <class T>
Collector CollectInto(std::vector<T*>& all) {
    return [&all](void* match) {
        all.push_back(static_cast<T*>(match));
        return false;
    };
}
}  // namespace Detail

/// What a scene object and its components have in common: each gives access to the whole object.
///
/// In the look-ups `T` is a component class or a role. They go through an object's components in order, and through
/// children depth first, each object before its children, starting with this one.
class SceneElement : public Object {
public:
    SceneElement(const SceneElement&) = delete;
    SceneElement& operator=(const SceneElement&) = delete;

    GameObject& GetGameObject() const { return *m_gameObject; }
    Transform& GetTransform() const;

    /// Those of the scene object.
    const std::string& Name() const;
    const std::string& Tag() const;
    bool HasTag(std::string_view tag) const { return Tag() == tag; }
    /// The names from the root down, joined by "/".
    std::string Path() const;
    /// Part of a template, which is in no scene and never wakes.
    bool IsTemplate() const;

    template <class T>
    T* GetComponent() const {
        return First<T>(Reach::Self, Inactive::Include);
    }
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return First<T>(Reach::Children, inactive);
    }
    template <class T>
    T* GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return First<T>(Reach::Parents, inactive);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return All<T>(Reach::Self, Inactive::Include);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return All<T>(Reach::Children, inactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
        return All<T>(Reach::Parents, inactive);
    }
    /// The first component of exactly that class, not of one derived from it.
    Component* GetExactComponent(const Type& type) const;

    /// Calls the `METHOD` of that name on each component of the object that has one, enabled or not, before it returns.
    /// An inactive object hears nothing. Gives whether anything received the message; nothing has to.
    bool SendMessage(std::string_view name, const Value& argument = {}) const;
    /// The same for the object and then each of its ancestors.
    bool SendMessageUpwards(std::string_view name, const Value& argument = {}) const;

protected:
    SceneElement() = default;

private:
    REFLECTED(SceneElement);
    friend class GameObject;

    enum class Reach { Self, Children, Parents };

    /// Without a collector it gives the first match.
    void* Search(Reach reach, Inactive inactive, Detail::Matcher match, const Detail::Collector& collect) const;

    template <class T>
    T* First(Reach reach, Inactive inactive) const {
        return static_cast<T*>(Search(reach, inactive, &Detail::Match<T>, {}));
    }
    template <class T>
    std::vector<T*> All(Reach reach, Inactive inactive) const {
        std::vector<T*> all;
        Search(reach, inactive, &Detail::Match<T>, Detail::CollectInto(all));
        return all;
    }

    GameObject* m_gameObject = nullptr;
};

}  // namespace Engine
