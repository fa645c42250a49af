/*
 * Types lines into the developer console and reads their effects back from the store, the game
 * manager, the screen, the quests and the log. The fixture puts one global store under both the
 * data access and the game manager. Each test then adds the commands through Offer, which switches
 * on the offering that is off by default, and builds for itself whatever a command acts on, such
 * as a ship, a camera or a tavern selection.
 */
#include "app/developer/console_commands.h"

#include "engine/assets/scene_loading.h"
#include "engine/debug/console.h"
#include "engine/device/screen.h"
#include "engine/render/render_texture.h"
#include "engine/ui/graphics/image.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/ui/currencies_view_model.h"
#include "framework/ui/game_settings.h"
#include "game/battle/render_screen.h"
#include "game/campaign/island_data.h"
#include "game/campaign/level_quest.h"
#include "game/campaign/location_quest.h"
#include "game/campaign/tavern_view_models.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ship_turret.h"
#include "game/items/property_names.h"
#include "game/items/ship_properties.h"
#include "game/progress/data_access.h"
#include "game/progress/game_manager.h"
#include "game/views/ui_global_data_store.h"
#include "game/views/ui_tavern_data_store.h"
#include "tests/support/world_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

/// The commands on a game manager and its global store, offered by a component that stays.
class ConsoleCommandsTest : public WorldTest {
protected:
    ConsoleCommandsTest() {
        MountGameContent();
        // The store has to be loaded under its path before the two components that name that path
        // are spawned.
        store = &Load<UIGlobalDataStore>("Data/global", "asset: UIGlobalDataStore");
        Spawn("components: [DataAccess: {m_globalData: Data/global}]");
        manager = &Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global}]");
        Step();
    }

    // The fields are appended to a list that already has an entry, so they must begin with a
    // comma, as in the unlock test. The step gives the component a frame to offer its commands.
    ConsoleCommands& Offer(std::string_view fields = "") {
        auto& commands =
            Spawn<ConsoleCommands>(Format("components: [ConsoleCommands: {{m_offerCommands: true{0}}}]", fields));
        Step();
        return commands;
    }
    static ConsoleReply Run(std::string_view line) { return DeveloperConsole::Current().Run(line); }
    int Gems() const { return store->CurrencyData()->PrimaryCurrency(); }
    int Gold() const { return store->CurrencyData()->SecondaryCurrency(); }

    UIGlobalDataStore* store = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(ConsoleCommandsTest, AsTheGameShipsItRemovesItselfAndOffersNothing) {
    GameObject& shipped = Spawn("components: [ConsoleCommands]");
    // The reference above cannot be used once the object is gone, while a Ref can still be asked
    // and turns false.
    Ref<GameObject> kept = &shipped;
    Step();
    EXPECT_FALSE(kept);
    EXPECT_TRUE(DeveloperConsole::Current().Commands().empty());
    EXPECT_FALSE(Run("gems 10").ran);
    TakeWarnings();

    // Kept by a developer scene it offers every command, and takes them away again when it goes.
    ConsoleCommands& offered = Offer();
    // An exact count, so adding or removing a command means changing it here.
    EXPECT_EQ(DeveloperConsole::Current().Commands().size(), 31u);
    Destroy(&offered.GetGameObject());
    Step();
    EXPECT_TRUE(DeveloperConsole::Current().Commands().empty());
}

TEST_F(ConsoleCommandsTest, GcFreesThePicturesThatNoSceneShowsAnyMoreAndThenEnds) {
    Offer();
    AddContent("Scenes/chart_room", R"(
        objects:
          - {name: chart, components: [Image: {sprite: Art/Screens/chart}]}
    )");
    Scene& room = Require(Scenes::LoadNow("chart_room", LoadMode::Additive));
    Step();
    // Tells whether the sprite still exists without keeping it alive, or the last check of this
    // test could never pass.
    const Lifetime chart = Require(room.Find("chart")->GetComponent<Image>()->GetSprite()).GetLifetime();
    EXPECT_TRUE(Run("gc").ran);
    // Both halves allow the collection the same three frames, so the different outcome comes from
    // the unloading of the room alone.
    Step(3);
    EXPECT_TRUE(chart.IsAlive());

    Scenes::Unload(room);
    Step();
    EXPECT_TRUE(Run("gc").ran);
    Step(3);
    EXPECT_FALSE(chart.IsAlive());
}

