#include "engine/assets/private/content_reader.h"

#include "engine/assets/private/resource_store.h"
#include "engine/base/containers.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

void CollectNamed(GameObject& object, std::string_view name, std::vector<GameObject*>& found) {
    if (object.Name() == name) found.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) CollectNamed(child->GetGameObject(), name, found);
}

/// Those that the file declares itself, or failing that those that its templates brought along.
std::vector<GameObject*> NamedIn(const NameScope& scope, std::string_view name) {
    std::vector<GameObject*> found;
    for (auto [entry, end] = scope.declared.equal_range(std::string(name)); entry != end; ++entry) {
        if (entry->second) found.push_back(entry->second);
    }
    if (!found.empty()) return found;
    if (scope.root) CollectNamed(*scope.root, name, found);
    if (scope.scene) {
        for (GameObject* root : scope.scene->Roots()) CollectNamed(*root, name, found);
    }
    return found;
}

/// The object itself, or else the first part of a scene object, that is wanted and of the named class if one is named.
Object* Choose(Object& object, std::string_view className, const Wanted& wanted) {
    std::vector<Object*> candidates{&object};
    if (auto* sceneObject = Cast<GameObject>(&object)) {
        candidates.push_back(&sceneObject->GetTransform());
        for (int i = 0; i < sceneObject->ComponentCount(); ++i) candidates.push_back(&sceneObject->ComponentAt(i));
    }
    const std::vector<const Type*> classes =
        className.empty() ? std::vector{&TypeOf<Object>()} : Type::FindAll(className);
    for (Object* candidate : candidates) {
        const auto isOfClass = [&](const Type* type) { return candidate->GetType().Is(*type); };
        if (wanted.accepts(*candidate) && FindIf(classes, isOfClass)) return candidate;
    }
    return nullptr;
}

}  // namespace

std::string ExplainMissing(std::string_view path) {
    const bool leaves = path.starts_with('/') || Contains(Split(path, "/"), "..");
    return Format(leaves ? "the path \"{0}\" leaves the content folder" : "there is nothing at \"{0}\"", path);
}

ContentReader::ContentReader(ResourceStore& store) : Reader(store.GetProblems()), m_store(store) {}

void ContentReader::ReadObject(Object& object, const Node& fields, const NameScope* scope) {
    const auto* element = Cast<SceneElement>(&object);
    m_self = element ? &element->GetGameObject() : nullptr;
    m_scope = scope;
    ReadWithName(object, fields);
}

void ContentReader::NoteText(const TextKind& kind, const Node& node) { m_store.NoteText(kind, node); }

void ContentReader::ReadMade(Object& object, const Node& fields) {
    ReadWithName(object, fields);
    m_made.push_back(&object);
}

void ContentReader::ReadWithName(Object& object, const Node& fields) {
    // An asset's name is not a field, since it has no place in a saved record.
    auto* asset = Cast<Asset>(&object);
    const Node* name = asset && !object.GetType().FindField("name") ? fields.Find("name") : nullptr;
    if (!name) return ReadInstance(object.GetType(), &object, fields);

    if (name->IsScalar()) {
        asset->SetName(name->text);
    } else {
        Expected(*name, "a name");
    }
    Node others = fields;
    std::erase_if(others.items, [](const Node& item) { return item.key == "name"; });
    ReadInstance(object.GetType(), &object, others);
}

Object* ContentReader::ReadReference(const Node& node, const Wanted& wanted) {
    if (node.IsMap()) return ReadEmbeddedAsset(node, wanted);
    if (!node.IsScalar()) {
        Expected(node, Format("a reference to a {0}", wanted.type.Name()));
        return nullptr;
    }

    const std::string_view text = node.text;
    const std::size_t colon = text.find(':');
    const std::string_view path = text.substr(0, colon);
    const std::string_view className = colon == text.npos ? "" : text.substr(colon + 1);

    const bool inScene = path.starts_with('$') || (m_self && path.starts_with('.'));
    Object* named = inScene ? FindSceneObject(path, node) : FindResource(path, node);
    if (!named) return nullptr;
    Object* chosen = Choose(*named, className, wanted);
    if (!chosen) Problem(node, "\"{0}\" is not, and does not have, a {1}", text, wanted.type.Name());
    return chosen;
}

Object* ContentReader::ReadEmbeddedAsset(const Node& node, const Wanted& wanted) {
    // A scene element must not be read without its object, so it is refused before it is made.
    const Type* named = node.items.size() == 1 ? Type::Find(node.items.front().key, &TypeOf<SceneElement>()) : nullptr;
    const bool isElement = wanted.type.Is(TypeOf<SceneElement>()) || (named && !wanted.type.Is(TypeOf<Asset>()));
    std::unique_ptr<Object> object = isElement ? nullptr : ReadNewObject(node, wanted);
    if (Cast<Asset>(object.get())) return &m_store.Adopt(OwnedAs<Asset>(std::move(object)));
    if (isElement || object) Expected(node, Format("a reference to a {0}", wanted.type.Name()));
    return nullptr;
}

Object* ContentReader::FindResource(std::string_view path, const Node& where) {
    Object* object = m_store.Load(path);
    // A file that is there but does not load has reported its own problem.
    if (object || (!IsScenePath(path) && m_store.GetDocuments().Find(path))) return object;
    // The file that should hold it as an entry has lost its entries, and that is where the mistake is.
    const Documents::Entry* holder = m_store.GetDocuments().HolderOf(path);
    if (holder && holder->document && !holder->isCollection && holder->document->IsMap()) {
        const Node* first = FindIf(holder->document->items, [](const Node& item) {
            return item.key != "asset" && item.key != "template" && item.key != "with";
        });
        Problem(first ? *first : *holder->document, "this file holds no entries, though content names some");
    }
    Problem(where, "{0}", ExplainMissing(path));
    // And where it would be, for an entry that was renamed or dropped.
    if (const Node* entries = holder && holder->isCollection ? holder->document->Find("entries") : nullptr)
        Problem(*entries, "there is no entry \"{0}\", which content names", BaseName(path));
    return object;
}

GameObject* ContentReader::FindSceneObject(std::string_view path, const Node& where) {
    GameObject* start = m_self;
    std::string_view rest = path;
    if (path.starts_with('$')) {
        const std::size_t slash = std::min(path.find('/'), path.size());
        start = FindNamed(path.substr(1, slash - 1), where);
        if (!start) return nullptr;
        rest = path.substr(slash);
    }
    if (const Transform* found = start->GetTransform().Find(rest)) return &found->GetGameObject();

    // The roots of a scene have no parent, yet are siblings all the same.
    if (!start->IsTemplate()) {
        const Transform* level = &start->GetTransform();
        for (; rest.starts_with("../") && level; rest.remove_prefix(3)) level = level->Parent();
        if (GameObject* found = level ? nullptr : start->GetScene().Find(rest)) return found;
    }
    Problem(where, "there is no object \"{0}\" from {1}", path, start->Path());
    return nullptr;
}

GameObject* ContentReader::FindNamed(std::string_view name, const Node& where) {
    for (const NameScope* scope = m_scope; scope; scope = scope->outer) {
        const std::vector<GameObject*> found = NamedIn(*scope, name);
        if (found.size() == 1) return found.front();
        if (found.size() > 1) {
            Problem(where, "{0} objects are named \"{1}\"", found.size(), name);
            return nullptr;
        }
    }
    Problem(where, "no object is named \"{0}\"", name);
    return nullptr;
}

}  // namespace Engine
