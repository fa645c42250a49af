/*
 * Sorts the properties of view-model types by what they hold, finds types by written name, and
 * rebinds providers on demand. The two sorted queries share one filter over `GetPublicProperties`,
 * which answers a missing type with an empty list.
 */
#include "framework/ui/binding/data_extensions.h"

#include "framework/core/assets/prefab_resource.h"
#include "framework/ui/binding/data_store_provider.h"
#include "framework/ui/binding/observable_list.h"

namespace Kestrune::DataExtensions {
namespace {

std::vector<const ViewModelProperty*> PropertiesWhere(const ViewModelType* type, bool (*wanted)(const Type&)) {
    std::vector<const ViewModelProperty*> properties = GetPublicProperties(type);
    std::erase_if(properties, [wanted](const ViewModelProperty* property) { return !wanted(property->type()); });
    return properties;
}

// Covers a property declared as the interface itself as well as a class that takes on the role.
bool IsViewModel(const Type& type) { return type.Is(TypeOf<IDataStore>()) || type.Fulfils<IDataStore>(); }

/// A plain value, a text, an engine object or an asset reference; no other class, and no list.
bool IsValue(const Type& type) {
    if (type.IsObject()) return type.Is(TypeOf<Asset>()) || type.Is(TypeOf<SceneElement>());
    // Accepted by identity, ahead of the test for records.
    if (&type == &TypeOf<PrefabResource>()) return true;
    // Only a described record has fields; numbers, texts, colours and vectors have none.
    const bool record = !type.Fields().empty() || !type.Properties().empty();
    return !record && !isList(&type);
}

}  // namespace

bool isList(const ViewModelType* type) {
    // The common base of the observable lists holds no element type, and so is not one of them.
    if (!type || type == &TypeOf<ObservableListBase>()) return false;
    // Plain lists are recognised only by the spelling of their full name.
    return type->Is(TypeOf<ObservableListBase>()) || type->FullName().starts_with("std::vector<");
}

const ViewModelType* FindType(std::string_view name) {
    // "Shop.View+Row, Game" is cut to "Shop.View+Row"; without a comma the whole name stays.
    name = name.substr(0, name.find(','));
    if (name.empty()) return nullptr;
    if (const Type* exact = Type::Find(name)) return exact;
    // Turns that name into "Shop::View::Row". It is compared with both the full and the short name
    // of each type, and the first match in the order of `Type::All` wins.
    const std::string full = ReplaceAll(ReplaceAll(name, ".", "::"), "+", "::");
    for (const Type* type : Type::All()) {
        if (EqualsIgnoreCase(type->FullName(), full) || EqualsIgnoreCase(type->Name(), full)) return type;
    }
    return nullptr;
}

std::vector<const ViewModelProperty*> GetPublicProperties(const ViewModelType* type) {
    std::vector<const ViewModelProperty*> properties;
    if (!type) return properties;
    for (const ViewModelProperty& property : type->Properties()) properties.push_back(&property);
    return properties;
}

std::vector<const ViewModelProperty*> GetDataStoreProperties(const ViewModelType* type) {
    return PropertiesWhere(type, &IsViewModel);
}

std::vector<const ViewModelProperty*> GetValueProperties(const ViewModelType* type) {
    return PropertiesWhere(type, &IsValue);
}

void UpdateBoundValues(IDataStore* context) {
    if (auto* holder = Cast<IObservableListHolder>(context)) holder->BindObservableLists();
    // Goes over all providers found, not only those bound to `context`.
    for (DataStoreProvider* provider : FindObjectsOfType<DataStoreProvider>()) {
        if (!provider->OnDataStoreChanged.HasHandlers()) continue;
        const BoundValue data = provider->DataValue();
        // `SetData` returns early for the view model it already holds, so it is cleared first;
        // `data` keeps the value meanwhile.
        provider->SetData(nullptr);
        provider->SetData(data);
    }
}

}  // namespace Kestrune::DataExtensions
