#include "game/harbour/harbor_button.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "framework/ui/binding/data_store_provider.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/buttons/journey_element.h"
#include "framework/ui/localisation/localization.h"
#include "game/items/item.h"

REFLECT(HarborButtonViewModel, Kestrune::DataStore) {
    FIELD(m_disable);
    FIELD(m_name).Is(Kestrune::TextId());
    FIELD(m_description).Is(Kestrune::TextId());
    FIELD(m_menuGroup);
    FIELD(m_defaultImage);
    FIELD(m_group);
    FIELD(m_buttonIdentifier);
    FIELD(m_data);
    PROPERTY(Name);
    PROPERTY(Description);
    PROPERTY(MenuGroup);
    PROPERTY(ItemGroup);
    PROPERTY(ButtonImage);
    PROPERTY(Content);
    PROPERTY(Selected);
    PROPERTY(NewContent);
    PROPERTY(Disable);
}

REFLECT(HarborButton, Component) { METHOD(HandleDataChanged); }

HarborButtonViewModel::HarborButtonViewModel(std::string name, MenuGroupDefinition menuGroup,
                                             Kestrune::ItemGroup* itemGroup, std::vector<std::string> data) {
    SetName(std::move(name));
    SetMenuGroup(menuGroup);
    SetItemGroup(itemGroup);
    m_data = std::move(data);
}

void HarborButtonViewModel::Check(ContentCheck& check) const {
    // A main-menu card leads to the exit of the harbour that its first entry names; without one it does nothing.
    if (m_menuGroup == MenuGroupDefinition::MainMenu && !m_disable && (m_data.empty() || m_data.front().empty()))
        check.Problem("a main-menu button needs the exit it leads to as the first entry of m_data");
}

std::string HarborButtonViewModel::ToString() const { return Format("{0} {1}", m_name, m_menuGroup); }

void HarborButton::Awake() {
    if (auto* provider = GetComponent<Kestrune::DataStoreProvider>())
        provider->OnDataStoreChanged.Add(this, &HarborButton::HandleDataChanged);
}

void HarborButton::HandleDataChanged(Kestrune::DataStoreProvider& provider) {
    auto* model = Cast<HarborButtonViewModel>(provider.Data());
    auto* handler = GetComponent<ButtonHandler>();
    if (!model || !handler) return;
    handler->ButtonIdentifier = model->ButtonIdentifier();
    // The card's hint markers stand for whatever button it shows now.
    for (JourneyElement* marker : GetComponentsInChildren<JourneyElement>(Inactive::Include))
        marker->SetId(model->ButtonIdentifier());
    // The state was evaluated for the identifier the button had before; a filter must see the new one.
    handler->UpdateState(0);
}
