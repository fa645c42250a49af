/*
 * Builds the asset, template or scene that a document describes, laying down its templates first
 * and then its own changes. The work goes in three steps, in this order: the Make methods create
 * objects and queue their fields in `m_unread`, `ReadAllFields` reads them, and `AnnounceLoaded`
 * tells the objects. Since everything exists before fields are read, a reference may name an
 * object that comes later in the file. The queue points into `m_madeNodes` and `m_scopes`, which
 * therefore must not move their elements as they grow.
 */
#include "engine/assets/private/file_load.h"

#include "engine/assets/layers.h"
#include "engine/assets/private/parameters.h"
#include "engine/assets/private/resource_store.h"
#include "engine/base/containers.h"
#include "engine/base/text.h"
#include "engine/reflection/codecs.h"
#include "engine/scene/private/lifecycle.h"

namespace Engine {
namespace {

// Bounds both the chain of open files and the nesting of objects in `Apply`.
constexpr int MaxDepth = 100;
constexpr std::string_view Runaway = "templates make this file too deep or too large";

/// Runs a class's own code on behalf of a file, so that its failure is that file's problem.
template <class Work>
void Attempt(const Object& object, Problems& problems, Work work) {
    // One failing object does not stop the others from loading. What is not a std::exception
    // passes through.
    try {
        work();
    } catch (const std::exception& failure) {
        problems.Add(object.Source(), "{0}: {1}", object.GetType().Name(), failure.what());
    }
}

}  // namespace

Object* FileLoad::MakeResource(const std::string& path, const Node& original) {
    // The file itself opens the chain, so a template that leads back to it is recognised.
    m_openFiles.push_back(path);
    const Node* document = Prepare(original, nullptr);
    if (!document) return nullptr;
    if (IsAsset(*document)) return MakeAsset(*document);

    GameObject& root = Scenes::Templates().CreateRoot(std::string(BaseName(path)));
    ApplyFile(root, *document, nullptr);
    // `Spell` names an object after its component when the file is in the short form. A file
    // Props/Lamp that begins with `Light:` would be called "Light"; this makes it "Lamp".
    if (!document->Find("name")) root.SetName(std::string(BaseName(path)));
    // This waits until all templates and edits are in, because they can still set layers and add
    // children.
    InheritLayers(root);
    return &root;
}

void FileLoad::MakeScene(Scene& scene, const std::string& path, const Node& original) {
    m_openFiles.push_back(path);
    if (const Node* document = Prepare(original, nullptr)) ApplyScene(scene, *document, nullptr);
    for (const GameObject* root : scene.Roots()) InheritLayers(*root);
}

void FileLoad::ReadAllFields() {
    // In queue order, a template's fields come before those of the file built on it, so the latter
    // win.
    for (const UnreadFields& unread : m_unread) {
        // A `remove` may have destroyed the object since its fields were queued.
        if (Object* object = unread.object) {
            Attempt(*object, m_store.GetProblems(),
                    [&] { m_reader.ReadObject(*object, *unread.fields, unread.scope); });
        }
    }
}

void FileLoad::AnnounceLoaded() {
    // What the reader made goes first, so that owned objects and embedded assets are ready when
    // their holder hears of it. `as_const` gives both pointers the single type that a braced list
    // needs.
    for (const auto* objects : {&m_reader.Made(), &std::as_const(m_objects)}) {
        for (Object* object : *objects) {
            if (object) Attempt(*object, m_store.GetProblems(), [&] { object->OnLoaded(); });
        }
    }
}

// Templates and parameters

const Node* FileLoad::Prepare(const Node& document, const Node* arguments) {
    // Arguments go to `FillParameters` even if the document declares no parameters.
    if (!arguments && !document.Find("parameters")) return &document;
    std::optional<Node> filled = FillParameters(document, arguments, m_budget, m_store.GetProblems());
    // The filled copy is kept, since queued fields will point into it.
    if (filled) return &m_madeNodes.emplace_back(std::move(*filled));
    m_reader.Problem(document, Runaway);
    return nullptr;
}

const Node* FileLoad::FindTemplate(const Node& name) {
    if (!name.IsScalar()) {
        m_reader.Expected(name, "a resource path");
    } else if (Contains(m_openFiles, name.text)) {
        // If A builds on B and B on A, the message reads "A -> B -> A".
        m_reader.Problem(name, "a template includes itself: {0} -> {1}", Join(m_openFiles, " -> "), name.text);
    } else if (CountOf(m_openFiles) > MaxDepth) {
        // The first file counts too, so with 101 files open the next template is refused.
        m_reader.Problem(name, Runaway);
    } else if (const Documents::Entry* entry = m_store.GetDocuments().Find(name.text); !entry) {
        m_reader.Problem(name, "{0}", ExplainMissing(name.text));
    } else if (!entry->import) {
        // A document that could not be parsed has been reported by `Documents`, so nothing is
        // added here.
        return entry->document ? &*entry->document : nullptr;
    } else if (const auto* asset = Cast<Asset>(m_store.Load(name.text))) {
        // An imported file has no YAML of its own; the asset made from it may offer a document to
        // build on.
        if (!asset->AsTemplate()) m_reader.Problem(name, "\"{0}\" is not a template", name.text);
        return asset->AsTemplate();
    }
    return nullptr;
}

void FileLoad::WithTemplateOf(const Node& node, const std::function<void(const std::string&, const Node&)>& use) {
    const Node* name = node.Find("template");
    const Node* arguments = node.Find("with");
    if (!name && arguments) m_reader.Problem(*arguments, "\"with\" needs a \"template\"");

    // `template:` with nothing after it counts as no template.
    const Node* original = name && !name->IsNull() ? FindTemplate(*name) : nullptr;
    if (const Node* document = original ? Prepare(*original, arguments) : nullptr) {
        // The path stays on the chain while `use` runs, so templates inside this one are checked
        // against all that led here.
        m_openFiles.push_back(name->text);
        use(name->text, *document);
        m_openFiles.pop_back();
    }
}

std::span<const Node> FileLoad::ItemsOf(const Node& node, std::string_view key, Node::Kind kind) {
    const Node* holder = node.Find(key);
    // Missing, null and wrongly typed lists all come out empty, so callers can loop without
    // checks; a wrong type is reported as well.
    if (!holder || holder->IsNull()) return {};
    if (holder->kind == kind) return holder->items;
    m_reader.Expected(*holder, kind == Node::Kind::List ? "a list" : "a map");
    return {};
}

// Assets

bool FileLoad::IsAsset(const Node& document) {
    bool isAsset = document.Find("asset");
    // The class may be named further down, by a template or by a template's template.
    if (!isAsset) WithTemplateOf(document, [&](const std::string&, const Node& base) { isAsset = IsAsset(base); });
    return isAsset;
}

void FileLoad::CollectAssetLayers(const Node& document, std::vector<const Node*>& layers) {
    // Bases go in first: for C built on B built on A, the layers are A, B, C.
    WithTemplateOf(document, [&](const std::string&, const Node& base) { CollectAssetLayers(base, layers); });
    layers.push_back(&document);
}

Object* FileLoad::MakeAsset(const Node& document) {
    std::vector<const Node*> layers;
    CollectAssetLayers(document, layers);

    const Type* type = nullptr;
    for (const Node* layer : layers) {
        const Node* name = layer->Find("asset");
        if (name && !name->IsScalar()) {
            m_reader.Expected(*name, "the name of a class");
            return nullptr;
        }
        // The last layer to name a class decides, so a file can replace its template's class. If
        // that last name is unknown, no asset is made.
        if (name) type = m_reader.FindClass(name->text, TypeOf<Asset>(), *name);
    }
    if (!type) return nullptr;

    Asset& asset = m_store.Adopt(OwnedAs<Asset>(type->Create()));
    asset.SetSource(document.where);
    m_objects.push_back(&asset);
    for (const Node* layer : layers) {
        // A copy, because the keys that steer the loading are not fields of the asset and must not
        // reach the reader.
        Node& fields = m_madeNodes.emplace_back(*layer);
        std::erase_if(fields.items, [](const Node& item) {
            return item.key == "asset" || item.key == "template" || item.key == "with";
        });
        // Every layer is queued for the same asset, base first. There is no scope, as an asset has
        // no scene objects around it to name.
        m_unread.push_back({&asset, &fields, nullptr});
    }
    return &asset;
}

// Scene objects

void FileLoad::ApplyScene(Scene& scene, const Node& node, const NameScope* outer) {
    NameScope& scope = m_scopes.emplace_back(NameScope{.outer = outer, .scene = &scene});
    m_reader.AllowOnly(node, {"template", "with", "remove", "change", "objects"});
    // The template comes first and this file's own objects last, so `remove` and `change` work on
    // what the template brought.
    WithTemplateOf(node, [&](const std::string&, const Node& base) { ApplyScene(scene, base, &scope); });
    ApplyEdits(node, scope, [&](std::string_view path) { return scene.Find(path); });
    for (const Node& item : ItemsOf(node, "objects", Node::Kind::List)) Declare(scene.CreateRoot({}), item, scope);
}

void FileLoad::ApplyFile(GameObject& object, const Node& document, const NameScope* outer) {
    // Each use of a file gets its own scope, so two uses of one template keep their names apart.
    // The outer scope lets names reach the file that uses it.
    Declare(object, document, m_scopes.emplace_back(NameScope{.outer = outer, .root = &object}));
}

void FileLoad::Declare(GameObject& object, const Node& node, NameScope& scope) {
    Apply(object, Spell(node), scope);
    // Entered after `Apply`, because until then the object may have no name or a different one.
    scope.declared.emplace(object.Name(), &object);
}

// Expands the short form of an object, which begins with a component's class, into the full one.
// `Light: {range: 5}` with `tag: Lamp` beside it becomes name "Light", tag "Lamp" and one
// component. A leading capital tells the two forms apart, as the keys of the full form are in
// lower case.
const Node& FileLoad::Spell(const Node& node) {
    const std::string& className = node.IsMap() && !node.items.empty() ? node.items.front().key : node.text;
    if (className.empty() || !std::isupper(static_cast<unsigned char>(className.front()))) return node;

    Node& full = m_madeNodes.emplace_back(Node{.kind = Node::Kind::Map, .where = node.where});
    // The last part of a qualified name is used: "Game.Light" gives "Light".
    full.Set("name", Node::Text(className.substr(className.find_last_of(":.+") + 1)));
    Node& components = full.Set("components", Node::List({node}));
    if (node.IsScalar()) return full;

    // The component was copied with all the keys of the object; cut to the first, it is the
    // one-key map that `ApplyComponents` expects.
    components.items.front().items.resize(1);
    std::ranges::copy(ItemsOf(node, "components", Node::Kind::List), std::back_inserter(components.items));
    for (const Node& item : std::span(node.items).subspan(1)) {
        // Set after the name taken from the class, so a `name` in the file comes through.
        if (item.key != "components") full.Set(item.key, item);
    }
    return full;
}

void FileLoad::Apply(GameObject& object, const Node& node, NameScope& scope) {
    // Charged for every object and every `change`. It bounds templates that stay shallow but
    // multiply, which the depth alone would not catch.
    m_budget -= sizeof object;
    if (m_budget < 0 || m_depth > MaxDepth) {
        // Too much depth also spends the budget, so that the loops over children stop all the way
        // up.
        m_budget = -1;
        return m_reader.Problem(node, Runaway);
    }
    m_reader.AllowOnly(node, {"name", "template", "with", "tag", "layer", "active", "position", "rotation", "scale",
                              "components", "remove", "change", "children"});
    ++m_depth;
    WithTemplateOf(node, [&](const std::string& path, const Node& base) {
        // Applying the template overwrites the name, so one given beforehand is put back. An
        // object without a name takes the template's file name unless the template sets another.
        const std::string name = object.Name();
        if (name.empty()) object.SetName(std::string(BaseName(path)));
        ApplyFile(object, base, &scope);
        if (!name.empty()) object.SetName(name);
    });
    ApplyOwnValues(object, node);
    ApplyComponents(object, node, scope);
    // Edits come before this node's own children are made, so their paths lead to what the
    // template brought.
    ApplyEdits(node, scope, [&](std::string_view path) {
        const Transform* found = object.GetTransform().Find(path);
        // Paths can climb with "..", so the target must lie below this object. Testing the parent
        // also rules out the object itself.
        const bool isBelow = found && found->Parent() && found->Parent()->IsChildOf(object.GetTransform());
        return isBelow ? &found->GetGameObject() : nullptr;
    });
    for (const Node& child : ItemsOf(node, "children", Node::Kind::List)) {
        if (m_budget >= 0) Declare(GameObject::Create({}, &object.GetTransform()), child, scope);
    }
    --m_depth;
}

void FileLoad::ApplyOwnValues(GameObject& object, const Node& node) {
    if (node.where.IsKnown()) object.SetSource(node.where);
    const auto read = [&](std::string_view key, auto value) {
        // The present value goes in as the default, so a key that is left out keeps what the
        // template set.
        m_reader.Read(node, key, value);
        return value;
    };
    object.SetName(read("name", object.Name()));
    object.SetTag(read("tag", object.Tag()));
    object.SetActive(read("active", object.ActiveSelf()));
    if (const Node* layer = node.Find("layer")) {
        object.SetLayer(ReadLayer(m_reader, *layer));
        // Remembered for `InheritLayers`, and it counts for a layer set in a template too.
        m_withOwnLayer.insert(object.InstanceId());
    }

    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(read("position", transform.LocalPosition()));
    transform.SetLocalRotation(read("rotation", transform.LocalRotation()));
    transform.SetLocalScale(read("scale", transform.LocalScale()));
}

void FileLoad::ApplyComponents(GameObject& object, const Node& node, const NameScope& scope) {
    // Each item refines the first component of exactly its class that this list has not used yet,
    // or else adds one. If the template has two of a class and the list names three, the first two
    // are refined and the third is new.
    std::vector<const Component*> mentioned;
    for (const Node& item : ItemsOf(node, "components", Node::Kind::List)) {
        const Node* fields = item.IsMap() && item.items.size() == 1 ? &item.items.front() : nullptr;
        if (!fields && !item.IsScalar()) {
            m_reader.Expected(item, "a component, as Class or Class: {fields}");
            continue;
        }
        const Type* type = m_reader.FindClass(fields ? fields->key : item.text, TypeOf<Component>(), item);
        if (!type) continue;

        Component* component = nullptr;
        for (int i = 0; !component && i < object.ComponentCount(); ++i) {
            Component& present = object.ComponentAt(i);
            if (&present.GetType() == type && !Contains(mentioned, &present)) component = &present;
        }
        // New components alone are recorded, so a refined one is not announced twice.
        if (!component) m_objects.push_back(component = &object.AddComponent(*type));
        mentioned.push_back(component);
        component->SetSource(item.where.IsKnown() ? item.where : object.Source());
        if (fields) m_unread.push_back({component, fields, &scope});
    }
}

void FileLoad::ApplyEdits(const Node& node, NameScope& scope, const Finder& find) {
    const auto require = [&](const Node& where, const std::string& path) {
        GameObject* found = find(path);
        if (!found) m_reader.Problem(where, "the template has no object \"{0}\"", path);
        return found;
    };
    for (const Node& path : ItemsOf(node, "remove", Node::Kind::List)) {
        // Destroyed at once, so that a `change` further down no longer finds it and is reported.
        Lifecycle::DestroyNow(std::array{Ref<SceneElement>(require(path, path.text))});
    }
    for (const Node& change : ItemsOf(node, "change", Node::Kind::Map)) {
        // Names inside the change are looked up in the scope of the file that makes it, not in the
        // template's.
        if (GameObject* object = require(change, change.key)) Apply(*object, change, scope);
    }
}

void FileLoad::InheritLayers(const GameObject& object) {
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.Child(i).GetGameObject();
        // Parents are settled before children. Under a root on layer 3, a child without a layer
        // gets 3; a child that chose 5 keeps it, and passes 5 on to its own children.
        if (!m_withOwnLayer.contains(child.InstanceId())) child.SetLayer(object.Layer());
        InheritLayers(child);
    }
}

}  // namespace Engine
