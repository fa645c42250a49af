/*
 * Tests the choice of water from the presets up to the options popup. A preset names a water type,
 * a quality and some switches; the manager shows the one child for that type, copies the settings
 * to its renderer and listens to the current preset for changes. The toggler and the popup work
 * through the manager, the popup by editing the preset itself. The last test leaves the made-up
 * setup aside and checks the game's own sea prefab.
 */
#include "game/battle/water_manager.h"

#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/text.h"
#include "framework/core/game_object_groups.h"
#include "tests/support/world_test.h"

namespace {

using Type = WaterSettings::WaterType;

// Presets, entries of m_water and children all stand in the same order of types, so preset 1 shows
// child 1 until a test changes a preset's type.
class WaterManagerTest : public WorldTest {
protected:
    WaterManagerTest() {
        const char* presets[][3] = {{"Calm", "MyWater", "Low"},
                                    {"Bright", "ProDaytime", "Medium"},
                                    {"Plain", "Water4Simple", "High"},
                                    {"Rich", "Water4Advanced", "High"}};
        // The presets are loaded first, since the manager's text names them and it applies one as
        // it wakes. Doubled braces come out of Format as single ones.
        for (int i = 0; i < 4; ++i)
            Load<WaterSettings>(Format("Water/{0}", i), Format("{{asset: WaterSettings, m_description: {0}, "
                                                               "m_waterType: {1}, m_quality: {2}, m_skybox: false}}",
                                                               presets[i][0], presets[i][1], presets[i][2]));
        manager = &Spawn<WaterManager>(R"(
            name: sea
            components: [WaterManager: {m_water: [./my, ./pro, ./simple, ./advanced],
                                        m_settings: [Water/0, Water/1, Water/2, Water/3]}]
            children:
              - {name: my, components: [Water]}
              - {name: pro, components: [Water]}
              - {name: simple, components: [Water]}
              - {name: advanced, components: [Water]}
        )");
    }
    // Finds the sea by its place among the children, so the order in the text above matters.
    GameObject& Sea(int type) const { return manager->GetTransform().Child(type).GetGameObject(); }
    // One flag for each sea in child order, so a comparison shows both that the right one is on
    // and that the other three are off.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (int i = 0; i < 4; ++i) shown.push_back(Sea(i).ActiveSelf());
        return shown;
    }
    Water& Renderer(int type) const { return *Sea(type).GetComponent<Water>(); }

    Ref<WaterManager> manager;
};

TEST_F(WaterManagerTest, WakingAppliesPresetThreeAndTheIndexWrapsByOneLength) {
    EXPECT_EQ(manager->CurrentSettingsIndex(), 3);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true}));
    // The presets turn m_skybox off, and this shows that the setting has reached the renderer.
    EXPECT_FALSE(Renderer(3).ReflectsSky);

    // One length is added or taken away: -1 + 4 = 3, and 4 - 4 = 0.
    manager->SetCurrentSettingsIndex(-1);
    EXPECT_EQ(manager->CurrentSettingsIndex(), 3);
    manager->SetCurrentSettingsIndex(4);
    EXPECT_EQ(manager->CurrentSettingsIndex(), 0);
    EXPECT_EQ(manager->CurrentSettings()->m_description, "Calm");
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Renderer(0).Quality, WaterQuality::Low);

    // Further out than one length: a warning, and the preset and index stay.
    manager->SetCurrentSettingsIndex(9);
    // 9 - 4 is 5, still past the last index of 3.
    EXPECT_EQ(TakeWarnings().size(), 1u);
    EXPECT_EQ(manager->CurrentSettingsIndex(), 0);
    EXPECT_EQ(manager->CurrentSettings()->m_description, "Calm");
}

