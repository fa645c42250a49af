#pragma once

#include <map>

#include "framework/core/mono_singleton.h"

/// Pools whole scene objects by their template.
class ObjectManager final : public MonoSingleton<ObjectManager> {
public:
    /// The copies of one template.
    class ObjectPool {
    public:
        explicit ObjectPool(const GameObject& sourcePrefab) : m_sourcePrefab(&sourcePrefab) {}

        void Initialise(Transform& parent);
        /// Destroys every copy, free or handed out.
        void Clear();

        /// A free copy is inactive. When there is none, a new one is a root, and as active as the template.
        GameObject& CreateInstance();
        /// None when the template has no `T`.
        template <class T>
        T* CreateInstance() {
            return m_sourcePrefab->GetComponent<T>() ? CreateInstance().GetComponent<T>() : nullptr;
        }
        /// Takes the object, or one of its components. Gives whether it was handed out.
        bool ReturnInstance(SceneElement* instance);

    private:
        void PutAway(GameObject& copy);

        Ref<const GameObject> m_sourcePrefab;
        int m_defaultSize = 5;
        std::vector<Ref<GameObject>> m_available;
        std::vector<Ref<GameObject>> m_active;
        Ref<Transform> m_parent;
    };

    ObjectPool& GetPool(const GameObject& sourcePrefab);

    GameObject& CreateInstance(const GameObject& sourcePrefab);
    /// A copy of the template that `source` is on.
    template <std::derived_from<Component> T>
    T* CreateInstance(const T& source) {
        ObjectPool& pool = GetPool(source.GetGameObject());
        T* instance = pool.CreateInstance<T>();
        if (instance) m_activeObjects[instance->GetGameObject().InstanceId()] = &pool;
        return instance;
    }
    /// Takes the object, or one of its components. Ignores none, and what it did not hand out.
    void ReturnInstance(SceneElement* instance);

private:
    REFLECTED(ObjectManager);
    /// It registers only when it is first asked for.
    void Awake() override {}
    void OnDestroy() override;

    // Both by the instance id of the scene object.
    std::map<std::int64_t, ObjectPool> m_poolsDictionary;
    std::map<std::int64_t, ObjectPool*> m_activeObjects;
};
