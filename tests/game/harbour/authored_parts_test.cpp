/*
 * Proves that a part left out of harbour content is reported twice: by the content check as the
 * files are read, and by the log once play needs the part. One list of cases drives both tests; a
 * case holds a whole object, the text to cut from it, the wording expected and what makes play
 * need the part. The first test writes the cut objects to separate files and runs the check once.
 * The second spawns them one after another in a single world, so it clears up after each case, and
 * the case that destroys the main camera has to stay last.
 */
#include "engine/assets/content_check.h"
#include "framework/core/states/state_machine.h"
#include "framework/motion/cameras/camera_controller.h"
#include "game/harbour/boosts_manager.h"
#include "game/harbour/harbor_scene.h"
#include "game/harbour/harbor_ui.h"
#include "game/harbour/lucky_dip_spinner.h"
#include "game/harbour/ships_ui.h"
#include "game/items/ship_item.h"
#include "tests/game/harbour/harbour_fixture.h"

namespace {

using testing::HasSubstr;

/// For the helpers below, which add content outside a test.
struct Content : WorldTest {
    using WorldTest::AddContent;
};

/// The pre-battle panel with every part it names.
constexpr std::string_view Boosts = R"(
    name: boosts
    components:
      - BoostsManager: {m_dialog: ./dialog, m_buyBoostButton: ./buy, m_buyWeaponButton: ./buy_weapon,
                        m_boostLuckyDip: ./dip, m_boostData: Data/boosts, m_boostSpinner: ./wheel,
                        m_weaponSpinner: ./weapon_wheel, m_boostsQuest: Quests/boosts, m_weaponDescriptionRect: ./about}
    children:
      - {name: dialog, components: [GameObjectGroups: {m_groups: [{Name: boosts, Objects: [./list]}]},
                                    CanvasGroup: {}, FadeController: {m_canvasGroup: .}], children: [{name: list}]}
      - {name: buy}
      - {name: buy_weapon}
      - {name: dip}
      - {name: wheel, components: [LuckyDipSpinner: {m_spinner: ., m_selectionWeights: [1]}]}
      - {name: weapon_wheel, components: [LuckyDipSpinner: {m_spinner: ., m_selectionWeights: [1]}]}
      - {name: about, components: [RectTransform: {}, ScrollRect: {content: ./text}],
         children: [{name: text, components: [RectTransform: {}]}]})";

// Stands alone, apart from the wheels inside Boosts, so that cutting its m_spinner leaves a single
// faulty wheel and the log has to name the spawned object itself.
constexpr std::string_view Wheel =
    "{name: wheel, components: [LuckyDipSpinner: {m_spinner: ., m_selectionWeights: [1]}]}";

/// The harbour's quay with every part it names.
constexpr std::string_view Quay = R"(
    name: quay
    components:
      - HarborScene: {m_shipLocator: ./ship, m_cameraLocator: ./view, m_crew: ./crew, m_tools: ./tools, m_ammo: ./ammo}
    children:
      - {name: ship}
      - {name: view, components: [CameraPos]}
      - {name: crew, components: [GameObjectGroups: {m_groups: [{Name: g0}]}]}
      - {name: tools, components: [GameObjectGroups: {m_groups: [{Name: g0}]}]}
      - {name: ammo, components: [GameObjectGroups: {m_groups: [{Name: g0}]}]})";

