#pragma once

#include "framework/core/extension_methods.h"

/// Copies of one component's object, handed out inactive and taken back for reuse.
template <class T>
class InstancePool {
public:
    InstancePool(const T& source, int count, Transform* parentTo) : m_source(&source) {
        m_instances.reserve(std::max(count, 0));
        m_used.reserve(std::max(count, 0));
        for (int i = 0; i < count; ++i) CreateInstance(parentTo);
    }

    const T* Source() const { return m_source; }

    /// `parentTo` matters only when the pool has to grow.
    T& GetInstance(Transform* parentTo) {
        std::erase(m_instances, nullptr);
        if (m_instances.empty()) CreateInstance(parentTo);
        m_used.push_back(m_instances.front());
        m_instances.erase(m_instances.begin());
        return *m_used.back();
    }

    /// Ignores what it did not hand out.
    void ReturnInstance(T& instance) {
        if (!RemoveFirst(m_used, &instance)) return;
        m_instances.push_back(&instance);
        instance.GetGameObject().SetActive(false);
    }

    /// Destroys every copy, free or in use.
    void Clear() {
        for (auto* copies : {&m_instances, &m_used}) {
            for (T* copy : std::exchange(*copies, {})) {
                if (copy) ExtensionMethods::SafeDestroy(&copy->GetGameObject());
            }
        }
    }

private:
    /// A copy of an active source wakes before it is put away.
    void CreateInstance(Transform* parentTo) {
        T& copy = Instantiate(*m_source);
        copy.GetGameObject().SetActive(false);
        m_instances.push_back(&copy);
        copy.GetTransform().SetParent(parentTo);
    }

    std::vector<Ref<T>> m_instances;
    std::vector<Ref<T>> m_used;
    Ref<const T> m_source;
};
