#pragma once

#include "engine/core.h"

/// A template or asset named by its resource path, and loaded only when it is needed. Content writes just the path.
/// Copies share what has been loaded.
class PrefabResource {
public:
    PrefabResource() = default;
    /// It loads like any other, but does not count as set.
    explicit PrefabResource(std::string resourcePath) : m_resourcePath(std::move(resourcePath)) {}

    /// Whether content gave it a value.
    bool IsSet() const { return !m_sourceGUID.empty(); }
    void Set(std::string guid, std::string path);
    const std::string& ResourcePath() const { return m_resourcePath; }

    /// What has been loaded so far, if anything.
    Object* Asset() const { return m_cache->m_object; }
    /// None, with nothing logged, when there is nothing at the path.
    Object* Load() const;
    /// For a template, the `T` on its root.
    template <class T>
    T* Load() const {
        return Resources::As<T>(Load());
    }
    /// Start or await it, then read `Asset`. It may outlive this record.
    Routine LoadASync() const { return LoadInto(m_cache, m_resourcePath); }
    bool LoadAsyncComplete() const { return m_cache->LoadAsyncComplete; }
    void UnLoad() const { m_cache->m_object = nullptr; }

    /// A copy of a template; any other asset as it is.
    Object* Instantiate() const;
    /// `T` is `GameObject` or a component class. None when there is nothing to copy.
    template <class T>
    T* Instantiate(const Placement& placement = {}) const {
        const T* original = Load<T>();
        return original ? &Engine::Instantiate(*original, placement) : nullptr;
    }

    std::string ToString() const { return "PrefabResource"; }
    void Check(ContentCheck& check) const;

private:
    REFLECTED_RECORD(PrefabResource);

    struct Cache {
        Ref<Object> m_object;
        bool LoadAsyncComplete = false;
    };

    void Read(Reader& reader, const Node& node);
    static Routine LoadInto(std::shared_ptr<Cache> cache, std::string path);

    std::string m_sourceGUID;  ///< In content an asset's path is also its identifier.
    std::string m_resourcePath;
    std::shared_ptr<Cache> m_cache = std::make_shared<Cache>();
};
