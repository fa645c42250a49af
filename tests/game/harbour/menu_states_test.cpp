/*
 * Drives the states of HarborUI through small graphs and checks the panels shown, the menu
 * location recorded, the bar titles and the fading during a camera drag. Open in HarbourMenus
 * builds the screen and starts its graph, after which tests press buttons and read the result
 * through Shown and Location. Whatever a menu looks at on entry, such as the current ship or a
 * navigation bar, has to be in place before Open. HarbourFader runs the fading state from its
 * constructor and has tests write the drag fields of the elastic camera by hand. One test uses the
 * plain HarbourTest fixture to check the zoom range of the camera.
 */
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_pos.h"
#include "framework/motion/cameras/elastic_camera.h"
#include "framework/ui/binding/data_store_provider.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/localisation/localization.h"
#include "game/campaign/journey_manager.h"
#include "game/frontend/nav_bar_ui.h"
#include "game/harbour/harbor_button.h"
#include "game/harbour/harbor_ui.h"
#include "game/harbour/ship_view_models.h"
#include "game/views/ui_harbor_data_store.h"
#include "tests/framework/motion/elastic_view.h"
#include "tests/game/harbour/harbour_fixture.h"

namespace {

/// The harbour screen with its main menu and stat panels, and a graph that enters the main menu and follows its
/// "upgrade" and "back" exits into the customise menu.
class HarbourMenus : public HarbourTest {
protected:
    // Builds things in the order they are needed: the journey manager and the data store come
    // before the HarborUI that names Data/harbour, and the machine comes last because its states
    // work on that screen.
    void Open() {
        Spawn("components: [JourneyManager]");
        Load<UIHarborDataStore>("Data/harbour", "{asset: UIHarborDataStore}");
        ui = &Spawn<HarborUI>(R"({components: [HarborUI: {m_harborData: Data/harbour, m_menu: ./menu,
            m_customizeMenu: ./customize, m_ownedStages: ./stages, m_shipPropertiesPanel: ./stats}],
            children: [{name: menu, components: [CanvasGroup: {}, FadeController: {}]},
                       {name: customize, components: [CanvasGroup: {}, FadeController: {}]},
                       {name: stages, components: [CanvasGroup: {}, FadeController: {}]},
                       {name: stats, components: [CanvasGroup: {}, FadeController: {}]}]})");
        // Both exits lead to the same menu, so reaching it proves that an exit was taken; which
        // one follows from the button pressed.
        AddContent("Graphs/Harbour", R"(
            asset: StateDef
            m_disableGameObject: false
            states: {menu: HarborUI+state_MenuListener, customise: HarborUI+state_customizeMenu}
            links: [in -> menu, menu.upgrade -> customise, menu.back -> customise])");
        Spawn("components: [StateMachine: {m_rootState: Graphs/Harbour}]");
        Step(2);
    }
    // Makes a main menu button without an item group. The entries in data decide where a press on
    // it leads.
    HarborButton& Button(std::string name, std::vector<std::string> data) {
        auto& button = Spawn<HarborButton>("components: [DataStoreProvider: {}, ButtonHandler: {}, HarborButton: {}]");
        auto model = std::make_shared<HarborButtonViewModel>(
            std::move(name), HarborButtonViewModel::MenuGroupDefinition::MainMenu, nullptr, std::move(data));
        model->SetDescription("id_upgrade_desc");
        // The model is handed over through the provider on the same object, so a button must have
        // it before it is pressed.
        Require(button.GetComponent<Kestrune::DataStoreProvider>()).SetData(BoundValue(model));
        return button;
    }
    // Reads the fader's mode and not its alpha. It needs the ui that Open sets, so it can't be
    // called earlier.
    bool Shown(std::string_view name) const {
        return Require(Require(ui->GetTransform().Find(name)).GetComponent<FadeController>()).Mode() ==
               Kestrune::ItemController::ItemMode::Show;
    }
    JourneyMenuLocation Location() { return Require(JourneyManager::Instance()).MenuLocation(); }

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

    // The first entry matches the graph's upgrade exit; the second names no exit there and must
    // have no effect.
    HarborButton& upgrade = Button("id_upgrade", {"upgrade", "ignored"});
    ui->OnHarborButtonPressed(upgrade);
    EXPECT_EQ(ui->SelectedHarborButton(), &upgrade);
    EXPECT_EQ(ui->SelectedMenuOption()->Name(), "id_upgrade");
    EXPECT_EQ(Location(), JourneyMenuLocation::Harbour_Customization);
    EXPECT_FALSE(Shown("menu"));
    EXPECT_TRUE(Shown("customize"));
}

TEST_F(HarbourMenus, TheMainMenuWithoutAShipShowsNeitherStagesNorStats) {
    // The ship is taken away before Open because the menu chooses its panels on entry.
    Fleet().SetCurrentLoadout(nullptr);
    Open();
    EXPECT_TRUE(Shown("menu"));
    EXPECT_FALSE(Shown("stages"));
    EXPECT_FALSE(Shown("stats"));
}

TEST_F(HarbourMenus, TheTitlesGoOnTheBarSoThatAFlowPushedOverThemGivesThemBack) {
    // The bar has to exist before the menu is entered. A title written past the bar would leave it
    // nothing to return to when "Shop" is popped.
    auto& bar = Spawn<NavBarUI>("components: [NavBarUI: {}]");
    Open();
    const std::string harbour = Kestrune::Localization::Get("id_theharbour_title1;frontend");
    EXPECT_EQ(store->NavBarTitleA(), harbour);
    bar.PushTitle("Shop", NavBarUI::TitleId::TitleA);
    EXPECT_EQ(store->NavBarTitleA(), "Shop");
    bar.PopTitle(NavBarUI::TitleId::TitleA);
    EXPECT_EQ(store->NavBarTitleA(), harbour) << "the bar knew the harbour's title";
}

