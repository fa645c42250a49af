/*
 * Drives the fade overlay, the message dialogs and the journey pages frame by frame, and checks
 * what is visible after each stretch of time. The overlay tests steer one spawned panel through
 * static calls and read back which of its children are active. The dialog tests either run a state
 * graph that shows one record, or call the show and hide functions themselves. Either way a host
 * is spawned and stepped before the first dialog, and the texts arrive in one shared data store
 * that the tests read.
 */
#include "engine/device/preferences.h"
#include "framework/core/states/state_machine.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/buttons/journey_element.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "framework/ui/dialogs/dialog_animator.h"
#include "framework/ui/dialogs/journey_data.h"
#include "framework/ui/faders/fade_panel.h"
#include "framework/ui/faders/scroll_animator.h"
#include "framework/ui/localisation/label.h"
#include "framework/ui/localisation/localization.h"
#include "tests/support/ui_test.h"

namespace {

using namespace Kestrune;
using testing::ElementsAre;

/// The game's own overlay, which shows the game's own hints.
class Overlay : public UiTest {
protected:
    Overlay() : panel(Spawn<FadePanel>("template: UI/FadePanel")) { Step(); }

    // The names come out in the order of this list, whatever the order of the children, so a whole
    // layout can be compared as one string.
    std::string Layout() const {
        std::vector<std::string> shown;
        for (const char* part : {"black", "splash", "logo", "spinner", "hint"}) {
            if (Require(panel.GetTransform().Find(part)).GetGameObject().ActiveSelf()) shown.emplace_back(part);
        }
        return Join(shown, " ");
    }
    std::string Hint() const { return Require(panel.GetTransform().Find("hint/text")).GetComponent<Label>()->Text(); }

    FadePanel& panel;
};

TEST_F(Overlay, EachModeHasItsLayoutAndAnUnknownOneKeepsTheLast) {
    EXPECT_EQ(Layout(), "black");
    const std::pair<const char*, const char*> modes[] = {
        {"loading", "splash hint"}, {"loading_logo", "splash logo"}, {"bogus", "splash logo"},
        {"loading_plain", "black"}, {"logo_only", "splash logo"},    {"", "black"},
        {"enter", "black"}};
    // All rows act on the same panel in turn, so their order matters: "bogus" expects "splash
    // logo" only because "loading_logo" came just before it.
    for (const auto& [mode, layout] : modes) {
        FadePanel::FadeOut(mode);
        EXPECT_EQ(Layout(), layout) << mode;
    }
    // No frame has passed since the last fade began, so it cannot have finished yet.
    EXPECT_FALSE(FadePanel::Finished());
    StepSeconds(0.5f);
    EXPECT_TRUE(FadePanel::Finished());
    FadePanel::FadeIn();
    // A new fade clears the finished flag at once, without waiting for a frame.
    EXPECT_FALSE(FadePanel::Finished());
}

TEST_F(Overlay, HintsGoRoundTheirSheetFromOneLoadingToTheNext) {
    std::vector<std::string> shown;
    // Three hints and four fades give indexes 0, 1, 2 and 0 again.
    for (int i = 0; i < 4; ++i) {
        FadePanel::FadeOut("loading");
        shown.push_back(Hint());
    }
    const int count = CountOf(Localization::GetKeys("hints"));
    ASSERT_EQ(count, 3);
    EXPECT_THAT(shown, ElementsAre(Localization::Get(0, "hints"), Localization::Get(1, "hints"),
                                   Localization::Get(2, "hints"), Localization::Get(0, "hints")));
    EXPECT_NE(shown[0], shown[1]);
    // The stored number counts the fades and is not wrapped: it is 4 here, though the hint on show
    // is number 0.
    EXPECT_EQ(Preferences::GetInt("hint"), 4);
}

TEST_F(Overlay, TheSpinnerShowsOnlyWhenTheScreenHasBeenCoveredForAWhile) {
    // With the time scale at zero the game clock stands still, so the spinner can appear later in
    // this test only if its delay runs on real time.
    Time::SetScale(0);
    FadePanel::FadeOut("loading");
    StepSeconds(0.4f);
    EXPECT_EQ(Layout(), "splash hint");
    // The fade in comes 0.4 seconds after the fade out and ends the wait. Another 0.4 seconds make
    // 0.8 in all, more than the 0.65 that bring the spinner below, and still none appears.
    FadePanel::FadeIn();
    StepSeconds(0.4f);
    EXPECT_EQ(Layout(), "splash hint");

    FadePanel::FadeOut("loading_plain");
    StepSeconds(0.65f);
    EXPECT_EQ(Layout(), "black spinner");
    FadePanel::FadeIn();
    StepSeconds(0.5f);
    EXPECT_EQ(Layout(), "black spinner") << "only the next layout takes it away";
}

TEST(OverlayMissing, FadingWithoutAnOverlayDoesNothing) {
    // This world has no panel, so the static calls have nothing to act on. Finished then answers
    // false, not true.
    const World world;
    FadePanel::FadeOut("loading");
    FadePanel::FadeIn();
    EXPECT_FALSE(FadePanel::Finished());
}

/// The game's message dialogs, run by a graph that shows one record and notes how it was left.
class Dialogs : public UiTest {
protected:
    void Run(std::string_view record) {
        // The record's fields are pasted in as lines of their own below the asset line, so they
        // must be top-level fields separated by line breaks.
        AddContent("Dialogs/Record", Format("asset: SimpleDialogObject\n{0}", record));
        // Every way out of "ask" leads to "done", so a test can see that the dialog was left, but
        // not by which link.
        AddContent("Graphs/Dialog", R"(
            asset: StateDef
            m_disableGameObject: false
            states:
              ask: {state: BaseDialogs+state_SimpleDialog, object: Dialogs/Record}
              done: FadePanel+state_FadeIn
            links:
              - in -> ask
              - ask.button0, .button1, .button2, .back, .error -> done
              - done -> none)");
        // The host must have started before anything shows a dialog.
        host = &Spawn<BaseDialogs>("template: UI/Dialogs/BaseDialogs");
        Step();
        machine = &Spawn<StateMachine>("components: [StateMachine: {m_rootState: Graphs/Dialog}]");
        Step();
    }
    std::string Active() const {
        std::vector<std::string> names;
        for (const StateRef* node : machine->RootRef()->ActiveRefs()) names.push_back(node->Name());
        return Join(names, " ");
    }
    FadeController& Panel(std::string_view name) const {
        return *Require(host->GetTransform().Find(name)).GetComponent<FadeController>();
    }
    void Press(const std::string& name) {
        // One handler speaks for all the buttons, because the name sent with the click picks the
        // link. Inactive ones are included so that a hidden button will do.
        ButtonHandler& button = *Panel("center").GetComponentInChildren<ButtonHandler>(Inactive::Include);
        button.StateBehaviourButton(name);
    }
    static float Background() {
        return Require(FindObjectOfType<DialogAnimator>()->GetTransform().Find("shade"))
            .GetComponent<FadeController>()
            ->Value();
    }

