/*
 * Gives a part of the scene its view model and spreads that model's changes. A local provider uses
 * its own store; an inheriting one reads a property, or a list entry, from the nearest provider
 * above. The active model is exchanged in `SetData`, which moves the subscription, refreshes
 * listeners by property name and raises `OnDataStoreChanged`, on which inheriting providers fetch
 * again. `FindData` gives none until `Initialise` has run.
 */
#include "framework/ui/binding/data_store_provider.h"

#include <utility>

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "framework/ui/binding/binding_base.h"
#include "framework/ui/binding/data_extensions.h"

namespace Kestrune {

REFLECT(DataStoreProvider, Component) {
    FIELD(m_mode);
    FIELD(m_dataStore);
    FIELD(m_mockDataType);
    FIELD(m_relativePath);
    FIELD(m_itemIndex);
    READER(Read);
}

void DataStoreProvider::Read(Reader& reader, const Node& node) {
    reader.ReadFields(node, *this, {"store", "inherit"});
    if (const Node* store = node.Find("store")) {
        Ref<IDataStore> viewModel;
        reader.Read(*store, viewModel);
        m_dataStore = Cast<Object>(viewModel);
        m_mode = ProviderMode::Local;
    }
    // Read last, so with both keys present `inherit` decides the mode.
    if (const Node* path = node.Find("inherit")) {
        reader.Read(*path, m_relativePath);
        m_mode = ProviderMode::Inherit;
    }
}

void DataStoreProvider::Check(ContentCheck& check) const {
    if (m_dataStore && !Cast<IDataStore>(m_dataStore)) {
        check.Problem("a {0} is not a view model", m_dataStore->GetType().Name());
    }
    if (!m_mockDataType.empty() && !MockType()) check.Problem("unknown class \"{0}\"", m_mockDataType);
    if (GetComponent<DataStoreProvider>() != this) check.Problem("an object can have only one DataStoreProvider");
}

// Lifecycle

void DataStoreProvider::Awake() {
    if (GetComponent<DataStoreProvider>() != this) return;
    // Providers come before bindings, so that hidden bindings find their values ready. Active
    // bindings initialise in their own `Start`.
    for (auto* provider : GetComponentsInChildren<DataStoreProvider>(Inactive::Include)) provider->Initialise();
    for (auto* binding : GetComponentsInChildren<BindingBase>(Inactive::Include)) {
        if (!binding->GetGameObject().ActiveInHierarchy()) binding->Initialise();
    }
}

void DataStoreProvider::Initialise() {
    if (m_initialised) return;
    if (DataStoreProvider* parent = ParentProvider()) {
        // Two links are needed: the event tells that the parent has another view model, the
        // listener that the inherited property has changed.
        parent->OnDataStoreChanged.Add(this, &DataStoreProvider::HandleParentProviderUpdated);
        parent->AddListener(*this, m_relativePath);
    }
    // Must precede `SetData`, as `FindData` gives none until it is set. A parent that is not
    // initialised yet does no harm: it refreshes this provider once it binds.
    m_initialised = true;
    SetData(FindData());
}

void DataStoreProvider::OnDestroy() {
    if (DataStoreProvider* parent = m_initialised ? ParentProvider() : nullptr) {
        parent->OnDataStoreChanged.Remove(this, &DataStoreProvider::HandleParentProviderUpdated);
        parent->RemoveListener(*this);
    }
    // Cleared first, so that handlers of the coming change that ask for `DataValue` get none
    // instead of binding the store again.
    m_initialised = false;
    SetData(nullptr);
}

// Which view model

const std::string& DataStoreProvider::RelativePath() const {
    // A path set at run time hides the authored one; setting an empty path brings that back.
    return m_runtimeRelativePath.empty() ? m_relativePath : m_runtimeRelativePath;
}

void DataStoreProvider::SetRelativePath(std::string path) {
    m_runtimeRelativePath = std::move(path);
    SetData(FindData());
}

void DataStoreProvider::SetItemIndex(int index) {
    m_itemIndex = index;
    const BoundValue data = FindData();
    SetData(data);
    // Told even when the entry is the same object and `SetData` did nothing.
    if (auto* item = data.If<IListItem>()) item->UpdateListItem();
}

DataStoreProvider* DataStoreProvider::ParentProvider() const {
    if (m_mode == ProviderMode::Local) return nullptr;
    // Starts one transform up, since a search from this object could find this provider itself. A
    // parent once found is kept, so a later move in the hierarchy is not seen; a failed search is
    // repeated.
    if (const Transform* above = GetTransform().Parent(); above && !m_parentProvider) {
        m_parentProvider = above->GetComponentInParent<DataStoreProvider>(Inactive::Include);
    }
    return m_parentProvider;
}

bool DataStoreProvider::isListItem() const {
    const DataStoreProvider* parent = ParentProvider();
    // "Item" is special only under a list; elsewhere it is an ordinary property.
    return parent && RelativePath() == "Item" && DataExtensions::isList(parent->DataType());
}

BoundValue DataStoreProvider::FindData() {
    if (!m_initialised) return {};
    BoundValue found;
    if (m_mode == ProviderMode::Local) {
        found = m_dataStore;
    } else if (DataStoreProvider* parent = ParentProvider()) {
        found = isListItem() ? parent->GetValue(RelativePath(), m_itemIndex) : parent->GetValue(RelativePath());
    }
    // A value that is not a view model, such as a number, counts as none.
    return found.If<IDataStore>() ? found : BoundValue();
}

const BoundValue& DataStoreProvider::DataValue() {
    // While none is bound, each request tries again.
    if (m_activeDataStore.IsNone()) SetData(FindData());
    return m_activeDataStore;
}

void DataStoreProvider::SetData(BoundValue data) {
    IDataStore* store = data.If<IDataStore>();
    const BoundValue previous = m_activeDataStore;
    // Compares the view models themselves: the same one, or none after none, changes nothing and
    // raises no event.
    if (store == previous.If<IDataStore>()) return;

    if (auto* old = previous.If<IDataStore>()) {
        old->PropertyChanged.Remove(this, &DataStoreProvider::HandleDataChanged);
        old->PrepareToUnBind(*this);
    }
    m_activeDataStore = store ? std::move(data) : BoundValue();
    // Filling the lists and `PrepareToBind` come before the subscription, so changes announced
    // there do not reach this provider; the refresh below reads the finished state.
    if (auto* holder = Cast<IObservableListHolder>(store)) holder->BindObservableLists();
    if (store) {
        store->PrepareToBind(*this);
        store->PropertyChanged.Add(this, &DataStoreProvider::HandleDataChanged);
        // Goes through a copy of the names, because a listener may add or remove listeners
        // meanwhile. Without a view model no listener is called, and only the event below is
        // raised.
        for (const std::string& name : ListenedNames()) FanOut(name);
    }
    OnDataStoreChanged(*this);
}

void DataStoreProvider::HandlePropertyChanged(std::string_view propertyName) {
    if (propertyName == m_relativePath) SetData(FindData());
}

void DataStoreProvider::HandleParentProviderUpdated(DataStoreProvider& parent) {
    if (&parent == ParentProvider()) SetData(FindData());
}

// Types and values

const ViewModelType* DataStoreProvider::DataType() const {
    if (m_mode == ProviderMode::Local) return m_dataStore ? &m_dataStore->GetType() : nullptr;
    const DataStoreProvider* parent = ParentProvider();
    const ViewModelType* above = parent ? parent->DataType() : nullptr;
    // The mock type serves only when nothing is known above; a known type without the property
    // gives none.
    if (!above) return MockType();
    const ViewModelProperty* property = above->FindProperty(RelativePath());
    return property ? &property->type() : nullptr;
}

const ViewModelType* DataStoreProvider::MockType() const { return DataExtensions::FindType(m_mockDataType); }

void DataStoreProvider::SetMockType(const ViewModelType* type) { m_mockDataType = type ? type->FullName() : ""; }

std::string DataStoreProvider::Path() const {
    if (m_mode == ProviderMode::Local) return std::string(DataType() ? DataType()->Name() : "");
    const DataStoreProvider* parent = ParentProvider();
    if (!parent) return RelativePath();
    // A list's third row may read "ShopViewModel/Items/Item[2]": one local provider and two
    // inheriting ones.
    return Format(isListItem() ? "{0}/{1}[{2}]" : "{0}/{1}", parent->Path(), RelativePath(), m_itemIndex);
}

const ViewModelType* DataStoreProvider::GetType(std::string_view propertyPath) const {
    const ViewModelType* type = DataType();
    const ViewModelProperty* property = type ? type->FindProperty(propertyPath) : nullptr;
    return property ? &property->type() : nullptr;
}

const ViewModelProperty* DataStoreProvider::FindBoundProperty(std::string_view name, bool indexed) {
    const ViewModelType* type = DataType();
    const ViewModelProperty* property = type ? type->FindProperty(name) : nullptr;
    // `DataValue` may bind the view model at this point; `GetValue` and `SetValue` rely on that
    // when they read `m_activeDataStore`.
    const Object* data = DataValue().If<Object>();
    if (!property || !data) return nullptr;
    // Code can bind a view model of another class, to which the declared accessors must not be applied: they would
    // read it as the declared class. Its own property of that name serves, and without one there is no value.
    if (!data->GetType().Is(*type)) property = data->GetType().FindProperty(name);
    // An indexed property needs an index and a plain one must have none; a mismatch gives no
    // property.
    return property && property->indexed == indexed ? property : nullptr;
}

BoundValue DataStoreProvider::GetValue(std::string_view propertyPath, std::optional<int> index) {
    const ViewModelProperty* property = FindBoundProperty(propertyPath, index.has_value());
    return property ? property->get(*m_activeDataStore.If<Object>(), index.value_or(0)) : BoundValue();
}

void DataStoreProvider::SetValue(std::string_view propertyPath, const BoundValue& value, std::optional<int> index) {
    const ViewModelProperty* property = FindBoundProperty(propertyPath, index.has_value());
    // Without a setter the write is ignored.
    if (property && property->set) property->set(*m_activeDataStore.If<Object>(), value, index.value_or(0));
}

// Listeners

DataStoreProvider::Audience* DataStoreProvider::FindAudience(std::string_view propertyName) {
    return FindIf(m_listeners, [&](const Audience& audience) { return audience.propertyName == propertyName; });
}

std::vector<std::string> DataStoreProvider::ListenedNames() const {
    std::vector<std::string> names;
    for (const Audience& audience : m_listeners) names.push_back(audience.propertyName);
    return names;
}

void DataStoreProvider::AddListener(IValueListener& listener, std::string_view propertyName) {
    Audience* audience = FindAudience(propertyName);
    if (!audience) audience = &m_listeners.emplace_back(Audience{std::string(propertyName)});
    // A listener is held once per name, however often it is added.
    if (!Contains(audience->listeners, &listener)) audience->listeners.push_back(&listener);
}

void DataStoreProvider::RemoveListener(IValueListener& listener, std::string_view propertyName) {
    Audience* audience = FindAudience(propertyName);
    if (!audience || !RemoveFirst(audience->listeners, &listener)) return;
    // Only this name goes: another whose listeners were all destroyed keeps its place in the order of refreshes.
    if (audience->listeners.empty()) std::erase_if(m_listeners, [&](const Audience& a) { return &a == audience; });
}

void DataStoreProvider::RemoveListener(IValueListener& listener) {
    // Removing can drop an entry from `m_listeners`, hence the loop over copied names.
    for (const std::string& name : ListenedNames()) RemoveListener(listener, name);
}

void DataStoreProvider::FanOut(std::string_view propertyName) {
    Audience* audience = FindAudience(propertyName);
    if (!audience) return;
    // Drops listeners that have been destroyed. The loop then runs over a copy, as handlers may
    // add or remove listeners, and tests each one because an earlier handler may have destroyed
    // it.
    std::erase(audience->listeners, nullptr);
    for (IValueListener* listener : std::vector(audience->listeners)) {
        if (listener) listener->HandlePropertyChanged(propertyName);
    }
}

void DataStoreProvider::UpdateBoundValues() {
    if (auto* holder = m_activeDataStore.If<IObservableListHolder>()) holder->BindObservableLists();
    std::vector<BindingBase*> bindings = GetComponentsInChildren<BindingBase>(Inactive::Include);
    // Bindings outside this hierarchy can listen too, so they join those found below, each once.
    // All are gathered before the first update, which may change `m_listeners`.
    for (const Audience& audience : m_listeners) {
        for (const Ref<IValueListener>& listener : audience.listeners) {
            auto* binding = Cast<BindingBase>(listener);
            if (binding && !Contains(bindings, binding)) bindings.push_back(binding);
        }
    }
    for (BindingBase* binding : bindings) {
        // A binding below may belong to a nearer provider.
        if (binding->DataProvider() != this) continue;
        binding->BindUI();
        binding->UpdateValues();
    }
}

}  // namespace Kestrune
