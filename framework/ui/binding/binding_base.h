#pragma once

#include "framework/ui/binding/data_store_provider.h"

namespace Kestrune {

/// The base of the components that show properties of the view model of the nearest provider. Content gives the path,
/// or a list of paths, alone or under `path` beside the other fields.
///
///     - UIBindValue: Title
///     - UIBindValue: {path: Gold, m_formatter: CommaValue}
class BindingBase : public Component, public IValueListener {
public:
    bool DebugMode = false;

    /// The first time, it finds the provider, reads the values and begins to listen.
    DataStoreProvider* DataProvider();
    void SetDataProvider(DataStoreProvider* provider);

    const std::string& PropertyPath() const { return m_propertyPath; }
    void SetPropertyPath(std::string path) { m_propertyPath = std::move(path); }
    const std::vector<std::string>& PropertyPaths() const { return m_propertyPaths; }
    void SetPropertyPaths(std::vector<std::string> paths) { m_propertyPaths = std::move(paths); }
    bool IsMultiBind() const { return m_multiBind && !m_propertyPaths.empty(); }
    /// The list or the single path, whichever is in use.
    std::span<const std::string> BoundPaths() const;
    const ViewModelType* MockType() const;
    void SetMockType(const ViewModelType* type);

    void Initialise();
    void ListenTo(DataStoreProvider* provider);
    void RemoveFrom(DataStoreProvider* provider);
    void UpdateValues() { HandlePropertyChanged({}); }
    /// An empty name stands for every path.
    void HandlePropertyChanged(std::string_view propertyName) override;

    /// Finds the widgets. On a hidden object this and the values come before `Awake`.
    virtual void BindUI() {}
    /// For a single path.
    virtual void UpdateValue(const BoundValue&) {}
    /// For a list of paths.
    virtual void UpdateValue(std::string_view /*path*/, int /*index*/, const BoundValue&) {}

protected:
    BindingBase() = default;
    explicit BindingBase(std::vector<std::string> paths) : m_multiBind(true), m_propertyPaths(std::move(paths)) {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override { m_beenDisabled = true; }

private:
    REFLECTED(BindingBase);
    void Read(Reader& reader, const Node& node);

    std::string m_mockDataType;
    bool m_multiBind = false;
    std::string m_propertyPath;
    std::vector<std::string> m_propertyPaths;

    Ref<DataStoreProvider> m_provider;
    bool m_initialised = false;
    bool m_beenDisabled = false;
};

}  // namespace Kestrune
