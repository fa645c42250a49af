/*
 * Loads an object by its path when first asked and keeps it in a cache that copies of the record
 * share. `Load` fills the cache at once, `LoadInto` over several frames.
 */
#include "framework/core/assets/prefab_resource.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"

REFLECT(PrefabResource) {
    FIELD(m_sourceGUID);
    FIELD(m_resourcePath);
    READER(Read);
}

void PrefabResource::Read(Reader& reader, const Node& node) {
    if (node.IsScalar() || node.IsNull()) {
        const std::string path = node.IsNull() ? "" : node.text;
        // Null content gives two empty strings, so the record counts as not set.
        return Set(path, path);
    }
    if (!reader.IsJson()) return reader.Expected(node, "a resource path");
    reader.ReadFields(node, *this);
}

void PrefabResource::Check(ContentCheck& check) const {
    if (IsSet() && !Load()) check.Problem("there is no resource \"{0}\"", m_resourcePath);
}

void PrefabResource::Set(std::string guid, std::string path) {
    m_sourceGUID = std::move(guid);
    m_resourcePath = std::move(path);
    // A new cache rather than an emptied one, as older copies still use theirs with the old path.
    m_cache = std::make_shared<Cache>();
}

Object* PrefabResource::Load() const {
    // A failed load is not remembered; the next call tries again.
    if (!m_cache->m_object) m_cache->m_object = Resources::LoadObject(m_resourcePath);
    return m_cache->m_object;
}

// Takes its arguments by value, since the routine may outlive the record.
Routine PrefabResource::LoadInto(std::shared_ptr<Cache> cache, std::string path) {
    cache->LoadAsyncComplete = false;
    if (!cache->m_object) {
        const std::shared_ptr<ResourceRequest> request = Resources::LoadAsync(path);
        co_await request;
        cache->m_object = request->asset;
    }
    // Means that the attempt is over, even if nothing was found.
    cache->LoadAsyncComplete = true;
    co_await NextFrame();
}

Object* PrefabResource::Instantiate() const {
    Object* loaded = Load();
    const auto* original = Cast<SceneElement>(loaded);
    return original ? &Engine::Instantiate(*original) : loaded;
}