TEST_F(WaterManagerTest, TheManagerFollowsOnlyTheCurrentPresetsChanges) {
    manager->SetCurrentSettingsIndex(1);
    auto& old = *Resources::Load<WaterSettings>("Water/3");
    // If the manager still listened to preset 3, the event would make it show the first sea.
    old.m_waterType = Type::MyWater;
    // The fields are plain data and writing them tells nobody, so the event is raised by hand
    // after the change.
    old.OnSettingChanged(old);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));

    WaterSettings& current = *manager->CurrentSettings();
    current.m_specular = false;
    current.m_displacement = false;
    current.m_blendEdges = false;
    // This preset was loaded with Medium, so High can be told from the old value.
    current.m_quality = WaterQuality::High;
    current.OnSettingChanged(current);
    EXPECT_FALSE(Renderer(1).Specular);
    EXPECT_FALSE(Renderer(1).Displacement);
    EXPECT_FALSE(Renderer(1).BlendsEdges);
    EXPECT_EQ(Renderer(1).Quality, WaterQuality::High);

    // The type written through the manager lands on the current preset, which is shown at once.
    manager->SetWaterType(Type::Water4Simple);
    EXPECT_EQ(current.m_waterType, Type::Water4Simple);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false}));
    // Just the type has changed, so the newly shown sea must take over the switches set on this
    // preset earlier, too.
    EXPECT_FALSE(Renderer(2).Specular);

    Destroy(&manager->GetGameObject());
    Step();
    // The preset is still there after the manager is gone. A handler left on it would call into a
    // destroyed component.
    EXPECT_FALSE(current.OnSettingChanged.HasHandlers());
}