/// The harbour screen with every panel it names, and the fleet menu with its own.
std::string Screen() {
    // Each panel name is used twice: m_menu adds "m_menu: ./m_menu, " to the fields and a child
    // named m_menu for that path to find. The trailing comma matters, because the cases cut a
    // field together with its comma.
    std::string fields, children;
    for (std::string_view panel : {"m_menu", "m_shipsMenu", "m_upgradesMenu", "m_customizeMenu", "m_itemsMenu",
                                   "m_harborUI", "m_ownedStages", "m_colorVariants", "m_generalVariants",
                                   "m_cannonVariants", "m_tierButtons", "m_shipPropertiesPanel", "m_itemsProgress"}) {
        fields += Format("{0}: ./{0}, ", panel);
        // Doubled braces come out of Format as single ones. Only m_tierButtons gets the extra
        // TierButtonStrip, so that text occurs once and cutting it can hit no other panel.
        children += Format("{{name: {0}, components: [CanvasGroup: {{}}, FadeController: {{m_canvasGroup: .}}{1}]}}, ",
                           panel, panel == "m_tierButtons" ? ", TierButtonStrip: {}" : "");
    }
    // The fleet child reaches the panels through "../", since they are its siblings and not its
    // children.
    return Format(R"({{name: screen, components: [HarborUI: {{{0}m_fader: ./fader, m_cameraButton: ./camera,
        m_harborData: Data/harbour}}], children: [{1}{{name: fader, components: [CanvasGroup: {{}}]}},
        {{name: camera, components: [RectTransform: {{}}]}}, {{name: fleet, components: [ShipsUI: {{
        m_shipPanel: ../m_shipsMenu, m_propertiesPanel: ../m_shipPropertiesPanel, m_tierButtons: ../m_tierButtons}}]}}]}})",
                  fields, children);
}

/// Runs a graph of the flow state, and of the state within it when there is one, entered by that entry.
void RunFlow(std::string_view flow, std::string_view inner = {}, std::string_view entry = {}) {
    // A new number for each call gives each graph its own path, so one case never loads the graph
    // that an earlier case added.
    static int graphs = 0;
    const std::string path = Format("Graphs/Flow{0}", ++graphs);
    // A bare name is taken as a state of BoostsManager: state_BoostFlow becomes
    // BoostsManager+state_BoostFlow. A name that already has a plus, such as
    // HarborUI+state_UIFader, is used as it is.
    const std::string state =
        flow.find('+') == std::string_view::npos ? Format("BoostsManager+{0}", flow) : std::string(flow);
    if (inner.empty()) {
        Content::AddContent(path, Format("{{asset: StateDef, m_disableGameObject: false, states: {{flow: {0}}}, "
                                         "links: [in -> flow]}}",
                                         state));
    } else {
        // The entry ends the link, as in "in -> inner.boost", so a caller that gives an inner
        // state must give an entry too.
        Content::AddContent(
            path, Format("{{asset: StateDef, m_disableGameObject: false, links: [in -> flow], states: {{flow: "
                         "{{class: {0}, states: {{inner: BoostsManager+{1}}}, links: [in -> inner.{2}]}}}}}}",
                         state, inner, entry));
    }
    Content::AddContent(path + "Machine", Format("components: [StateMachine: {{m_rootState: {0}}}]", path));
    // The machine is not handed back; the play test finds it by type and destroys it.
    Instantiate(Require(Resources::Load<GameObject>(path + "Machine")));
}

/// One part that content leaves out, and what in play needs it.
struct Case {
    std::string content;  ///< The object, whole but for the part.
    // Exact text, of which the first occurrence is removed. Empty text removes nothing, and the
    // object is used whole.
    std::string_view cut;
    std::string_view missing;  ///< As the log names it.
    std::string_view problem;  ///< As the check gives it; none when the check leaves it to play.
    // Brings the spawned object to the point where it needs the part; it may do nothing when
    // starting the object is enough.
    std::function<void(GameObject&)> play;
    std::string_view owner = {};  ///< Below the object, where the part is missing.
};

template <class T>
T& On(GameObject& object) {
    // Inactive children are searched as well, and the component need not be on the root: ShipsUI
    // sits on the screen's fleet child.
    return Require(object.GetComponentInChildren<T>(Inactive::Include));
}

