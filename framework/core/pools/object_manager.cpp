/*
 * Each template gets its own pool on the first request, filled with inactive copies under a holder
 * object below the manager. Handing out moves a copy from the pool's free list to its active list,
 * and the manager notes which pool it came from. Returning looks that pool up by instance id and
 * reverses the move.
 */
#include "framework/core/pools/object_manager.h"

#include "engine/reflection/reflect.h"
#include "framework/core/extension_methods.h"

void ObjectManager::ObjectPool::Initialise(Transform& parent) {
    m_parent = &GameObject::Create(m_sourcePrefab->Name()).GetTransform();
    m_parent->SetParent(&parent);
    for (int i = 0; i < m_defaultSize; ++i) PutAway(Instantiate(*m_sourcePrefab));
    m_active.reserve(m_defaultSize);
}

void ObjectManager::ObjectPool::Clear() {
    for (auto* copies : {&m_available, &m_active}) {
        for (GameObject* copy : std::exchange(*copies, {})) ExtensionMethods::SafeDestroy(copy);
    }
}

GameObject& ObjectManager::ObjectPool::CreateInstance() {
    // Free copies that were destroyed elsewhere read as none, and are dropped so that the front
    // one can be used.
    std::erase(m_available, nullptr);
    if (m_available.empty()) return *m_active.emplace_back(&Instantiate(*m_sourcePrefab));
    m_active.push_back(m_available.front());
    m_available.erase(m_available.begin());
    return *m_active.back();
}

bool ObjectManager::ObjectPool::ReturnInstance(SceneElement* instance) {
    if (!instance || !RemoveFirst(m_active, &instance->GetGameObject())) return false;
    PutAway(instance->GetGameObject());
    return true;
}

void ObjectManager::ObjectPool::PutAway(GameObject& copy) {
    m_available.push_back(&copy);
    copy.SetActive(false);
    copy.GetTransform().SetParent(m_parent, Keep::LocalPose);
}

REFLECT(ObjectManager, MonoSingleton<ObjectManager>) {}

ObjectManager::ObjectPool& ObjectManager::GetPool(const GameObject& sourcePrefab) {
    // Only a new pool is initialised, or it would be filled again on each request. Map entries do
    // not move, so the pointers in `m_activeObjects` stay valid as templates are added.
    const auto [entry, added] = m_poolsDictionary.try_emplace(sourcePrefab.InstanceId(), sourcePrefab);
    if (added) entry->second.Initialise(GetTransform());
    return entry->second;
}

GameObject& ObjectManager::CreateInstance(const GameObject& sourcePrefab) {
    ObjectPool& pool = GetPool(sourcePrefab);
    GameObject& instance = pool.CreateInstance();
    m_activeObjects[instance.InstanceId()] = &pool;
    return instance;
}

void ObjectManager::ReturnInstance(SceneElement* instance) {
    if (!instance) return;
    // Extracting the entry means that a second return of the same object finds nothing.
    if (auto entry = m_activeObjects.extract(instance->GetGameObject().InstanceId())) {
        entry.mapped()->ReturnInstance(instance);
    }
}

void ObjectManager::OnDestroy() {
    // These pointers lead into the pools, so they go first.
    m_activeObjects.clear();
    for (auto& [id, pool] : std::exchange(m_poolsDictionary, {})) pool.Clear();
    MonoSingleton::OnDestroy();
}
