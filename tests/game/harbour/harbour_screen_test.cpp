/*
 * Exercises the harbour screen, its list buttons and the quay scene behind them, on top of the
 * catalogue and fleet that HarbourTest sets up. The screen's tests enter and leave HarborUI and
 * read the mode of each panel's fader; the quay's tests hand a loadout or an item to HarborScene
 * and read which objects are active, what the ship wears or where the camera points. Both sides
 * follow the fleet's current loadout, so several tests change that and look at the effect. Button
 * filters and hints are held outside any one button, so the tests that add them take them away
 * again.
 */
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_pos.h"
#include "framework/ui/binding/data_store_provider.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/buttons/journey_element.h"
#include "game/combat/ship.h"
#include "game/harbour/harbor_button.h"
#include "game/harbour/harbor_scene.h"
#include "game/harbour/harbor_ui.h"
#include "game/harbour/look_around_elements.h"
#include "game/harbour/ship_view_models.h"
#include "game/items/cosmetic_items.h"
#include "game/items/equipment_items.h"
#include "game/items/ship_properties.h"
#include "game/views/buy_panel_view_model.h"
#include "game/views/ui_harbor_data_store.h"
#include "tests/game/harbour/harbour_fixture.h"

namespace {

// Each name is used twice: for a child object of the screen and, as ./name, in the fields of
// HarborUI below. A panel added here needs its field there too, or the screen will not know it.
constexpr std::string_view Panels[] = {"menu",    "ships",  "upgrades", "customize", "items", "colors",
                                       "general", "stages", "stats",    "progress",  "tiers", "cannons"};

/// The harbour screen with every panel it names, each a fader of its own.
class HarbourScreen : public HarbourTest {
protected:
    HarbourScreen() {
        harbour = &Load<UIHarborDataStore>("Data/harbour", "{asset: UIHarborDataStore}");
        harbour->SetBuyPanelData(std::make_shared<BuyPanelViewModel>());
        harbour->SetShipPropertiesData(std::make_shared<ShipPropertiesViewModel>());
        std::string children;
        // Each entry ends in a comma and a blank, so the fader that follows the {0} below closes
        // the list.
        for (std::string_view panel : Panels)
            children += Format("{{name: {0}, components: [CanvasGroup: {{}}, FadeController: {{}}]}}, ", panel);
        ui = &Spawn<HarborUI>(Format(R"({{components: [HarborUI: {{m_harborData: Data/harbour, m_menu: ./menu,
            m_shipsMenu: ./ships, m_upgradesMenu: ./upgrades, m_customizeMenu: ./customize, m_itemsMenu: ./items,
            m_colorVariants: ./colors, m_generalVariants: ./general, m_cannonVariants: ./cannons,
            m_ownedStages: ./stages, m_shipPropertiesPanel: ./stats, m_itemsProgress: ./progress,
            m_tierButtons: ./tiers, m_fader: ./fader}}], children: [{0}{{name: fader, components: [CanvasGroup: {{}}]}}]}})",
                                     children));
        Step();
        // Everything is shown to begin with, so a panel found hidden after Enter must have been
        // hidden by Enter.
        for (std::string_view panel : Panels) Panel(panel).ShowImmediate();
    }
    FadeController& Panel(std::string_view name) const {
        return Require(Require(ui->GetTransform().Find(name)).GetComponent<FadeController>());
    }
    // Reads what the fader was last told to do, not how far the fade has got; for that a test
    // reads Value.
    bool Shown(std::string_view name) const { return Panel(name).Mode() == Kestrune::ItemController::ItemMode::Show; }
    float PreviewHealth() const { return ui->PreviewProperties()->Health()->Value; }

    Ref<UIHarborDataStore> harbour;
    Ref<HarborUI> ui;
};

