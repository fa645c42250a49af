/*
 * Connects a component to properties of a provider's view model and hands their values to the
 * overridable `UpdateValue`. `Start` runs `Initialise`, which has the derived class find its
 * widgets, then finds the provider and registers for each bound path. From then on the provider
 * calls `HandlePropertyChanged` by name.
 */
#include "framework/ui/binding/binding_base.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/binding/data_extensions.h"

namespace Kestrune {

REFLECT(BindingBase, Component) {
    FIELD(m_mockDataType);
    FIELD(DebugMode);
    FIELD(m_multiBind);
    FIELD(m_propertyPath);
    FIELD(m_propertyPaths);
    READER(Read);
}

void BindingBase::Read(Reader& reader, const Node& node) {
    if (node.IsMap()) reader.ReadFields(node, *this, {"path"});
    const Node* path = node.IsMap() ? node.Find("path") : &node;
    if (!path || path->IsNull()) return;
    // Set after the fields are read, so the shape of `path` overrides a written `m_multiBind`.
    m_multiBind = path->IsList();
    if (m_multiBind) return reader.Read(*path, m_propertyPaths);
    reader.Read(*path, m_propertyPath);
}

void BindingBase::Start() {
    Initialise();
    UpdateValues();
}

void BindingBase::OnEnable() {
    // The first values are left to `Initialise` and `Start`; only a return from being disabled
    // refreshes here.
    if (!m_beenDisabled || !m_initialised) return;
    m_beenDisabled = false;
    UpdateValues();
}

void BindingBase::Initialise() {
    if (m_initialised) return;
    // Must precede `DataProvider`, which delivers the first values at once and so needs the
    // widgets.
    BindUI();
    DataProvider();
    m_initialised = true;
}

DataStoreProvider* BindingBase::DataProvider() {
    if (!m_provider) SetDataProvider(GetComponentInParent<DataStoreProvider>(Inactive::Include));
    return m_provider;
}

void BindingBase::SetDataProvider(DataStoreProvider* provider) {
    if (provider == m_provider) return;
    RemoveFrom(m_provider);
    // Stored before `UpdateValues`, which asks `DataProvider` and would otherwise search again.
    m_provider = provider;
    if (!provider) return;
    UpdateValues();
    ListenTo(provider);
}

std::span<const std::string> BindingBase::BoundPaths() const {
    // An empty list falls back to the single path, so the span has at least one entry, though that
    // path may be empty.
    return IsMultiBind() ? std::span(m_propertyPaths) : std::span(&m_propertyPath, 1);
}

const ViewModelType* BindingBase::MockType() const { return DataExtensions::FindType(m_mockDataType); }

void BindingBase::SetMockType(const ViewModelType* type) { m_mockDataType = type ? type->FullName() : ""; }

void BindingBase::ListenTo(DataStoreProvider* provider) {
    if (!provider) return;
    for (const std::string& path : BoundPaths()) provider->AddListener(*this, path);
}

void BindingBase::RemoveFrom(DataStoreProvider* provider) {
    if (!provider) return;
    // Uses the current paths, so they must still be the ones that were registered.
    for (const std::string& path : BoundPaths()) provider->RemoveListener(*this, path);
}

void BindingBase::HandlePropertyChanged(std::string_view propertyName) {
    DataStoreProvider* provider = DataProvider();
    for (int i = 0; provider && i < CountOf(BoundPaths()); ++i) {
        const std::string& path = BoundPaths()[i];
        // With the paths Gold and Gems, the name "Gems" skips index 0 and updates "Gems" with
        // index 1.
        if (!propertyName.empty() && propertyName != path) continue;
        if (IsMultiBind()) {
            UpdateValue(path, i, provider->GetValue(path));
        } else {
            UpdateValue(provider->GetValue(path));
        }
    }
}

}  // namespace Kestrune
