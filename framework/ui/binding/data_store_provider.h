#pragma once

#include "framework/ui/binding/data_store.h"

namespace Kestrune {

/// The role of whatever a provider tells of changes.
class IValueListener {
public:
    virtual ~IValueListener() = default;
    virtual void HandlePropertyChanged(std::string_view propertyName) = 0;
};

/// Decides which view model its object and all below it show, and passes that one's changes on by name.
///
///     - DataStoreProvider: {store: Data/Stores/Global}
///     - DataStoreProvider: {inherit: CurrencyData}
class DataStoreProvider final : public Component, public IValueListener {
public:
    enum class ProviderMode {
        Local,   ///< Shows its authored store.
        Inherit  ///< Shows a property, or an element, of what the provider above it shows.
    };

    /// The view model has been replaced, perhaps by none.
    Event<DataStoreProvider&> OnDataStoreChanged;

    ProviderMode Mode() const { return m_mode; }
    /// The one set by code, unless that is empty; else the authored one.
    const std::string& RelativePath() const;
    /// Changes are still heard only under the authored path.
    void SetRelativePath(std::string path);
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index);

    /// While none is bound, it looks for one and binds it.
    IDataStore* Data() { return DataValue().If<IDataStore>(); }
    /// The same with its ownership: `DataValue().To<std::shared_ptr<T>>()`.
    const BoundValue& DataValue();
    /// Takes any kind of pointer, and keeps the target of a `std::shared_ptr` alive while it is bound.
    void SetData(BoundValue data);

    /// The declared type in which properties are looked up, whatever is bound.
    const ViewModelType* DataType() const;
    /// Found once and kept. None in `Local` mode.
    DataStoreProvider* ParentProvider() const;
    bool isListItem() const;
    /// Stands in for `DataType` while no provider above gives one.
    const ViewModelType* MockType() const;
    void SetMockType(const ViewModelType* type);
    /// The way from the store to this view model, for diagnostics.
    std::string Path() const;

    using Component::GetType;
    const ViewModelType* GetType(std::string_view propertyPath) const;
    /// None when there is no view model or no such property.
    BoundValue GetValue(std::string_view propertyPath, std::optional<int> index = {});
    void SetValue(std::string_view propertyPath, const BoundValue& value, std::optional<int> index = {});

    /// A listener that is destroyed need not be removed.
    void AddListener(IValueListener& listener, std::string_view propertyName);
    void RemoveListener(IValueListener& listener, std::string_view propertyName);
    void RemoveListener(IValueListener& listener);

    void Initialise();
    BoundValue FindData();
    /// Has every binding of this provider find its widgets and read its values again.
    void UpdateBoundValues();
    void HandlePropertyChanged(std::string_view propertyName) override;

private:
    REFLECTED(DataStoreProvider);

    struct Audience {
        std::string propertyName;
        std::vector<Ref<IValueListener>> listeners;
    };

    void Read(Reader& reader, const Node& node);
    void Check(ContentCheck& check) const override;
    void Awake() override;
    void OnEnable() override { Initialise(); }
    void OnDestroy() override;

    void HandleParentProviderUpdated(DataStoreProvider& parent);
    void HandleDataChanged(IDataStore&, std::string_view propertyName) { FanOut(propertyName); }
    void FanOut(std::string_view propertyName);
    Audience* FindAudience(std::string_view propertyName);
    std::vector<std::string> ListenedNames() const;
    const ViewModelProperty* FindBoundProperty(std::string_view name, bool indexed);

    ProviderMode m_mode = ProviderMode::Local;
    Ref<Object> m_dataStore;
    std::string m_mockDataType;
    std::string m_relativePath;
    int m_itemIndex = 0;

    std::string m_runtimeRelativePath;
    BoundValue m_activeDataStore;
    std::vector<Audience> m_listeners;  ///< In the order in which the names were registered.
    bool m_initialised = false;
    mutable Ref<DataStoreProvider> m_parentProvider;
};
REFLECT_ENUM(DataStoreProvider::ProviderMode, Local, Inherit);

}  // namespace Kestrune

namespace ExtensionMethods {

/// What the provider on that very object shows, if it is a `T`.
template <class T>
T* GetViewModel(const SceneElement* element) {
    auto* provider = element ? element->GetComponent<Kestrune::DataStoreProvider>() : nullptr;
    return provider ? Cast<T>(provider->Data()) : nullptr;
}

/// The same for a plain view model that the caller wants to keep.
template <class T>
std::shared_ptr<T> GetSharedViewModel(const SceneElement* element) {
    auto* provider = element ? element->GetComponent<Kestrune::DataStoreProvider>() : nullptr;
    return provider ? provider->DataValue().To<std::shared_ptr<T>>().value_or(nullptr) : nullptr;
}

}  // namespace ExtensionMethods
