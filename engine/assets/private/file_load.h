#pragma once

#include <deque>
#include <functional>
#include <unordered_set>

#include "engine/assets/private/content_reader.h"

namespace Engine {

/// The load of one file: an asset, a template or a scene.
///
/// Building on a template applies that template's own document to the same object first. Each layer leaves a list of
/// fields to read, and reading them in order lets the later ones win.
class FileLoad {
public:
    explicit FileLoad(ResourceStore& store) : m_store(store), m_reader(store) {}

    /// Makes the asset, or the objects of the template, with their fields still unread.
    Object* MakeResource(const std::string& path, const Node& document);
    void MakeScene(Scene& scene, const std::string& path, const Node& document);

    void ReadAllFields();
    void AnnounceLoaded();

private:
    struct UnreadFields {
        Ref<Object> object;
        const Node* fields;
        const NameScope* scope;
    };
    using Finder = std::function<GameObject*(std::string_view path)>;

    /// The document with its parameters filled in; none when that would make it too large.
    const Node* Prepare(const Node& document, const Node* arguments);
    /// Calls `use` with the document that the node builds on, if it names one that can be had.
    void WithTemplateOf(const Node& node, const std::function<void(const std::string& path, const Node&)>& use);
    const Node* FindTemplate(const Node& name);

    bool IsAsset(const Node& document);
    void CollectAssetLayers(const Node& document, std::vector<const Node*>& layers);
    Object* MakeAsset(const Node& document);

    void ApplyScene(Scene& scene, const Node& node, const NameScope* outer);
    void ApplyFile(GameObject& object, const Node& document, const NameScope* outer);
    /// The full form of an object that may be written as its main component.
    const Node& Spell(const Node& node);
    void Apply(GameObject& object, const Node& node, NameScope& scope);
    void ApplyOwnValues(GameObject& object, const Node& node);
    void ApplyComponents(GameObject& object, const Node& node, const NameScope& scope);
    void ApplyEdits(const Node& node, NameScope& scope, const Finder& find);
    void Declare(GameObject& object, const Node& node, NameScope& scope);
    void InheritLayers(const GameObject& object);

    /// The items under a key that must hold that kind of node, if it is there at all.
    std::span<const Node> ItemsOf(const Node& node, std::string_view key, Node::Kind kind);

    ResourceStore& m_store;
    ContentReader m_reader;

    std::vector<std::string> m_openFiles;
    int m_depth = 0;
    /// In bytes of memory: how much more templates and parameters may add before the file counts as runaway.
    std::ptrdiff_t m_budget = 128 << 20;
    std::deque<Node> m_madeNodes;
    std::deque<NameScope> m_scopes;
    std::unordered_set<std::int64_t> m_withOwnLayer;

    std::vector<UnreadFields> m_unread;
    std::vector<Ref<Object>> m_objects;
};

}  // namespace Engine