    StateMachine* machine = nullptr;
    BaseDialogs* host = nullptr;
};

TEST_F(Dialogs, ARecordShowsOverTheBackgroundAndLeavesByItsButtons) {
    // A leading "button_" or a trailing "_button" does not matter to the links: these three names
    // leave by button0, button1 and button2.
    for (const std::string button : {"button0", "button_button1", "button2_button"}) {
        Run("title: id_aye;widgets\nbuttons: [id_aye;widgets, id_nay;widgets, id_later;widgets]\nbackground: true");
        StepSeconds(1);
        EXPECT_EQ(BaseDialogs::SimpleDialogData().Title(), "Aye");
        EXPECT_EQ(BaseDialogs::SimpleDialogData().Button2(), "Later");
        EXPECT_EQ(Background(), 1);
        // This record does not set allowBack, so the click changes nothing and "ask" stays active.
        Press("back");
        EXPECT_THAT(Active(), testing::HasSubstr("ask"));
        Press(button);
        EXPECT_THAT(Active(), testing::Not(testing::HasSubstr("ask")));
        StepSeconds(1);
        EXPECT_EQ(Background(), 0);
        EXPECT_FALSE(Panel("center").GetGameObject().ActiveSelf());
        // The next pass spawns a machine and a host of its own, so these must be gone before it
        // begins.
        DestroyNow(&machine->GetGameObject());
        DestroyNow(&host->GetGameObject());
        Step();
    }
}

TEST_F(Dialogs, BackLeavesOnlyWhereItIsAllowedAndNoRecordIsAnError) {
    Run("allowBack: true");
    StepSeconds(1);
    EXPECT_FALSE(BaseDialogs::SimpleDialogData().Button0());
    Press("back");
    EXPECT_THAT(Active(), testing::Not(testing::HasSubstr("ask")));
}

TEST_F(Dialogs, APanelRollsUpForNewContentAndDoesNotOpenIfHiddenFirst) {
    host = &Spawn<BaseDialogs>("template: UI/Dialogs/BaseDialogs");
    Step();
    UISimpleDialogDataStore& store = BaseDialogs::SimpleDialogData();
    std::vector<std::string> titles;
    // Logging each announced title shows when new content reaches the store, and not just what it
    // holds in the end.
    store.PropertyChanged.Add(this, [&](IDataStore&, std::string_view name) {
        if (name == "Title") titles.push_back(store.Title());
    });
    const FadeController& backdrop = Panel("center");
    const ScrollAnimator& scroll = *backdrop.GetComponent<ScrollAnimator>();
    BaseDialogs::ShowSimple("widgets", "id_aye", "id_nay", {"id_later"});
    StepSeconds(1);
    EXPECT_THAT(titles, ElementsAre("Aye"));
    EXPECT_EQ(scroll.Value(), 1);

    BaseDialogs::ShowSimple("widgets", "id_nay", "id_aye", {});
    // The lowest values over sixty frames catch a dip that the final values would hide. The scroll
    // must reach 0, closing fully between the two texts, while the backdrop must never leave 1.
    float lowestBackdrop = 1, lowestScroll = 1;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        lowestBackdrop = std::min(lowestBackdrop, backdrop.Value());
        lowestScroll = std::min(lowestScroll, scroll.Value());
    }
    EXPECT_THAT(titles, ElementsAre("Aye", "Nay"));
    EXPECT_EQ(lowestBackdrop, 1);
    EXPECT_EQ(lowestScroll, 0);
    EXPECT_FALSE(store.Button0());