TEST_F(WaterManagerTest, TheTogglerStepsAndNamesThePreset) {
    // The dot points the label at the toggler's own object, which carries the Text.
    auto& toggler = Spawn<WaterToggler>("components: [Text: {text: Water}, WaterToggler: {m_buttonLbl: .}]");
    Step();
    auto& label = *toggler.GetComponent<Text>();
    // The label has already changed from its authored text to the description of preset 3, which
    // the manager applied on waking.
    EXPECT_EQ(label.GetText(), "Rich");
    toggler.ChangeWater();
    // From 3 the step goes to 4, which wraps round to 0.
    EXPECT_EQ(label.GetText(), "Calm");
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(WaterManagerTest, WithoutAManagerTheTogglerAndPopupChangeNothing) {
    // The fixture has made a manager, so it has to go first, with a frame for it to leave.
    Destroy(&manager->GetGameObject());
    Step();
    auto& toggler = Spawn<WaterToggler>("components: [Text: {text: Water}, WaterToggler: {m_buttonLbl: .}]");
    auto& popup = Spawn<PopupWaterOptions>("components: [Toggle: {is_on: true}, PopupWaterOptions: {m_high: .}]");
    Step();
    toggler.ChangeWater();
    popup.Enter();
    popup.SetQuality();
    EXPECT_EQ(toggler.GetComponent<Text>()->GetText(), "Water");
    // Entering with no preset to show must leave the toggle as it was, and the popup here has just
    // one of its toggles assigned, so the others have to be optional in this case.
    EXPECT_TRUE(popup.GetComponent<Toggle>()->IsOn());
}

// Builds on the manager's fixture, so the four seas are there and preset 3 is current when the
// popup is spawned. The skybox toggle starts on, unlike the others, so that entering has to turn
// one off as well as turn some on.
class WaterPopupTest : public WaterManagerTest {
protected:
    WaterPopupTest() {
        popup = &Spawn<PopupWaterOptions>(R"(
            components:
              - GameObjectGroups: {m_groups: [{Name: Show, Objects: [./panel]}, {Name: Hide, Objects: [./button]}]}
              - PopupWaterOptions: {m_groups: ., m_myWater: ./my, m_proDaytime: ./pro, m_water4Simple: ./simple,
                                    m_water4Advanced: ./advanced, m_low: ./low, m_medium: ./medium, m_high: ./high,
                                    m_reflection: ./reflection, m_refraction: ./refraction, m_skybox: ./skybox,
                                    m_displacement: ./displacement, m_blendedges: ./edges, m_specular: ./specular}
            children:
              - {name: panel}
              - {name: button}
              - {name: my, components: [Toggle]}
              - {name: pro, components: [Toggle]}
              - {name: simple, components: [Toggle]}
              - {name: advanced, components: [Toggle]}
              - {name: low, components: [Toggle]}
              - {name: medium, components: [Toggle]}
              - {name: high, components: [Toggle]}
              - {name: reflection, components: [Toggle]}
              - {name: refraction, components: [Toggle]}
              - {name: skybox, components: [Toggle: {is_on: true}]}
              - {name: displacement, components: [Toggle]}
              - {name: edges, components: [Toggle]}
              - {name: specular, components: [Toggle]}
        )");
        // The Show and Hide groups settle in this frame, so the tests find the panel closed and
        // the button visible.
        Step();
    }
    Toggle& Control(const std::string& name) const {
        return *popup->GetTransform().Find(name)->GetGameObject().GetComponent<Toggle>();
    }
    bool Active(const std::string& name) const {
        return popup->GetTransform().Find(name)->GetGameObject().ActiveSelf();
    }

    Ref<PopupWaterOptions> popup;
};

TEST_F(WaterPopupTest, EnteringShowsTheCurrentPresetOnTheToggles) {
    EXPECT_FALSE(Active("panel"));
    EXPECT_TRUE(Active("button"));
    popup->Enter();
    // My, low and skybox come out off, the others on. The preset's text says nothing about
    // reflections or specular, so those two show the defaults of WaterSettings.
    for (auto [name, on] : std::vector<std::pair<std::string, bool>>{{"my", false},
                                                                     {"advanced", true},
                                                                     {"low", false},
                                                                     {"high", true},
                                                                     {"reflection", true},
                                                                     {"skybox", false},
                                                                     {"specular", true}})
        EXPECT_EQ(Control(name).IsOn(), on) << name;
    popup->ShowClicked();
    EXPECT_TRUE(Active("panel"));
    EXPECT_FALSE(Active("button"));
    popup->HideCkicked();
    EXPECT_FALSE(Active("panel"));
}

TEST_F(WaterPopupTest, TheTogglesEditThePresetAndTheManagerReappliesIt) {
    popup->Enter();
    WaterSettings& preset = *manager->CurrentSettings();

    // The tests call the popup's handlers themselves. The toggle is set first, because the handler
    // reads its state.
    Control("pro").SetIsOn(true);
    popup->ProDaylightSelected(Control("pro"));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));
    // Selecting the type that is already chosen must change nothing.
    popup->ProDaylightSelected(Control("pro"));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));
    Control("my").SetIsOn(false);
    popup->MyWaterSelected(Control("my"));  // a toggle going off selects nothing
    EXPECT_EQ(preset.m_waterType, Type::ProDaytime);
    EXPECT_EQ(manager->WaterType(), Type::ProDaytime);

    Control("low").SetIsOn(true);
    // Low and medium are both on at this point, and medium has to win. High was on from the preset
    // and is turned off, so that it does not decide the result.
    Control("medium").SetIsOn(true);
    Control("high").SetIsOn(false);
    popup->SetQuality();
    // Renderer 1 is the one to read, as the edited preset now has the ProDaytime type although its
    // index is still 3.
    EXPECT_EQ(Renderer(1).Quality, WaterQuality::Medium);

    Control("reflection").SetIsOn(false);
    Control("refraction").SetIsOn(false);
    Control("specular").SetIsOn(false);
    Control("skybox").SetIsOn(true);
    // One call carries all the option toggles over to the preset, and the manager then passes them
    // on to the renderer.
    popup->OnOptionChanged();
    EXPECT_FALSE(preset.m_reflections);
    EXPECT_FALSE(preset.m_refractions);
    EXPECT_FALSE(Renderer(1).Specular);
    EXPECT_TRUE(Renderer(1).ReflectsSky);
}

}  // namespace

namespace {

// Derives from the plain world fixture and not from WaterManagerTest, whose own manager and seas
// would compete with the prefab's for being the current water.
class SeaPresetsTest : public WorldTest {};

TEST_F(SeaPresetsTest, TheAuthoredSeaShowsItsFullLookFirstAndStepsToThePlainOne) {
    MountGameContent();
    auto& sea = Instantiate(Require(Resources::Load<GameObject>("Prefabs/SeaPresets")));
    auto& manager = *sea.GetComponent<WaterManager>();
    // Stops the test here if the number differs, before an index is chosen.
    ASSERT_EQ(manager.SettingsCount(), 4);
    EXPECT_EQ(Water::Current(), sea.GetTransform().Find("full")->GetGameObject().GetComponent<Water>());
    manager.SetCurrentSettingsIndex(0);
    const Water* plain = Water::Current();
    // Has to hold before the next lines, which read through this pointer.
    ASSERT_EQ(plain, sea.GetTransform().Find("plain")->GetGameObject().GetComponent<Water>());
    EXPECT_EQ(plain->Quality, WaterQuality::Low);
    EXPECT_FALSE(plain->Displacement);
}

}  // namespace
