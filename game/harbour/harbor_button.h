#pragma once

#include "engine/render/sprite.h"
#include "framework/ui/binding/data_store.h"
#include "framework/ui/identifier.h"

namespace Kestrune {
class DataStoreProvider;
class ItemGroup;
}  // namespace Kestrune

/// One button of a harbour menu list: its title, its menu, the item group it stands for and, in the main menu, the
/// exit of the harbour graph that it leads to.
class HarborButtonViewModel final : public Kestrune::DataStore {
public:
    enum class MenuGroupDefinition { MainMenu, Upgrade, Customize };

    HarborButtonViewModel() = default;
    /// Raises "Name", "MenuGroup" and "ItemGroup"; the data is stored silently.
    HarborButtonViewModel(std::string name, MenuGroupDefinition menuGroup, Kestrune::ItemGroup* itemGroup,
                          std::vector<std::string> data);

    NOTIFYING(std::string, Name, m_name);
    NOTIFYING(std::string, Description, m_description);
    NOTIFYING(MenuGroupDefinition, MenuGroup, m_menuGroup, MenuGroupDefinition::MainMenu);
    NOTIFYING(Ref<Kestrune::ItemGroup>, ItemGroup, m_group);
    NOTIFYING(Ref<Sprite>, ButtonImage, m_buttonimage);
    NOTIFYING(std::string, Content, m_buttonContent, "normal");
    NOTIFYING(bool, Selected, m_selected, false);
    NOTIFYING(bool, NewContent, m_newContent, false);

    const std::vector<std::string>& Data() const { return m_data; }
    void SetData(std::vector<std::string> data) { m_data = std::move(data); }
    Identifier* ButtonIdentifier() const { return m_buttonIdentifier; }
    void SetButtonIdentifier(Identifier* identifier) { m_buttonIdentifier = identifier; }
    bool Disable() const { return m_disable; }
    Sprite* DefaultImage() const { return m_defaultImage; }

    /// The name, a blank and the menu group.
    std::string ToString() const;

private:
    REFLECTED(HarborButtonViewModel);
    void Check(ContentCheck& check) const override;

    bool m_disable = false;
    Ref<Sprite> m_defaultImage;
    Ref<Identifier> m_buttonIdentifier;
    std::vector<std::string> m_data;
};
REFLECT_ENUM(HarborButtonViewModel::MenuGroupDefinition, MainMenu, Upgrade, Customize);

/// Gives a harbour menu button's click component the identifier of the view model it shows, so that locks, filters
/// and hints can name it.
class HarborButton final : public Component {
public:
    void HandleDataChanged(Kestrune::DataStoreProvider& provider);

private:
    REFLECTED(HarborButton);
    void Awake() override;
};
