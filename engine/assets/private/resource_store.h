#pragma once

#include <map>
#include <memory>
#include <set>

#include "engine/assets/private/documents.h"
#include "engine/scene/scene.h"

namespace Engine {

class FileLoad;

/// Everything that has been loaded, and the loads that are under way.
///
/// A load first makes a file's objects and then reads their fields. A field that names another file makes that file's
/// objects at once but leaves their fields for later, so files can refer to each other in cycles and in long chains.
class ResourceStore {
public:
    static ResourceStore& Get();

    ResourceStore();
    ~ResourceStore();

    Documents& GetDocuments() { return m_documents; }
    Problems& GetProblems() { return m_problems; }
    /// Logs the problems that are new, unless `KeepProblems` was called.
    void LogProblems();
    void KeepProblems() { m_logsProblems = false; }

    /// A text of content that names a thing of some kind, kept for the check while it keeps the problems.
    struct NamedText {
        TextKind kind;
        SourceLocation where;
        std::string text;
    };
    void NoteText(const TextKind& kind, const Node& node) {
        if (!m_logsProblems) m_texts.push_back({kind, node.where, node.text});
    }
    const std::vector<NamedText>& Texts() const { return m_texts; }

    Object* Load(std::string_view path);
    /// The scene is dormant, and not among the loaded ones.
    std::unique_ptr<Scene> BuildScene(const std::string& path);

    Asset& Adopt(std::unique_ptr<Asset> asset);
    void QueueDestruction(Asset& asset) { m_doomed.push_back(asset.InstanceId()); }
    void RunPendingDestruction();
    /// In the order they were made.
    std::vector<Asset*> Assets() const;
    /// What has been loaded by that path, without loading it; none if nothing has.
    Object* Loaded(std::string_view path) const;
    /// Those of `AssetHolder`, for the whole run.
    static std::vector<void (*)(std::vector<const Object*>&)>& Holders();
    /// See `ReleaseUnusedAssets`.
    std::vector<std::string> ReleaseUnused();

private:
    void LoadSettingsFirst();
    Object* Begin(const std::string& path, const Documents::Entry& entry);
    void FinishLoads();

    Problems m_problems;
    std::size_t m_loggedCount = 0;
    bool m_logsProblems = true;
    std::vector<NamedText> m_texts;
    Documents m_documents{m_problems};

    std::map<std::string, Ref<Object>, std::less<>> m_loaded;
    std::set<std::string, std::less<>> m_askedByCode;
    std::map<std::int64_t, std::unique_ptr<Asset>> m_assets;
    std::vector<std::int64_t> m_doomed;

    std::vector<std::unique_ptr<FileLoad>> m_unfinished;
    int m_nesting = 0;
};

}  // namespace Engine
