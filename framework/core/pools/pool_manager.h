#pragma once

#include <memory>

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "framework/core/pools/instance_pool.h"
#include "framework/core/pools/pool_data.h"

/// The role of a manager that sets up its pools on demand.
class IPoolManager {
public:
    virtual ~IPoolManager() = default;
    virtual void Initialise() = 0;
};

/// The base of a manager `M` that keeps a pool of `T`s for each source. What it hands out is inactive.
template <class M, class T>
class PoolManager : public Component, public IPoolManager {
public:
    /// Unlike a `MonoSingleton` it is made as a bare object, without looking for one or for a template.
    static M& Instance() {
        if (!Available()) SetInstance(&GameObject::Create(std::string(TypeOf<M>().Name())).AddComponent<M>());
        return **m_instance;
    }
    /// Destroys the manager that it replaces, with its copies, and initialises the new one. Setting the registered
    /// manager again changes nothing: it would destroy itself and empty its own pools.
    static void SetInstance(M* instance) {
        if (*m_instance == instance) return;
        if (Available()) Destroy(&(*m_instance)->GetGameObject());
        *m_instance = instance;
        if (instance) instance->Initialise();
    }
    static bool Available() { return *m_instance; }

    void Initialise() final {
        m_pools.clear();
        m_active.clear();
        for (const PoolData& data : m_sourcePrefabs) {
            const T* source = SourceOf(data);
            if (source && !FindPool(*source)) AddPool(*source, data.m_numInstances);
        }
    }

    /// From one of the authored sources, at random. Throws when there is none.
    T& CreateInstance() {
        const PoolData& data = m_sourcePrefabs.at(Random().Range(0, CountOf(m_sourcePrefabs)));
        return CreateInstance(Require(SourceOf(data)));
    }
    T& CreateInstance(const T& prefab) {
        InstancePool<T>* pool = FindPool(prefab);
        if (!pool) pool = &AddPool(prefab, m_numInstances);
        T& instance = pool->GetInstance(&GetTransform());
        m_active.push_back(&instance);
        return instance;
    }

    /// Gives whether this manager had handed it out.
    bool ReturnInstance(T& instance) {
        const bool handedOut = RemoveFirst(m_active, &instance);
        if (handedOut) instance.GetTransform().SetParent(&GetTransform());
        for (int i = 0; i < CountOf(m_pools); ++i) m_pools[i]->ReturnInstance(instance);
        return handedOut;
    }
    /// Takes back what has switched itself off.
    virtual void ReturnInactive() {
        for (int i = 0; i < CountOf(m_active); ++i) {
            T* instance = m_active[i];
            if (instance && !instance->GetGameObject().ActiveSelf() && ReturnInstance(*instance)) --i;
        }
    }

protected:
    /// A manager that finds the slot taken stays uninitialised.
    void Start() override {
        if (!Available()) SetInstance(static_cast<M*>(this));
    }
    void OnDestroy() override {
        m_pools.clear();
        if (m_instance->Get() == this) *m_instance = nullptr;
    }
    void Check(ContentCheck& check) const override {
        for (const PoolData& data : m_sourcePrefabs) {
            if (!SourceOf(data)) check.Problem("each source of this pool needs a {0}", TypeOf<T>().Name());
        }
    }

    std::vector<PoolData> m_sourcePrefabs;
    int m_numInstances = 3;  ///< For a pool that is added on request.
    /// In the order they were handed out. A copy that its user destroyed stays here as none.
    std::vector<Ref<T>> m_active;

private:
    REFLECTED_TEMPLATE(PoolManager, Component) {
        FIELD(m_sourcePrefabs);
        FIELD(m_numInstances);
    }

    /// Content that names only a template means its first component, so the `T` is looked for beside that.
    static const T* SourceOf(const PoolData& data) {
        if (const T* itself = Cast<T>(data.m_prefab)) return itself;
        return data.m_prefab ? data.m_prefab->GetComponent<T>() : nullptr;
    }
    InstancePool<T>* FindPool(const T& source) const {
        const auto* found = FindIf(m_pools, [&](const auto& pool) { return pool->Source() == &source; });
        return found ? found->get() : nullptr;
    }
    InstancePool<T>& AddPool(const T& source, int count) {
        return *m_pools.emplace_back(std::make_unique<InstancePool<T>>(source, count, &GetTransform()));
    }

    static inline WorldLocal<Ref<M>> m_instance;
    std::vector<std::unique_ptr<InstancePool<T>>> m_pools;
};
