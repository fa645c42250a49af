#include "engine/assets/private/resource_store.h"

#include "engine/assets/private/file_load.h"
#include "engine/assets/project_settings.h"
#include "engine/base/containers.h"
#include "engine/base/log.h"
#include "engine/base/world_local.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

WorldLocal<ResourceStore> store;
const FrameHook destroyAssets(FramePhase::Commit, [] { store->RunPendingDestruction(); });

}  // namespace

ResourceStore& ResourceStore::Get() { return *store; }

ResourceStore::ResourceStore() = default;
ResourceStore::~ResourceStore() = default;

void ResourceStore::LogProblems() {
    while (m_logsProblems && m_loggedCount < m_problems.Lines().size()) {
        Log::Error("{0}", m_problems.Lines()[m_loggedCount++]);
    }
}

Object* ResourceStore::Load(std::string_view path) {
    if (const Ref<Object>* known = FindValue(m_loaded, path)) return *known;
    if (const std::size_t mark = path.find('#'); mark != path.npos) {
        Asset* whole = Cast<Asset>(Load(path.substr(0, mark)));
        return whole ? whole->FindPart(path.substr(mark + 1)) : nullptr;
    }

    if (path != ProjectSettings::Path) LoadSettingsFirst();
    Object* object = nullptr;
    if (const Documents::Entry* entry = IsScenePath(path) ? nullptr : m_documents.Find(path)) {
        const std::string key(path);
        ++m_nesting;
        object = Begin(key, *entry);
        --m_nesting;
        if (auto* asset = Cast<Asset>(object)) {
            asset->m_resourcePath = key;
            if (asset->m_name.empty()) asset->m_name = BaseName(key);
        }
        m_loaded[key] = object;
    }
    FinishLoads();
    return object;
}

/// Other files name layers while they are being read, when what they load has no fields yet.
void ResourceStore::LoadSettingsFirst() {
    if (m_nesting == 0) Load(ProjectSettings::Path);
}

Object* ResourceStore::Begin(const std::string& path, const Documents::Entry& entry) {
    if (entry.import) {
        std::unique_ptr<Asset> asset = entry.import(entry.file, m_problems);
        if (asset) asset->SetSource(SourceLocation(entry.file.string()));
        return asset ? &Adopt(std::move(asset)) : nullptr;
    }
    if (!entry.document) return nullptr;
    return m_unfinished.emplace_back(std::make_unique<FileLoad>(*this))->MakeResource(path, *entry.document);
}

std::unique_ptr<Scene> ResourceStore::BuildScene(const std::string& path) {
    LoadSettingsFirst();
    auto scene = std::make_unique<Scene>(std::string(BaseName(path)), Scene::Kind::Dormant);
    if (const Documents::Entry* entry = m_documents.Find(path); entry && entry->document) {
        ++m_nesting;
        m_unfinished.emplace_back(std::make_unique<FileLoad>(*this))->MakeScene(*scene, path, *entry->document);
        --m_nesting;
    }
    FinishLoads();
    return scene;
}

void ResourceStore::FinishLoads() {
    if (m_nesting > 0) return;
    ++m_nesting;
    for (std::size_t i = 0; i < m_unfinished.size(); ++i) m_unfinished[i]->ReadAllFields();
    --m_nesting;

    // What a file refers to came after it, and is told first.
    const auto finished = std::exchange(m_unfinished, {});
    for (auto load = finished.rbegin(); load != finished.rend(); ++load) (*load)->AnnounceLoaded();
    LogProblems();
}

Asset& ResourceStore::Adopt(std::unique_ptr<Asset> asset) {
    const std::int64_t id = asset->InstanceId();
    return *(m_assets[id] = std::move(asset));
}

void ResourceStore::RunPendingDestruction() {
    for (std::int64_t id : std::exchange(m_doomed, {})) m_assets.extract(id);
}

std::vector<Asset*> ResourceStore::Assets() const {
    std::vector<Asset*> assets;
    for (const auto& entry : m_assets) assets.push_back(entry.second.get());
    return assets;
}

}  // namespace Engine
