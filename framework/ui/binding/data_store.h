#pragma once

#include "engine/core.h"

using BoundValue = Engine::Value;
using ViewModelProperty = Engine::Property;
using ViewModelType = Engine::Type;

/// In the public part of a view model: a protected member, `Name()`, and a `SetName(value)` that stores and notifies,
/// also when the value is the same. A last argument is the initial value. `PROPERTY(Name)` publishes it to bindings.
///
///     NOTIFYING(int, NumSails, m_numSails, 6);
///     NOTIFYING(std::shared_ptr<CurrenciesViewModel>, Price, m_price);
#define NOTIFYING(ValueType, Name, member, ...)             \
protected:                                                  \
    ValueType member{__VA_ARGS__};                          \
                                                            \
public:                                                     \
    const decltype(member)& Name() const { return member; } \
    void Set##Name(decltype(member) value) {                \
        member = std::move(value);                          \
        NotifyPropertyChanged(#Name);                       \
    }                                                       \
    static_assert(true)

namespace Kestrune {

class DataStoreProvider;

/// The role of a view model, which announces each change by the name of the property. Any `Object` can take it on by
/// deriving from it; there is nothing to implement.
class IDataStore {
public:
    virtual ~IDataStore() = default;

    Event<IDataStore&, std::string_view> PropertyChanged;
    Event<IDataStore&, std::string_view> PropertyChanging;

    void NotifyPropertyChanged(std::string_view propertyName) { PropertyChanged(*this, propertyName); }
    void NotifyPropertyChanging(std::string_view propertyName) { PropertyChanging(*this, propertyName); }
    bool IsObserved() const { return PropertyChanged.HasHandlers() || PropertyChanging.HasHandlers(); }

    /// Just before the provider subscribes.
    virtual void PrepareToBind(DataStoreProvider&) {}
    /// Just after it has unsubscribed.
    virtual void PrepareToUnBind(DataStoreProvider&) {}
};

/// The role of a view model that fills itself from a source of its own choosing.
class IDataCreator {
public:
    virtual ~IDataCreator() = default;
    virtual void UpdateData(const BoundValue& source) = 0;
    virtual void CreateTestData() = 0;
};

/// The role of a view model that is told when it becomes the entry that a row of a list shows.
class IListItem {
public:
    virtual ~IListItem() = default;
    virtual void UpdateListItem() = 0;
};

/// The base of the view models that are plain objects, held by `std::shared_ptr`.
class DataStore : public Object, public IDataStore {
    REFLECTED(DataStore);
};

/// The base of the view models that are assets, shared by every screen that names them.
class DataStoreObject : public Asset, public IDataStore {
    REFLECTED(DataStoreObject);
};

}  // namespace Kestrune

/// The role of a view model that fills its observable lists each time a provider is about to bind to it.
class IObservableListHolder {
public:
    virtual ~IObservableListHolder() = default;
    virtual void BindObservableLists() = 0;
};