std::vector<Case> Cases() {
    const auto field = [](std::string_view content, std::string_view cut, std::string_view name,
                          std::function<void(GameObject&)> play) {
        // For a plain field, the log and the check both use the field's name. The content is
        // copied into the case because Screen() builds its text at run time, while the cut and the
        // names are views of literals and outlive this function.
        return Case{std::string(content), cut, name, name, std::move(play)};
    };
    // Selecting no boost is enough to need both the buy button and the boost data, so two cases
    // share this.
    const auto select = [](GameObject& panel) { On<BoostsManager>(panel).SetSelectedBoost(nullptr); };
    const auto start = [](GameObject&) {};  // the step after it starts the object
    const std::string screen = Screen();
    // A cut takes one comma with it so that what remains still parses: normally the comma after
    // the field, but the one before it for a field that ends its list, such as m_ammo.
    return {
        field(Boosts, "m_dialog: ./dialog,", "m_dialog",
              [](GameObject& panel) { On<BoostsManager>(panel).Show("boosts"); }),
        field(Boosts, "m_buyBoostButton: ./buy,", "m_buyBoostButton", select),
        field(Boosts, "m_boostData: Data/boosts,", "m_boostData", select),
        field(Boosts, "m_buyWeaponButton: ./buy_weapon,", "m_buyWeaponButton",
              [](GameObject&) { RunFlow("state_WeaponFlow"); }),
        field(Boosts, "m_boostLuckyDip: ./dip,", "m_boostLuckyDip", [](GameObject&) { RunFlow("state_BoostFlow"); }),
        field(Boosts, "m_boostSpinner: ./wheel,", "m_boostSpinner",
              [](GameObject&) { RunFlow("state_BoostFlow", "state_LuckyDip", "boost"); }),
        field(Boosts, "m_weaponSpinner: ./weapon_wheel,", "m_weaponSpinner",
              [](GameObject&) { RunFlow("state_WeaponFlow", "state_LuckyDip", "weapon"); }),
        field(Boosts, ", m_weaponDescriptionRect: ./about", "m_weaponDescriptionRect",
              [](GameObject&) { RunFlow("state_WeaponFlow", "state_WeaponInfo", "info"); }),
        field(Boosts, "m_boostsQuest: Quests/boosts,", "m_boostsQuest",
              [](GameObject& panel) { On<BoostsManager>(panel).RequestBoostFlow(); }),
        {std::string(Boosts), "GameObjectGroups: {m_groups: [{Name: boosts, Objects: [./list]}]},",
         "GameObjectGroups on m_dialog", "m_dialog needs a GameObjectGroups",
         [](GameObject& panel) { On<BoostsManager>(panel).Show("boosts"); }},
        field(Wheel, "m_spinner: .,", "m_spinner", [](GameObject& wheel) { On<LuckyDipSpinner>(wheel).Spin(); }),
        field(Quay, "m_shipLocator: ./ship,", "m_shipLocator",
              [](GameObject& quay) { On<HarborScene>(quay).CreateShip(ShipManager::Instance().CurrentLoadout()); }),
        field(Quay, "m_cameraLocator: ./view,", "m_cameraLocator", start),
        field(Quay, "m_crew: ./crew,", "m_crew", start),
        field(Quay, "m_tools: ./tools,", "m_tools", start),
        field(Quay, ", m_ammo: ./ammo", "m_ammo", start),
        field(screen, "m_cameraButton: ./camera,", "m_cameraButton",
              [](GameObject&) { RunFlow("HarborUI+state_UIFader"); }),
        field(screen, "m_harborUI: ./m_harborUI,", "m_harborUI", [](GameObject& ui) { On<HarborUI>(ui).Show(); }),
        {screen, ", TierButtonStrip: {}", "TierButtonStrip on m_tierButtons", "m_tierButtons needs a TierButtonStrip",
         [](GameObject& ui) {
             // Entering and leaving are both played, yet the test still accepts only one error for
             // the pair.
             On<ShipsUI>(ui).Enter();
             On<ShipsUI>(ui).Exit();
         },
         "/fleet"},
        // Last, as it takes the main camera away: the quay's own controller may be left to that camera's.
        {std::string(Quay), "", "m_cameraController, nor a CameraController on the main camera", "",
         [](GameObject&) { DestroyNow(&Require(CameraController::Main()).GetGameObject()); }},
    };
}

std::string Without(const Case& test) {
    std::string content = test.content;
    const size_t at = content.find(test.cut);
    // If the content is reworded and the cut no longer matches, the case stops here instead of
    // quietly testing a whole object.
    if (at == std::string::npos) throw std::logic_error(Format("no \"{0}\" to cut", test.cut));
    return content.erase(at, test.cut.size());
}

