#include "engine/assets/private/resource_store.h"

#include <set>

#include "engine/assets/private/file_load.h"
#include "engine/assets/project_settings.h"
#include "engine/base/containers.h"
#include "engine/base/log.h"
#include "engine/base/world_local.h"
#include "engine/reflection/codec.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

WorldLocal<ResourceStore> store;
const FrameHook destroyAssets(FramePhase::Commit, [] { store->RunPendingDestruction(); });

/// Every object that the fields of `object` refer to, found by copying them into a scratch object of its class, which
/// shows each reference to the copy's mapping. False when the class cannot be made from its description.
bool FindReferences(const Object& object, std::vector<Object*>& found) {
    std::unique_ptr<Object> scratch;
    try {
        scratch = CreateLike(object);
    } catch (const std::exception&) {
        return false;
    }
    CopyFields(object.GetType(), scratch.get(), &object, [&](Object* target) {
        found.push_back(target);
        return target;
    });
    return true;
}

/// The same for an asset that is not made from its description but gives its template form, such as a model: what
/// that form names by path. False for any other.
bool FindNamedReferences(const Object& object, std::vector<Object*>& found) {
    const auto* asset = Cast<const Asset>(&object);
    const Node* form = asset ? asset->AsTemplate() : nullptr;
    if (!form) return false;
    const std::function<void(const Node&)> search = [&](const Node& node) {
        if (node.IsScalar() && node.text.find('/') != std::string::npos) {
            const std::string_view path = std::string_view(node.text).substr(0, node.text.find('#'));
            if (Object* named = ResourceStore::Get().Loaded(path)) found.push_back(named);
        }
        for (const Node& item : node.items) search(item);
    };
    search(*form);
    return true;
}

/// The components of the object and of everything below it. An object's own fields name no asset.
void AddHierarchy(GameObject& root, std::vector<const Object*>& objects) {
    for (int i = 0; i < root.ComponentCount(); ++i) objects.push_back(&root.ComponentAt(i));
    for (Transform* child : root.GetTransform().Children()) AddHierarchy(child->GetGameObject(), objects);
}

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
    // Code that asks for a path may keep what it got where no field shows it, so that stays for the whole run.
    if (m_nesting == 0 && !m_askedByCode.contains(path)) m_askedByCode.emplace(path.substr(0, path.find('#')));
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

Object* ResourceStore::Loaded(std::string_view path) const {
    const Ref<Object>* known = FindValue(m_loaded, path);
    return known ? known->Get() : nullptr;
}

std::vector<void (*)(std::vector<const Object*>&)>& ResourceStore::Holders() {
    static std::vector<void (*)(std::vector<const Object*>&)> holders;
    return holders;
}

std::vector<std::string> ResourceStore::ReleaseUnused() {
    // What may go: what the importers made of pictures, fonts and sounds for content that named them, but no model,
    // whose parts others hold.
    std::map<const Object*, std::string> candidates;
    for (const auto& [path, loaded] : m_loaded) {
        const auto* asset = Cast<Asset>(loaded.Get());
        const Documents::Entry* entry = m_documents.Find(path);
        if (asset && entry && entry->import && !asset->AsTemplate() && !m_askedByCode.contains(path)) {
            candidates[asset] = path;
        }
    }

    // What holds on: every scene object and template, every other asset and what the systems hold.
    std::vector<const Object*> holders;
    for (Scene* scene : Scenes::Loaded()) {
        for (GameObject* root : scene->Roots()) AddHierarchy(*root, holders);
    }
    for (const auto& [path, loaded] : m_loaded) {
        if (auto* root = Cast<GameObject>(loaded.Get())) AddHierarchy(*root, holders);
    }
    for (const auto& [id, asset] : m_assets) {
        if (!candidates.contains(asset.get())) holders.push_back(asset.get());
    }
    std::vector<const Object*> held;
    for (const auto list : Holders()) list(held);

    std::set<const Object*> kept;
    std::vector<const Object*> pending;
    const auto keep = [&](const Object* target) {
        if (candidates.contains(target) && kept.insert(target).second) pending.push_back(target);
    };
    for (const Object* object : held) keep(object);
    std::vector<Object*> found;
    for (const Object* holder : holders) {
        pending.push_back(holder);
        while (!pending.empty()) {
            const Object* searched = pending.back();
            pending.pop_back();
            found.clear();
            if (!FindReferences(*searched, found) && !FindNamedReferences(*searched, found)) {
                return {};  // what it holds is unknown, so nothing can be known unused
            }
            for (const Object* target : found) keep(target);
        }
    }

    std::vector<std::string> released;
    for (const auto& [asset, path] : candidates) {
        if (kept.contains(asset)) continue;
        released.push_back(path);
        m_loaded.erase(path);
        QueueDestruction(*const_cast<Asset*>(static_cast<const Asset*>(asset)));
    }
    std::ranges::sort(released);
    return released;
}

std::vector<Asset*> ResourceStore::Assets() const {
    std::vector<Asset*> assets;
    for (const auto& entry : m_assets) assets.push_back(entry.second.get());
    return assets;
}

}  // namespace Engine
