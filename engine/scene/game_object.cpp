#include "engine/scene/game_object.h"

#include "engine/reflection/reflect.h"
#include "engine/scene/private/lifecycle.h"

namespace Engine {

REFLECT(GameObject, SceneElement) {
    METHOD(SetActive);
    type.AddProperty<&GameObject::ActiveSelf>("active", [](GameObject& self, bool active) { self.SetActive(active); });
}

GameObject::GameObject(std::string name, Passkey) : m_name(std::move(name)) {
    m_gameObject = this;
    m_transform.m_gameObject = this;
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->GetGameObject().GetScene() : Scenes::Active();
    GameObject& object = Lifecycle::MakeObject(std::move(name), scene, parent);
    Lifecycle::Activate(object, true);
    return object;
}

void GameObject::SetLayer(int layer) {
    if (layer >= 0 && layer < LayerCount) m_layer = layer;
}

void GameObject::SetActive(bool active) {
    if (std::exchange(m_activeSelf, active) != active) Lifecycle::Refresh(*this);
}

Component& GameObject::AddComponent(const Type& type) {
    if (!type.Is(TypeOf<Component>()) || !type.CanCreate()) {
        throw std::invalid_argument(type.FullName() + " is not a component that can be made");
    }
    return AddComponent(OwnedAs<Component>(type.Create()));
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = Attach(std::move(component));
    Lifecycle::Reconcile(added);
    return added;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    component->m_gameObject = this;
    return *m_components.emplace_back(std::move(component));
}

}  // namespace Engine