/// What the parts name that is not theirs.
void AddNamed() {
    // These paths are named by Boosts and Screen(). They must exist, or the objects would have
    // more missing than the one part cut from them.
    Content::AddContent("Data/boosts", "asset: UIBoostDataStore");
    Content::AddContent("Quests/boosts", "asset: BaseQuest");
    Content::AddContent("Data/harbour", "asset: UIHarborDataStore");
}

using AuthoredParts = WorldTest;

TEST_F(AuthoredParts, TheCheckNamesEachPartThatContentLeavesOutAtItsObjectsLine) {
    AddNamed();
    const std::vector<Case> cases = Cases();
    // The file name is the case's index, which ties a reported problem back to its case.
    for (int i = 0; i < CountOf(cases); ++i) AddContent(Format("Parts/{0}", i), Without(cases[i]));
    AddContent("Parts/whole", Boosts);
    AddContent("Parts/whole_screen", Screen());
    const std::vector<std::string> problems = ContentCheck::Run();
    const auto of = [&](std::string_view file) {
        std::vector<std::string> found;
        // The ".yaml:" after the name keeps similar files apart: "Parts/1.yaml:" does not match
        // Parts/10, and "whole" does not match whole_screen.
        for (const std::string& problem : problems)
            if (problem.starts_with(Format("Parts/{0}.yaml:", file))) found.push_back(problem);
        return found;
    };
    for (int i = 0; i < CountOf(cases); ++i) {
        // Some parts can be known to be missing only in play, so the check must stay silent. The
        // case here is the uncut Quay, which thereby also shows that the whole quay passes.
        if (cases[i].problem.empty()) {
            EXPECT_THAT(of(std::to_string(i)), testing::IsEmpty()) << cases[i].missing;
            continue;
        }
        // Exactly one problem is allowed per file. Case 0 has to give "Parts/0.yaml:", a line
        // number and then text that starts with m_dialog. The problem text goes into the pattern
        // unescaped, so it must hold no regex characters.
        EXPECT_THAT(
            of(std::to_string(i)),
            testing::ElementsAre(testing::MatchesRegex(Format("Parts/{0}\\.yaml:[0-9]+: {1}.*", i, cases[i].problem))))
            << cases[i].missing;
    }
    // The uncut objects give no problems, so those found above come from the cuts.
    for (std::string_view whole : {"whole", "whole_screen"}) EXPECT_THAT(of(whole), testing::IsEmpty()) << whole;
}

/// In play, with the harbour's hawk as the current ship and the main camera.
class PartsInPlay : public HarbourTest {
protected:
    PartsInPlay() {
        AddNamed();
        // The quay names no camera controller of its own, so its cases depend on this one on the
        // main camera.
        Spawn<CameraController>("{tag: MainCamera, components: [Camera: {fieldOfView: 45}, CameraController]}");
        AddContent("Prefabs/HawkModel", "components: [Ship]");
        // The m_shipLocator case creates the current loadout's ship, which needs a model to be
        // made from.
        Get<ShipItem>("hawk_1").ShipModel = PrefabResource("Prefabs/HawkModel");
    }
};

TEST_F(PartsInPlay, EachPartThatContentLeavesOutIsLoggedWithTheObjectsPathWhenPlayNeedsIt) {
    for (const Case& test : Cases()) {
        GameObject& object = Spawn(Without(test));
        test.play(object);
        // Gives the object time to start, which is all that the start cases need, and gives a flow
        // set going by the case time to enter its states.
        StepSeconds(1);
        // One error and no more, so a follow-on error fails the case as well. The " (" straight
        // after the path rules out a match on a deeper child; for the tier buttons the path has to
        // end in /fleet.
        EXPECT_THAT(TakeErrors(),
                    testing::ElementsAre(testing::AllOf(HasSubstr(object.Path() + std::string(test.owner) + " ("),
                                                        HasSubstr("gives it no " + std::string(test.missing)))))
            << test.missing;
        // The machines go before the object, so that no flow is left running on a panel that has
        // been destroyed.
        for (StateMachine* machine : FindObjectsOfType<StateMachine>()) DestroyNow(&machine->GetGameObject());
        DestroyNow(&object);
        // The boost and weapon flows stop time on entry, so the scale is set back for the next
        // case whatever this one left behind.
        Time::SetScale(1);
    }
}

}  // namespace
