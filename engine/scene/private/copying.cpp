#include <algorithm>

#include "engine/reflection/codec.h"
#include "engine/scene/private/lifecycle.h"

namespace Engine {

/// Copies the shape of a subtree first and the fields afterwards, so that any field can refer to any of the copies.
class Lifecycle::Copier {
public:
    explicit Copier(Scene& scene) : m_scene(scene) {}

    void CopyShape(const GameObject& original, Transform* parent) {
        GameObject& copy = MakeObject(original.m_name, m_scene, parent);
        if (!m_root) m_root = &copy;
        copy.SetSource(original.Source());
        copy.m_tag = original.m_tag;
        copy.m_layer = original.m_layer;
        copy.m_activeSelf = original.m_activeSelf;

        const Transform& from = original.m_transform;
        Transform& to = copy.m_transform;
        to.m_localPosition = from.m_localPosition;
        to.m_localRotation = from.m_localRotation;
        to.m_localScale = from.m_localScale;
        m_pairs.push_back({&original, &copy});
        m_pairs.push_back({&from, &to});

        copy.m_components.reserve(original.m_components.size());
        for (const auto& component : original.m_components) {
            m_pairs.push_back({component.get(), &copy.Attach(OwnedAs<Component>(CreateLike(*component)))});
        }
        to.m_children.reserve(from.m_children.size());
        for (const auto& child : from.m_children) {
            // The copy may have been put below its own original.
            if (child.get() != m_root) CopyShape(*child, &to);
        }
    }

    void CopyAllFields() {
        std::ranges::sort(m_pairs, {}, &Pair::original);
        const Remap remap = [this](Object* object) { return Counterpart(object); };
        for (const auto& [original, copy] : m_pairs) CopyFields(copy->GetType(), copy, original, remap);
    }

    Object* Counterpart(const Object* object) const {
        const auto found = std::ranges::lower_bound(m_pairs, object, {}, &Pair::original);
        return found != m_pairs.end() && found->original == object ? found->copy : const_cast<Object*>(object);
    }

private:
    struct Pair {
        const Object* original;
        Object* copy;
    };

    Scene& m_scene;
    GameObject* m_root = nullptr;
    std::vector<Pair> m_pairs;
};

SceneElement& Lifecycle::Copy(const SceneElement& element, Scene& scene, Transform* parent) {
    Copier copier(scene);
    copier.CopyShape(element.GetGameObject(), parent);
    copier.CopyAllFields();
    return static_cast<SceneElement&>(*copier.Counterpart(&element));
}

}  // namespace Engine