TEST_F(HarbourScreen, LookingAroundIsMetByTheEndOfADragLongerThanTheMinimumAtAnyTimeSinceItBegan) {
    // Each case is a run of drags, by their lengths; the minimum is the default, 50.
    const struct {
        // Worked through with the minimum of 50: {30, 60} is met by its second drag; {50} is not,
        // since the length must be more than the minimum; {60, 20} stays met although the last
        // drag is short; with no drags there is nothing to meet it.
        std::vector<float> drags;
        bool met;
    } cases[] = {{{30, 60}, true}, {{50}, false}, {{60, 20}, true}, {{}, false}};
    for (const auto& test : cases) {
        auto& looked = Load<RequirementLookAround>("Q/looked", "asset: RequirementLookAround");
        auto& finished = Load<TriggerLookAroundFinished>("Q/finished", "asset: TriggerLookAroundFinished");
        // Both elements are initialised for each case, so that progress made in one does not count
        // in the next.
        looked.Initialise();
        finished.Initialise();
        for (float length : test.drags) {
            // A drag is played in two parts: first under way with its length known, then ended.
            // Both elements are updated in each part, as the end is what they wait for.
            ui->SetDragEnd(false);
            ui->SetDragDistance(length);
            looked.UpdateElement(*ui);
            finished.UpdateElement(*ui);
            if (&length == &test.drags.front()) {
                EXPECT_FALSE(finished.Actived()) << "not during the first drag";
            }
            ui->SetDragEnd(true);
            looked.UpdateElement(*ui);
            finished.UpdateElement(*ui);
        }
        EXPECT_EQ(looked.Progress(), test.met ? 1.0f : 0.0f) << CountOf(test.drags);
        // The trigger asks only that a drag has ended, whatever its length, so the single drag of
        // 50 sets it off though it does not meet the requirement.
        EXPECT_EQ(finished.Actived(), !test.drags.empty());
    }
}

TEST_F(HarbourScreen, EnteringHidesEveryMenuAndPanelButTheCannonPickerAndShowsTheShipsStats) {
    ui->Enter();
    for (std::string_view panel : Panels) {
        // These two are checked below, as Enter leaves them shown.
        if (panel == "stats" || panel == "cannons") continue;
        EXPECT_FALSE(Shown(panel)) << panel;
        // No frame passes between Enter and this check, so a value of 0 means that the panel was
        // hidden without a fade.
        EXPECT_FLOAT_EQ(Panel(panel).Value(), 0) << panel << " is hidden at once";
    }
    EXPECT_TRUE(Shown("cannons"));
    EXPECT_TRUE(Shown("stats")) << "there is a current ship";
    EXPECT_EQ(ui->Loadout(), hawk);
    EXPECT_FLOAT_EQ(harbour->ShipPropertiesData()->OverallRating()->CurrentValue(),
                    static_cast<float>(hawk->LoadoutProperties()->ShownRating()));
    ui->Exit();
}

TEST_F(HarbourScreen, FollowsTheCurrentShipWhileOpenAndStartsEachLoadoutWithAFreshPreview) {
    ui->Enter();
    // Spoils the preview on purpose. Setting the very same loadout again must still build a new
    // one from the ship's own properties.
    ui->PreviewProperties()->Health()->Value = 1;
    ui->SetLoadout(hawk);
    EXPECT_FLOAT_EQ(PreviewHealth(), hawk->LoadoutProperties()->Health()->Value) << "the preview is gone";

    const auto swift = Fleet().AddOwnedShip(ShipLoadout(Get<ShipItem>("swift_2")));
    Fleet().SetCurrentLoadout(swift);
    EXPECT_EQ(ui->Loadout(), swift);
    ui->Exit();
    // The fleet changes after Exit, and the screen keeps the swift. Entering again is what brings
    // it up to date.
    Fleet().SetCurrentLoadout(hawk);
    EXPECT_EQ(ui->Loadout(), swift) << "a closed harbour no longer follows";

    Fleet().SetCurrentLoadout(nullptr);
    ui->Enter();
    // Without a current loadout the stats panel is hidden, although the constructor had shown it
    // and no error is raised.
    EXPECT_FALSE(Shown("stats")) << "without a ship";
    ui->Exit();
}

TEST_F(HarbourScreen, TurnsHarbourButtonClicksIntoItsEventAndTakesTheShipToggleWithoutAShip) {
    auto& button = Spawn<ButtonHandler>("components: [ButtonHandler: {}, HarborButton: {}]");
    auto& plain = Spawn<ButtonHandler>("components: [ButtonHandler: {}]");
    int pressed = 0;
    // The handler only counts, so the check below shows that the plain button, which has no
    // HarborButton beside it, raised nothing.
    ui->OnHarborButtonPressed.Add(ui.Get(), [&](HarborButton&) { ++pressed; });
    EXPECT_TRUE(ui->HandleButtonClick("harbor_button", button));
    EXPECT_FALSE(ui->HandleButtonClick("harbor_button", plain)) << "left to other handlers";
    EXPECT_EQ(pressed, 1);
    // This test spawns no harbour scene, so there is no ship model to toggle; the click is still
    // reported as handled.
    EXPECT_TRUE(ui->HandleButtonClick("button_toggle_ship", plain));
    EXPECT_FALSE(ui->HandleButtonClick("camera", plain));
}

