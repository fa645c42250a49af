#pragma once

#include "framework/core/cached_behaviour.h"

/// The base of a manager `T`, of which one instance is registered at a time, and made when it is first asked for.
template <class T>
class MonoSingleton : public CachedBehaviour {
public:
    static T& Instance() {
        Create();
        return **m_instance;
    }
    /// Destroys the whole object of the instance that it replaces. Setting none tears the manager down.
    static void SetInstance(T* instance) {
        if (Available() && *m_instance != instance) Destroy(&(*m_instance)->GetGameObject());
        *m_instance = instance;
    }
    /// Whether there is an instance, without making one.
    static bool Available() { return *m_instance; }

    /// Fills an empty slot with an active `T`, else a copy of the template "Prefabs/T", else a bare object.
    static void Create() {
        if (!Available()) *m_instance = &FindOrMake();
    }

protected:
    /// The manager's set-up. A second instance runs it too, though it is not registered.
    virtual void AwakeSingleton() {}

    void Awake() override {
        if (!Available()) *m_instance = static_cast<T*>(this);
        AwakeSingleton();
    }
    /// An override calls this last.
    void OnDestroy() override {
        if (m_instance->Get() == this) *m_instance = nullptr;
    }

private:
    static T& FindOrMake() {
        if (T* found = FindObjectOfType<T>()) return *found;
        const std::string name(TypeOf<T>().Name());
        if (const T* prefab = Resources::Load<T>(Format("Prefabs/{0}", name))) return Instantiate(*prefab);
        return GameObject::Create(name).AddComponent<T>();
    }

    static inline WorldLocal<Ref<T>> m_instance;
};