TEST_F(HarbourMenus, BackMustBeNamedExactly) {
    Open();
    auto& click = Spawn<ButtonHandler>("components: [ButtonHandler: {}]");
    // The button_ mark is not stripped here, unlike in the click listener of HelperStates, which
    // takes button_go for go.
    click.StateBehaviourButton("button_back");
    EXPECT_EQ(Location(), JourneyMenuLocation::Harbour_MainMenu);
    click.StateBehaviourButton("back");
    EXPECT_EQ(Location(), JourneyMenuLocation::Harbour_Customization);
}

}  // namespace

namespace {

/// The harbour UI's fader under the fading state, with the main camera on a draggable view.
class HarbourFader : public HarbourTest {
protected:
    HarbourFader() {
        auto& controller =
            Spawn<CameraController>("{tag: MainCamera, components: [Camera: {fieldOfView: 45}, CameraController]}");
        elastic = &Spawn<ElasticCamera>("components: [CameraPos, ElasticCamera]");
        // The controller looks through a CameraPos, so the elastic camera shares its object with
        // one and becomes the current view this way.
        controller.SetCamera(Require(elastic->GetComponent<CameraPos>()), 0);
        ui = &Spawn<HarborUI>(R"({components: [HarborUI: {m_fader: ./fader, m_cameraButton: ./camera}],
            children: [{name: fader, components: [CanvasGroup: {}]},
                       {name: camera, components: [RectTransform: {}]}]})");
        AddContent("Graphs/Fader", R"(
            asset: StateDef
            m_disableGameObject: false
            states: {fade: HarborUI+state_UIFader}
            links: [in -> fade])");
        Spawn("components: [StateMachine: {m_rootState: Graphs/Fader}]");
        Step();
    }
    float Alpha() const { return Require(ui->Fader()).Alpha(); }
    bool CameraButton() const { return ui->CameraButton()->GetGameObject().ActiveSelf(); }

    Ref<ElasticCamera> elastic;
    Ref<HarborUI> ui;
};

TEST_F(HarbourFader, ADragFadesTheUiOutAndBackInFourFramesEachWayAndEndsOnceItIsBack) {
    ASSERT_FLOAT_EQ(Alpha(), 1);
    // The drag is written straight into the camera's fields, so no touch input is needed and the
    // distance is known exactly.
    elastic->PositionDragged = true;
    elastic->DragDistance = 12;
    std::vector<float> alphas;
    for (int i = 0; i < 4; ++i) {
        // Each frame of 0.05 seconds moves alpha by 0.25, so a full fade takes four frames or 0.2
        // seconds.
        Step(1, 0.05f);
        alphas.push_back(Alpha());
    }
    EXPECT_THAT(alphas, testing::Pointwise(testing::FloatNear(1e-4f), std::vector<float>{0.75f, 0.5f, 0.25f, 0}));
    EXPECT_FLOAT_EQ(ui->DragDistance(), 12);
    EXPECT_FALSE(Require(ui->Fader()).Interactable()) << "touches go through to the camera";
    EXPECT_TRUE(CameraButton()) << "the current ship, nothing tried on";

    elastic->PositionDragged = false;
    for (int i = 0; i < 3; ++i) Step(1, 0.05f);
    // Three frames bring alpha back to 0.75 only, so the drag does not count as ended yet; the
    // fourth reaches 1 and ends it.
    EXPECT_FALSE(ui->DragEnd());
    Step(1, 0.05f);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(ui->DragEnd());
    EXPECT_TRUE(ui->HasUpdated());
    EXPECT_FALSE(CameraButton());
}

TEST_F(HarbourTest, TheHarbourCameraZoomsByThePressureRangeOfTheGlobalStore) {
    // With this size the press at 500, 400 lands in the middle of the screen.
    Screen::SetSize(1000, 800);
    auto& controller =
        Spawn<CameraController>("{tag: MainCamera, components: [Camera: {fieldOfView: 45}, CameraController]}");
    const GameObject& scene = Spawn(ElasticViewScene);
    const Transform& eye = Require(scene.GetTransform().Find("view"));
    controller.SetCamera(Require(eye.GetComponent<CameraPos>()), 0);
    store->SetMinPressure(1);
    store->SetMaxPressure(3);
    Step();

    // A press of 2 is half way through that range, where it pulls the view in by half of the full zoom of 1.33.
    InputFeed::SetPressure(2.0f);
    InputFeed::Press({500, 400});
    // The view eases towards its goal, so it gets four seconds to settle before it is measured.
    StepSeconds(4);
    // Half of the zoom is Lerp(1, 1.33, 0.5) = 1.165, which puts the eye at -10 / 1.165, about
    // -8.58.
    EXPECT_THAT(eye.Position(), IsWithin(0.02f, Vector3(0, 0, -10 / Lerp(1, 1.33f, 0.5f))));
    // The input feed is shared between tests, so both the press and the pressure set above are
    // taken back.
    InputFeed::Release();
    InputFeed::SetPressure(std::nullopt);
}

TEST_F(HarbourFader, ADragWhileAnotherShipIsLookedAtHidesTheCameraButton) {
    // A preview of another hull is what sets this apart from the drag above, where the camera
    // button did show.
    Fleet().SetPreviewLoadout(std::make_shared<ShipLoadout>(Get<ShipItem>("swift_2")));
    elastic->PositionDragged = true;
    Step(2, 0.05f);
    EXPECT_LT(Alpha(), 1);
    EXPECT_FALSE(CameraButton());
}

}  // namespace
