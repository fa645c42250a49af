#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/reflection/reader.h"
#include "engine/scene/scene.h"

namespace Engine {

class ResourceStore;

/// The objects that a "$name" in one use of one file can mean.
struct NameScope {
    const NameScope* outer = nullptr;  ///< That of the file which builds on this one.
    Ref<GameObject> root;              ///< Of a template; a scene has `scene` instead.
    Scene* scene = nullptr;
    std::unordered_multimap<std::string, Ref<GameObject>> declared;
};

/// Reads the fields of content, resolving references to scene objects and to other files.
class ContentReader final : public Reader {
public:
    explicit ContentReader(ResourceStore& store);

    /// Reads an object's fields. Relative references start from the object, and names are looked up in `scope`.
    void ReadObject(Object& object, const Node& fields, const NameScope* scope);
    Object* ReadReference(const Node& node, const Wanted& wanted) override;

    /// The owned objects and embedded assets made so far, each before its holder.
    const std::vector<Ref<Object>>& Made() const { return m_made; }

private:
    void NoteText(const TextKind& kind, const Node& node) override;
    void ReadMade(Object& object, const Node& fields) override;
    void ReadWithName(Object& object, const Node& fields);

    Object* ReadEmbeddedAsset(const Node& node, const Wanted& wanted);
    Object* FindResource(std::string_view path, const Node& where);
    GameObject* FindSceneObject(std::string_view path, const Node& where);
    GameObject* FindNamed(std::string_view name, const Node& where);

    ResourceStore& m_store;
    GameObject* m_self = nullptr;
    const NameScope* m_scope = nullptr;
    std::vector<Ref<Object>> m_made;
};

/// Why there is nothing at a resource path.
std::string ExplainMissing(std::string_view path);

}  // namespace Engine
