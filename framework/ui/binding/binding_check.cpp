// Checks every binding path against the type that will be declared for it, wherever content alone tells that type.

#include "engine/assets/content_check.h"
#include "framework/ui/binding/data_extensions.h"
#include "framework/ui/binding/ui_bind_list.h"

namespace Kestrune {
namespace {

/// Walks down hierarchies, and from each list into its row template, carrying the type of the view model.
class BindingWalk {
public:
    explicit BindingWalk(ContentCheck& check) : m_check(check) {}

    /// `type` is none while it is unknown.
    void Visit(const GameObject& object, const ViewModelType* type) {
        // A provider on this object sets the type for the object's own bindings and for everything
        // below; the parameter is a copy, so siblings keep the type from above.
        if (const auto* provider = object.GetComponent<DataStoreProvider>()) type = TypeBelow(*provider, type);
        for (const BindingBase* binding : object.GetComponents<BindingBase>()) {
            for (const std::string& path : binding->BoundPaths()) Follow(*binding, type, path);
        }
        if (const auto* list = object.GetComponent<UIBindList>()) VisitRows(*list, type);
        for (const Transform* child : object.GetTransform().Children()) Visit(child->GetGameObject(), type);
    }

private:
    const ViewModelType* TypeBelow(const DataStoreProvider& provider, const ViewModelType* above) {
        if (provider.Mode() == DataStoreProvider::ProviderMode::Local) return provider.DataType();
        // With nothing known above, the mock type serves. It may be none as well, and then
        // `Follow` raises no problem for the paths below.
        if (!above || provider.RelativePath().empty()) return provider.MockType();
        const ViewModelType* type = Follow(provider, above, provider.RelativePath());
        // None means that `Follow` has already reported the path, so no second problem is raised.
        if (!type || type->IsObject() || type->Is(TypeOf<IDataStore>())) return type;
        m_check.ProblemAt(provider.Source(), "{0}.{1} is not a view model", above->Name(), provider.RelativePath());
        return nullptr;
    }

    const ViewModelType* Follow(const Component& user, const ViewModelType* type, std::string_view path) {
        if (!type) return nullptr;
        if (const ViewModelProperty* property = type->FindProperty(path)) return &property->type();
        // For a type with Gold and Gems, the path "Gem" is reported as no property, followed by
        // "it has Gold, Gems".
        std::vector<std::string> names;
        for (const ViewModelProperty& property : type->Properties()) names.emplace_back(property.name);
        m_check.ProblemAt(user.Source(), "{0}: {1} has no property \"{2}\"; it has {3}", user.Path(), type->Name(),
                          path, names.empty() ? "none" : Join(names, ", "));
        return nullptr;
    }

    void VisitRows(const UIBindList& list, const ViewModelType* type) {
        const GameObject* row = list.ListItemPrefab();
        if (!DataExtensions::isList(type) || Contains(m_visitedRows, std::pair(row, type))) return;
        // Noted before the descent, so a template whose own list uses it again with the same type
        // does not recurse for ever. The same template with another type is walked again.
        m_visitedRows.emplace_back(row, type);
        const auto* provider = row ? row->GetComponent<DataStoreProvider>() : nullptr;
        // The type passed on is that of the list, not of its entries: the provider on the row's
        // root follows "Item" from it to the entry type.
        if (provider && provider->RelativePath() == "Item") return Visit(*row, type);
        m_check.ProblemAt(list.Source(), "{0}: the list needs a row template whose root inherits \"Item\"",
                          list.Path());
    }

    ContentCheck& m_check;
    std::vector<std::pair<const GameObject*, const ViewModelType*>> m_visitedRows;
};

void CheckBindingPaths(ContentCheck& check) {
    BindingWalk walk(check);
    for (const GameObject* object : check.All<GameObject>()) {
        // Walks start at roots only; starting at a child would lose the type from the providers
        // above and visit the child twice.
        if (!object->GetTransform().Parent()) walk.Visit(*object, nullptr);
    }
}

const ContentRule bindingPaths(&CheckBindingPaths);

}  // namespace
}  // namespace Kestrune
