#include "framework/ui/binding/data_store_provider.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/localisation/localization.h"
#include "game/campaign/journey_manager.h"
#include "game/harbour/harbor_button.h"
#include "game/harbour/harbor_ui.h"
#include "game/harbour/ship_view_models.h"
#include "game/progress/ui_harbor_data_store.h"
#include "tests/game/harbour/harbour_fixture.h"

namespace {

/// The harbour screen with its main menu and stat panels, and a graph that enters the main menu and follows its
/// "upgrade" and "back" exits into the customise menu.
class HarbourMenus : public HarbourTest {
protected:
    void Open() {
        JourneyManager::Instance();
        Load<UIHarborDataStore>("Data/harbour", "{asset: UIHarborDataStore}");
        ui = &Spawn<HarborUI>(R"({components: [HarborUI: {m_harborData: Data/harbour, m_menu: ./menu,
            m_customizeMenu: ./customize, m_ownedStages: ./stages, m_shipPropertiesPanel: ./stats}],
            children: [{name: menu, components: [CanvasGroup: {}, FadeController: {}]},
                       {name: customize, components: [CanvasGroup: {}, FadeController: {}]},
                       {name: stages, components: [CanvasGroup: {}, FadeController: {}]},
                       {name: stats, components: [CanvasGroup: {}, FadeController: {}]}]})");
        AddContent("Graphs/Harbour", R"(
            asset: StateDef
            m_disableGameObject: false
            states: {menu: HarborUI+state_MenuListener, customise: HarborUI+state_customizeMenu}
            links: [in -> menu, menu.upgrade -> customise, menu.back -> customise])");
        Spawn("components: [StateMachine: {m_rootState: Graphs/Harbour}]");
        Step(2);
    }
    HarborButton& Button(std::string name, std::vector<std::string> data) {
        auto& button = Spawn<HarborButton>("components: [DataStoreProvider: {}, ButtonHandler: {}, HarborButton: {}]");
        auto model = std::make_shared<HarborButtonViewModel>(
            std::move(name), HarborButtonViewModel::MenuGroupDefinition::MainMenu, nullptr, std::move(data));
        model->SetDescription("id_upgrade_desc");
        Require(button.GetComponent<Kestrune::DataStoreProvider>()).SetData(BoundValue(model));
        return button;
    }
    bool Shown(std::string_view name) const {
        return Require(Require(ui->GetTransform().Find(name)).GetComponent<FadeController>()).Mode() ==
               Kestrune::ItemController::ItemMode::Show;
    }
    JourneyMenuLocation Location() { return JourneyManager::Instance().MenuLocation(); }

    Ref<HarborUI> ui;
};

TEST_F(HarbourMenus, TheMainMenuLeavesByThePressedButtonsFirstDataEntryWithItsTitlesShown) {
    Open();
    EXPECT_EQ(Location(), JourneyMenuLocation::Harbour_MainMenu);
    EXPECT_TRUE(Shown("menu"));
    EXPECT_TRUE(Shown("stats"));
    EXPECT_EQ(store->NavBarTitleA(), Kestrune::Localization::Get("id_theharbour_title1;frontend"));

    HarborButton& empty = Button("id_nothing", {});
    ui->OnHarborButtonPressed(empty);
    EXPECT_EQ(Location(), JourneyMenuLocation::Harbour_MainMenu) << "a button without data leads nowhere";

    HarborButton& upgrade = Button("id_upgrade", {"upgrade", "ignored"});
    ui->OnHarborButtonPressed(upgrade);
    EXPECT_EQ(ui->SelectedHarborButton(), &upgrade);
    EXPECT_EQ(ui->SelectedMenuOption()->Name(), "id_upgrade");
    EXPECT_EQ(Location(), JourneyMenuLocation::Harbour_Customization);
    EXPECT_FALSE(Shown("menu"));
    EXPECT_TRUE(Shown("customize"));
}

TEST_F(HarbourMenus, TheMainMenuWithoutAShipShowsNeitherStagesNorStats) {
    Fleet().SetCurrentLoadout(nullptr);
    Open();
    EXPECT_TRUE(Shown("menu"));
    EXPECT_FALSE(Shown("stages"));
    EXPECT_FALSE(Shown("stats"));
}

TEST_F(HarbourMenus, BackMustBeNamedExactly) {
    Open();
    auto& click = Spawn<ButtonHandler>("components: [ButtonHandler: {}]");
    click.StateBehaviourButton("button_back");
    EXPECT_EQ(Location(), JourneyMenuLocation::Harbour_MainMenu);
    click.StateBehaviourButton("back");
    EXPECT_EQ(Location(), JourneyMenuLocation::Harbour_Customization);
}

}  // namespace