TEST_F(ConsoleCommandsTest, CurrencySailsVipAndAimingCommandsChangeTheRunningGame) {
    Offer();
    store->SetMaxSails(6);
    store->SetNumSails(4);
    // 4 less 3 leaves 1, and 2 more make 3. That stays under the maximum of 6, so no cap plays a
    // part.
    EXPECT_TRUE(Run("use_sails 3").ran);
    EXPECT_EQ(store->NumSails(), 1);
    EXPECT_TRUE(Run("repair_sails 2").ran);
    EXPECT_EQ(store->NumSails(), 3);

    // All of them run before the first check, so a command that upset another's value would show.
    for (std::string_view line :
         {"gems 25", "coins 300", "vip", "telescope", "minp 0.25", "maxp 3.5", "repair_duration 90", "rate"}) {
        EXPECT_TRUE(Run(line).ran) << line;
    }
    EXPECT_EQ(Gems(), 25);
    EXPECT_EQ(Gold(), 300);
    EXPECT_TRUE(store->Vip());
    EXPECT_TRUE(store->ForceTeleScopeOn());
    EXPECT_FLOAT_EQ(store->MinPressure(), 0.25f);
    EXPECT_FLOAT_EQ(store->MaxPressure(), 3.5f);
    EXPECT_FLOAT_EQ(manager->RepairDuration(), 90);
    EXPECT_TRUE(manager->TestRate());
    EXPECT_TRUE(Run("no_vip").ran);
    EXPECT_FALSE(store->Vip());
}

TEST_F(ConsoleCommandsTest, AnUnknownCommandOrAWrongArgumentSaysWhyAndChangesNothing) {
    Offer();
    // An unknown name, a missing argument, a word, one argument too many, a fraction, a word that
    // SMWatch does not take, and an empty line.
    for (std::string_view line : {"gold 10", "gems", "gems ten", "gems 10 20", "gems 2.5", "SMWatch maybe", ""}) {
        const ConsoleReply reply = Run(line);
        EXPECT_FALSE(reply.ran) << line;
        EXPECT_FALSE(reply.message.empty()) << line;
    }
    // This also shows that "gems 10 20" and "gems 2.5" did not pay out the part that reads as a
    // whole number.
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(Gold(), 0);
    // One warning for each line above, so a line added there raises this number.
    EXPECT_EQ(TakeWarnings().size(), 7u);
}

TEST_F(ConsoleCommandsTest, AssistTakesTheFourModesAndIgnoresAnyOther) {
    Offer();
    using enum ShipTurret::ShotAssistMode;
    // The order of the rows matters, since the mode carries over from one to the next: 4 and -1
    // come straight after 3, and being ignored means that Original is still set. Ignored numbers
    // count as run all the same.
    for (const auto& [line, mode] : {std::pair{"assist 0", None},
                                     {"assist 3", Original},
                                     {"assist 4", Original},
                                     {"assist -1", Original},
                                     {"assist 1", Semi},
                                     {"assist 2", Full}}) {
        EXPECT_TRUE(Run(line).ran) << line;
        EXPECT_EQ(ShipTurret::AssistMode(), mode) << line;
    }
}

TEST_F(ConsoleCommandsTest, AmmoAddsToTheWholeRoundsOfThePlayerShipAndNeverGoesBelowNothing) {
    Offer();
    EXPECT_TRUE(Run("ammo 5").ran) << "without a player ship it does nothing";
    auto& ship = Spawn<Ship>("components: [Ship, Destructable]");
    // The ship gets its total ammo by hand, as the rows below need that property to be there.
    auto set = std::make_shared<Kestrune::PropertyValueSet>();
    set->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::totalAmmoId(), 12.0f));
    ship.SetProperties(std::make_shared<ShipProperties>(*set));
    Step();
    ShipManager::Instance().SetPlayerShip(&ship);
    // A reference to the ship's own value, so each row can set it before the command and read it
    // afterwards.
    Kestrune::PropertyValue& total = Require(Require(ship.Properties().get()).TotalAmmo());
    // The fraction is dropped before the sum: 12.7 becomes 12, and 5 more make 17, while adding 0
    // to 0.5 leaves 0. 12 less 100 stops at 0.
    for (const auto& [before, line, after] : {std::tuple{12.0f, "ammo -100", 0.0f},
                                              {12.7f, "ammo 5", 17.0f},
                                              {3.0f, "ammo -3", 0.0f},
                                              {0.5f, "ammo 0", 0.0f}}) {
        total.Value = before;
        EXPECT_TRUE(Run(line).ran);
        EXPECT_FLOAT_EQ(total.Value, after) << before << " then " << line;
    }
}

