#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/transform.h"

namespace Engine {

class Scene;

inline constexpr std::string_view Untagged = "Untagged";
inline constexpr int LayerCount = 32;

/// A scene object: a name, a tag, a layer, a transform with ordered children, and ordered components.
class GameObject final : public SceneElement {
    /// Only the engine makes objects; others call `Create`.
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    GameObject(std::string name, Passkey);
    /// An empty, active object: below `parent` at its origin, or else a root of the active scene.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    void SetName(std::string name) { m_name = std::move(name); }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int Layer() const { return m_layer; }
    void SetLayer(int layer);
    Scene& GetScene() const { return *m_scene; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Wakes, enables or disables the components of the object and of those below it before it returns.
    void SetActive(bool active);

    /// On an active object the component wakes before this returns.
    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(std::make_unique<T>()));
    }
    /// Throws unless the class is a component that can be made.
    Component& AddComponent(const Type& type);
    Component& AddComponent(std::unique_ptr<Component> component);

    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    Component& ComponentAt(int index) const { return *m_components.at(index); }

private:
    REFLECTED(GameObject);
    friend class Lifecycle;
    friend class SceneElement;

    Component& Attach(std::unique_ptr<Component> component);

    std::string m_name;
    std::string m_tag{Untagged};
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_dying = false;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    Transform m_transform;
};

inline Transform& SceneElement::GetTransform() const { return m_gameObject->m_transform; }
inline const std::string& SceneElement::Name() const { return m_gameObject->m_name; }
inline const std::string& SceneElement::Tag() const { return m_gameObject->m_tag; }

}  // namespace Engine