TEST_F(HarbourScreen, ShowsThePickerOfTheVariantKindAndForgetsItForAnyOther) {
    ui->Enter();
    ui->ShowVariants(&TypeOf<ColorVariant>());
    EXPECT_EQ(ui->ActiveVariants(), &Panel("colors"));
    EXPECT_TRUE(Shown("colors"));
    // Armour is not a kind of variant with a picker of its own, so no picker is active afterwards.
    // The one shown before is not hidden here, and code that relies on ActiveVariants must not
    // take null to mean that none is on view.
    ui->ShowVariants(&TypeOf<ArmourItem>());
    EXPECT_EQ(ui->ActiveVariants(), nullptr);
    EXPECT_TRUE(Shown("colors")) << "the picker shown before is left to the items menu";
    ui->Exit();
}

TEST_F(HarbourScreen, SavesTheItemListsOnEveryExit) {
    int saves = 0;
    // One count covers both Enter and Exit, so a total of 1 also shows that entering does not ask
    // for a save.
    Manager().OnSaveRequest.Add(ui.Get(), [&](ItemManager&) { ++saves; });
    ui->Enter();
    ui->Exit();
    EXPECT_EQ(saves, 1);
}

TEST_F(HarbourScreen, AListButtonTakesItsIdentifierAndIsAtOnceAllowedByTheFilterThatNamesIt) {
    auto& upgrade = Load<Identifier>("Ids/upgrade", "asset: Identifier");
    // The filter is in place before the button exists. With no identifier yet the button matches
    // nothing in the filter, and that is the disabled state asserted below.
    ButtonHandler::PushButtonFilters({&upgrade});
    auto& button = Spawn<HarborButton>("components: [DataStoreProvider: {}, ButtonHandler: {}, HarborButton: {}]");
    Step();
    ButtonHandler& handler = Require(button.GetComponent<ButtonHandler>());
    handler.UpdateState(0);
    // Asserted, since the last check would prove nothing if the button had accepted clicks from
    // the start.
    ASSERT_EQ(handler.State(), ButtonState::Disabled);
    auto model = std::make_shared<HarborButtonViewModel>();
    model->SetButtonIdentifier(&upgrade);
    // Setting the data hands the identifier on and works out the state again within this call; the
    // test takes no step and calls no update before it looks.
    Require(button.GetComponent<Kestrune::DataStoreProvider>()).SetData(BoundValue(model));
    EXPECT_EQ(handler.ButtonIdentifier.Get(), &upgrade);
    EXPECT_TRUE(handler.AcceptsClicks()) << "the one button the player must press";
    // Undoes the push above, as the filters apply to buttons in general and not to this one alone.
    ButtonHandler::PopButtonFilters();
}

TEST_F(HarbourScreen, AListButtonsHintGlowsOnlyWhileTheButtonItShowsNowIsHinted) {
    auto& upgrade = Load<Identifier>("Ids/upgrade", "asset: Identifier");
    auto& tavern = Load<Identifier>("Ids/tavern", "asset: Identifier");
    auto& button = Spawn<HarborButton>(R"({components: [DataStoreProvider: {}, ButtonHandler: {m_buttonHints: [./hint]},
        HarborButton: {}], children: [{name: hint, components: [JourneyElement: {}]}]})");
    Step();
    GameObject& hint = Require(button.GetTransform().Find("hint")).GetGameObject();
    // Gives the same card a new model, as a list does when it uses a card again for another entry.
    const auto show = [&](Identifier& id) {
        auto model = std::make_shared<HarborButtonViewModel>();
        model->SetButtonIdentifier(&id);
        Require(button.GetComponent<Kestrune::DataStoreProvider>()).SetData(BoundValue(model));
    };
    // The hint is added before any button has the identifier, so the glow must come from the card
    // looking it up when its data is set.
    ButtonHandler::AddButtonHint(&upgrade);
    show(upgrade);
    EXPECT_TRUE(hint.ActiveSelf());
    // The pooled card is given another button: the hint stays with the button, not with the card.
    show(tavern);
    EXPECT_FALSE(hint.ActiveSelf());
    ButtonHandler::RemoveButtonHint(&upgrade);
}