TEST_F(ConsoleCommandsTest, ResolutionCommandsKeepTheScreensAspectAndClampThePixelFill) {
    // The 16:9 shape set here decides the widths below: 720 high gives 1280 wide, and 540 gives
    // 960.
    Screen::SetSize(1920, 1080);
    GameSettings::SetInches(5);
    Spawn("{tag: MainCamera, components: [Camera, RenderScreen]}");
    Offer();
    EXPECT_TRUE(Run("screen 720").ran);
    EXPECT_EQ(Screen::RequestedResolution(),
              (Screen::Resolution{.width = 1280, .height = 720, .fullScreen = true, .refreshRate = 30}));
    // The diagonal of 1280 x 720 is about 1468.6 pixels, which over 5 inches makes about 293.7 to
    // the inch.
    EXPECT_FLOAT_EQ(GameSettings::DPI(), std::sqrt(1280.0f * 1280 + 720.0f * 720) / 5);

    EXPECT_TRUE(Run("render 540").ran);
    EXPECT_EQ(RenderScreen::Width(), 960);
    EXPECT_EQ(RenderScreen::Height(), 540);
    // 0.01 million is below the least fill, 4 million above the most.
    for (const auto& [line, pixels] : {std::pair{"fill 0.01", 19200}, {"fill 4", 3145728}, {"fill 0.5", 500000}}) {
        EXPECT_TRUE(Run(line).ran);
        const float height = std::sqrt(pixels / (1920.0f / 1080));
        EXPECT_EQ(RenderScreen::Height(), static_cast<int>(height)) << line;
        // The width comes from the height before that is cut to whole pixels. For 19200 pixels the
        // height is 103.92, cut to 103, and the width 184.75, cut to 184, where a height of 103
        // would have given 183.
        EXPECT_EQ(RenderScreen::Width(), static_cast<int>(1920.0f / 1080 * height)) << line;
    }
    // The last row left 942 x 530, so the line looked for ends in 499260.
    const std::vector<std::string> shown = TakeInfos();
    EXPECT_THAT(shown, Contains(Format("render res {0} x {1} = {2}", RenderScreen::Width(), RenderScreen::Height(),
                                       RenderScreen::Width() * RenderScreen::Height())));

    EXPECT_TRUE(Run("aa 4").ran);
    EXPECT_EQ(Require(RenderScreen::Active()).AntiAliasing(), 4);
}

TEST_F(ConsoleCommandsTest, ShowWritesTheScreenTheRenderTheDensityTheModesAndTheDevice) {
    Screen::SetSize(1280, 720);
    Screen::SetDpi(160);
    // Differs from the screen's own 160, so that "200(160)" proves which of the two is written
    // first.
    GameSettings::SetDPI(200);
    Screen::SetResolutions({{.width = 1280, .height = 720, .refreshRate = 60}, {.width = 640, .height = 360}});
    Offer();
    // Drops what the setup logged, since the check below wants the exact list of lines.
    TakeInfos();
    EXPECT_TRUE(Run("show").ran);
    EXPECT_THAT(TakeInfos(), ElementsAre("screen res 1280 x 720 = 921600", "Dpi = 200(160)", "0 = 1280 x 720  60Hz",
                                         "1 = 640 x 360  0Hz", "model desktop, name , type Desktop"));
}

TEST_F(ConsoleCommandsTest, UnlockCompletesTheTavernIslandsOpenLevelsAndTheLocationBeforeTheSelectedOne) {
    AddContent("C/Locations", R"({asset: LocationQuest, entries: {
        first: {m_islands: [C/Islands/east]}, second: {}, third: {}}})");
    AddContent("C/Islands", R"({asset: IslandData, entries: {
        east: {m_location: C/Locations/first, m_quests: [C/Levels/one, C/Levels/two]}}})");
    AddContent("C/Levels", R"({asset: LevelQuest, entries: {
        one: {Island: C/Islands/east}, two: {Island: C/Islands/east}}})");
    const auto location = [](std::string_view name) {
        return &Require(Resources::Load<LocationQuest>(Format("C/Locations/{0}", name)));
    };
    const auto level = [](std::string_view name) {
        return &Require(Resources::Load<LevelQuest>(Format("C/Levels/{0}", name)));
    };
    auto& tavern = Load<UITavernDataStore>("Stores/Tavern", "asset: UITavernDataStore");
    // Makes a new view model each time, as selecting an entry in the tavern would hand one to the
    // store.
    const auto select = [&](std::string_view name) {
        auto entry = std::make_shared<LocationViewModel>();
        entry->UpdateData(location(name));
        tavern.SetSelectedLocation(entry);
    };
    Spawn("components: [QuestManager]");
    // The order of this list decides which location comes before the selected one.
    Offer(", m_locations: [C/Locations/first, C/Locations/second, C/Locations/third], m_tavernData: Stores/Tavern");

    EXPECT_TRUE(Run("unlock").ran) << "nothing selected: nothing to do";
    select("first");
    EXPECT_TRUE(Run("unlock").ran);
    for (std::string_view name : {"first", "second", "third"}) {
        EXPECT_NE(location(name)->State(), QuestState::Complete) << "the first has none before it: " << name;
    }
    EXPECT_NE(level("one")->State(), QuestState::Complete) << "no island selected";

    // With the third selected only the second may complete. The first stays open, which shows that
    // the command goes one step back and not through all the earlier ones.
    select("third");
    auto island = std::make_shared<IslandViewModel>();
    island->UpdateData(&Require(Resources::Load<IslandData>("C/Islands/east")));
    tavern.SetSelectedIsland(island);
    EXPECT_TRUE(Run("unlock").ran);
    EXPECT_EQ(level("one")->State(), QuestState::Complete);
    EXPECT_EQ(level("two")->State(), QuestState::Complete);
    EXPECT_EQ(location("second")->State(), QuestState::Complete);
    EXPECT_NE(location("third")->State(), QuestState::Complete) << "the selected location itself stays";
    EXPECT_NE(location("first")->State(), QuestState::Complete);
}

}  // namespace