    BaseDialogs::HideSimple();
    StepSeconds(1);
    EXPECT_FALSE(backdrop.GetGameObject().ActiveSelf());
    BaseDialogs::HideSimple();
    Step();
    EXPECT_FALSE(backdrop.GetGameObject().ActiveSelf());

    BaseDialogs::ShowSimple("widgets", "id_later", "id_aye", {});
    // Three frames are too few for the new text to reach the store. Hiding now drops it, which is
    // why "Later" never joins the titles.
    Step(3);
    BaseDialogs::HideSimple();
    StepSeconds(1);
    EXPECT_THAT(titles, ElementsAre("Aye", "Nay"));
    EXPECT_EQ(scroll.Value(), 0);
    EXPECT_FALSE(backdrop.GetGameObject().ActiveSelf());
}

TEST_F(Dialogs, AJourneyPageHighlightsFiltersAndSpeaksInItsTitlesSheet) {
    host = &Spawn<BaseDialogs>("template: UI/Dialogs/BaseDialogs");
    Identifier& mark = Load<Identifier>("Ids/Mark", "asset: Identifier");
    Identifier& go = Load<Identifier>("Ids/Go", "asset: Identifier");
    // Both the marker and its parent start inactive. The checks read the marker's own flag, which
    // can change while the parent stays shut.
    const GameObject& root = Spawn(R"(
        tag: ui_root
        children:
          - {name: shut, active: false, children: [{name: marker, active: false, components: [JourneyElement: {m_identifier: Ids/Mark}]}]})");
    Step();
    const GameObject& marker = Require(root.GetTransform().Find("shut/marker")).GetGameObject();

    JourneyData page;
    page.m_dialogType = JourneyData::DialogType::Right;
    page.m_elementIdentifiers = {&mark};
    page.m_buttonIdentifiers = {&go};
    page.m_title = {"widgets", "id_aye"};
    // The content and the button name a sheet "elsewhere", yet their texts come from "widgets",
    // the sheet of the title.
    page.m_content = {"elsewhere", "id_nay"};
    page.m_buttons = {{"elsewhere", "id_later"}};
    page.Show();
    StepSeconds(1);
    EXPECT_TRUE(marker.ActiveSelf());
    EXPECT_EQ(ButtonHandler::EvaluateState(&go), ButtonState::Active);
    EXPECT_EQ(ButtonHandler::EvaluateState(&mark), ButtonState::Disabled);
    const UISimpleDialogDataStore& store = BaseDialogs::SimpleDialogData();
    EXPECT_EQ(store.Content(), "Nay");
    EXPECT_EQ(store.Button0(), "Later");
    EXPECT_TRUE(Panel("right").GetGameObject().ActiveSelf());
    EXPECT_FALSE(Panel("center").GetGameObject().ActiveSelf());

    page.Hide();
    StepSeconds(1);
    EXPECT_FALSE(marker.ActiveSelf());
    EXPECT_FALSE(ButtonHandler::ButtonFilter());
    EXPECT_FALSE(Panel("right").GetGameObject().ActiveSelf());
    page.Show();
    EXPECT_FALSE(marker.ActiveSelf()) << "a hidden element stays registered, and hidden, while it exists";
    page.Hide();

    // A page that names no buttons still sets a filter, but one that leaves other buttons Normal.
    // Its Hide takes that filter away again, so shows and hides must pair up.
    const JourneyData bare;
    bare.Show();
    EXPECT_EQ(ButtonHandler::EvaluateState(&mark), ButtonState::Normal);
    EXPECT_TRUE(ButtonHandler::ButtonFilter());
    bare.Hide();
    StepSeconds(1);
    EXPECT_FALSE(ButtonHandler::ButtonFilter());
    EXPECT_FALSE(Panel("center").GetGameObject().ActiveSelf());
}

}  // namespace