/// The quay's crew, tools and ammunition, three stages each.
class HarbourQuay : public HarbourTest {
protected:
    HarbourQuay() {
        std::string groups;
        // Each kind gets an object with three groups, g0 to g2, and each group holds one child, s0
        // to s2. A stage is therefore seen as exactly one active child.
        for (std::string_view kind : {"crew", "tools", "ammo"}) {
            groups += Format(
                "{{name: {0}, components: [GameObjectGroups: {{m_groups: [{{Name: g0, Objects: [./s0]}}, "
                "{{Name: g1, Objects: [./s1]}}, {{Name: g2, Objects: [./s2]}}]}}], "
                "children: [{{name: s0}}, {{name: s1}}, {{name: s2}}]}}, ",
                kind);
        }
        // The scene is given no camera controller of its own here, so one tagged as the main
        // camera is spawned ahead of it.
        Spawn<CameraController>("{tag: MainCamera, components: [Camera: {fieldOfView: 45}, CameraController]}");
        scene = &Spawn<HarborScene>(Format(
            "{{components: [HarborScene: {{m_crew: ./crew, m_tools: ./tools, m_ammo: ./ammo, m_shipLocator: ./ship, "
            "m_cameraLocator: ./view}}], children: [{0}{{name: ship}}, {{name: view, components: [CameraPos]}}]}}",
            groups));
    }
    // One digit for each stage in order, 1 for active: "100" is stage 0 alone and "001" is stage 2
    // alone.
    std::string Showing(std::string_view kind) const {
        std::string shown;
        Transform& groups = Require(scene->GetTransform().Find(kind));
        for (int i = 0; i < 3; ++i) shown += groups.Child(i).GetGameObject().ActiveSelf() ? "1" : "0";
        return shown;
    }

    Ref<HarborScene> scene;
};

TEST_F(HarbourQuay, ShowsTheCrewOfTheFittedStageAndKeepsWhatTheShipDoesNotSay) {
    Step();
    EXPECT_EQ(HarborScene::Instance(), scene.Get());
    EXPECT_EQ(Showing("crew"), "100");
    // The item has to be owned before it is equipped. Stage 2 is the last of the three authored
    // for the deck hands, hence "001".
    hawk->AddOwnedItem(Get("hands"));
    hawk->EquipItem(Get("hands"))->SetEquippedStage(2);
    scene->HandleLoadoutChanged(hawk);
    EXPECT_EQ(Showing("crew"), "001");
    EXPECT_EQ(Showing("tools"), "100") << "no tools fitted: the quay keeps its tools";

    // Handed straight to the scene, the item changes the quay at once, without
    // HandleLoadoutChanged.
    scene->EquipItem(std::make_shared<Kestrune::ItemReference>(&Get("hands"), 1, 1));
    EXPECT_EQ(Showing("crew"), "010");
    scene->EquipItem(std::make_shared<Kestrune::ItemReference>(&Get("plate"), 1, 1));
    EXPECT_EQ(Showing("crew"), "010") << "armour goes onto the ship model, and there is none";
}

TEST_F(HarbourTest, TheShipMooredWearsThePaintHerHullComesWithThoughHerRecordNamesNoItems) {
    AddContent("Prefabs/TestHawk", "components: [Ship]");
    // The hull is given a model before the scene starts, since the scene's graph creates the ship
    // from it.
    Get<ShipItem>("hawk_1").ShipModel = PrefabResource("Prefabs/TestHawk");
    // A record with both lists empty. The hull's bundled white paint is then the only place the
    // colour can come from.
    const auto record =
        ShipLoadoutJSON::FromJson(R"({"UniqueId":"hawk","ShipId":"hawk_1","OwnedItems":[],"EquippedItems":[]})");
    ASSERT_TRUE(record && hawk->Load(*record));
    // Asserted so that the paint found later cannot have come from the loadout's own equipped
    // items.
    ASSERT_TRUE(hawk->EquippedItems().empty()) << "read back as the record has it";
    // A graph of one node, enough to have the scene create the ship as soon as the machine starts.
    AddContent("Graphs/TestQuay", R"(
        asset: StateDef
        class: HarborScene
        m_disableGameObject: false
        states: {ship: HarborScene+state_CreateShip}
        links: [in -> ship])");
    Spawn<CameraController>("{tag: MainCamera, components: [Camera: {fieldOfView: 45}, CameraController]}");
    // One quay object stands in for the ship's place and the three groups, with no groups
    // authored, as this test looks only at the ship.
    auto& scene = Spawn<HarborScene>(R"(
        components:
          - HarborScene: {m_cameraLocator: ./view, m_shipLocator: ./quay, m_crew: ./quay, m_tools: ./quay, m_ammo: ./quay}
          - StateMachine: {m_rootState: Graphs/TestQuay}
        children: [{name: view, components: [CameraPos]}, {name: quay, components: [GameObjectGroups: {}]}])");
    Step();
    EXPECT_EQ(Require(scene.CurrentShip()).Paint(), &Get<SwatchItem>("white"));
    // Taken back into command later, she is the same ship.
    Fleet().SetCurrentLoadout(hawk);
    EXPECT_EQ(Require(scene.CurrentShip()).Paint(), &Get<SwatchItem>("white"));
}

TEST_F(HarbourTest, AHarbourSceneWithoutAControllerOfItsOwnDrivesTheMainCamerasToTheShipView) {
    auto& main =
        Spawn<CameraController>("{tag: MainCamera, components: [Camera: {fieldOfView: 45}, CameraController]}");
    auto& scene = Spawn<HarborScene>(
        "{components: [HarborScene: {m_cameraLocator: ./view, m_shipLocator: ./quay, m_crew: ./quay, m_tools: ./quay, "
        "m_ammo: ./quay}], children: [{name: view, components: [CameraPos]}, "
        "{name: quay, components: [GameObjectGroups: {}]}]}");
    Step();
    // The scene names no controller, so it takes the one on the main camera and points it at the
    // view named by m_cameraLocator.
    EXPECT_EQ(scene.CamController(), &main);
    EXPECT_EQ(main.Current(), Require(scene.GetTransform().Find("view")).GetComponent<CameraPos>());
}

TEST_F(HarbourTest, AnItemCloseUpIsTheFrameThatTheShipNamesElseTheScenes) {
    // Here the scene does name a controller, and also frames of its own to fall back on when the
    // ship has none for an item.
    auto& scene = Spawn<HarborScene>(R"(
        components: [HarborScene: {m_cameraController: ./camera, m_cameraPositions: ./frames, m_cameraLocator: ./view,
                                    m_shipLocator: ./groups, m_crew: ./groups, m_tools: ./groups, m_ammo: ./groups}]
        children:
          - {name: camera, components: [Camera, CameraController]}
          - {name: view, components: [CameraPos]}
          - {name: groups, components: [GameObjectGroups]}
          - {name: frames, components: [ShipCameraPoints]}
          - {name: quay, components: [CameraPos]}
    )");
    CameraController& controller = Require(scene.CamController());
    // The ship's frames are put away while it sails; another set on it counts for nothing.
    auto& ship = Spawn<Ship>(R"(
        components: [Ship: {CameraPoints: ./frames}, Destructable]
        children:
          - {name: frames, active: false, components: [ShipCameraPoints], children: [{name: deck, components: [CameraPos]}]}
          - {name: stray, components: [ShipCameraPoints], children: [{name: mast, components: [CameraPos]}]}
    )");
    // Empty groups are enough, as they serve only as keys to look up a frame.
    auto& crew = CreateAsset<Kestrune::ItemGroup>();
    auto& tools = CreateAsset<Kestrune::ItemGroup>();
    const auto frame = [](const Component& owner, std::string_view path) {
        return Require(owner.GetTransform().Find(path)).GetComponent<CameraPos>();
    };
    // Crew is entered in the ship's named frames and in the stray set, tools in the stray set and
    // the scene's. If the stray set counted, one of the checks below would find the mast instead
    // of the deck or the quay.
    Require(ship.CameraPoints()).Add(&crew, frame(ship, "frames/deck"));
    Require(ship.GetTransform().Find("stray")).GetComponent<ShipCameraPoints>()->Add(&crew, frame(ship, "stray/mast"));
    Require(ship.GetTransform().Find("stray")).GetComponent<ShipCameraPoints>()->Add(&tools, frame(ship, "stray/mast"));
    Require(scene.CameraPositions()).Add(&tools, frame(scene, "quay"));
    Step();
    // The ship has to be set before a close-up is asked for, as its frames are tried ahead of the
    // scene's.
    scene.SetCurrentShip(&ship);

    scene.ShowItemCamera(&crew);
    EXPECT_EQ(controller.Current(), frame(ship, "frames/deck"));
    // The ship's named frames have no entry for tools, so the scene's quay frame is used.
    scene.ShowItemCamera(&tools);
    EXPECT_EQ(controller.Current(), frame(scene, "quay"));
}

}  // namespace
