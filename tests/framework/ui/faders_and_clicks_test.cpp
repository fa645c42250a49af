/*
 * Checks faders, the click bus and a set of small widgets by stepping a world and reading values,
 * flags and logs of events. A fader is given a direction by show or hide, and the frames that
 * follow carry its value there. A click enters through a button, which refuses it or offers it to
 * the listeners, depending on filters and locks that are static and so shared by all buttons. The
 * widget tests mostly feed in the extremes, such as no frames, no duration, no distance or no
 * entries.
 */
#include "engine/assets/content_check.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/text/text.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/buttons/component_filter.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/dialogs/dialog_animator.h"
#include "framework/ui/effects/flip_books.h"
#include "framework/ui/effects/highlights.h"
#include "framework/ui/faders/fade_controller.h"
#include "framework/ui/faders/scroll_animator.h"
#include "framework/ui/game_settings.h"
#include "framework/ui/widgets/ammo_info.h"
#include "framework/ui/widgets/credits.h"
#include "framework/ui/widgets/gold_award.h"
#include "framework/ui/widgets/timed_switches.h"
#include "tests/support/ui_test.h"

namespace {

using namespace Kestrune;
using testing::ElementsAre;

class Faders : public UiTest {
protected:
    FadeController& Fader(std::string_view fields = "") {
        // Doubled braces are how Format writes a single one. The extra fields bring their own
        // leading comma, so an empty argument leaves a valid list.
        return Spawn<FadeController>(Format("components: [CanvasGroup, FadeController: {{m_canvasGroup: .{0}}}]",
                                            fields.empty() ? "" : ", " + std::string(fields)));
    }
    void Count(ItemController& fader) {
        // The value is noted at the moment of finishing, so 0 in the log stands for a finished
        // hide and 1 for a finished show.
        fader.OnFinished.Add(this, [this](ItemController& finished) { finishes.push_back(finished.Value()); });
    }
    std::vector<float> finishes;
};

TEST_F(Faders, RunOnRealTimeAndFinishOncePerTransition) {
    Time::SetScale(0);
    FadeController& fader = Fader();
    Count(fader);
    fader.Show();
    // A tenth of a second leaves the value part of the way up, so the hide below interrupts the
    // show. An interrupted show reports nothing, which is why the log starts with the 0 of the
    // hide.
    StepSeconds(0.1f);
    EXPECT_GT(fader.Value(), 0.2f);
    EXPECT_LT(fader.Value(), 0.8f);
    fader.Hide();
    StepSeconds(0.3f);
    // The fader is already hidden, so this starts no transition and adds nothing to the log.
    fader.Hide();
    Step();
    EXPECT_THAT(finishes, ElementsAre(0));
    // The immediate calls report even where the value does not change: this one adds a second 0,
    // and the next adds the 1, both without a frame in between.
    fader.HideImmediate();
    fader.ShowImmediate();
    EXPECT_THAT(finishes, ElementsAre(0, 0, 1));
}

TEST_F(Faders, ATransitionBegunInsideOnFinishedGetsItsOwn) {
    // With this flag the object is switched off once it is hidden. The show begun by the handler
    // has to win over that, so the object must still be active afterwards.
    FadeController& fader = Fader("m_disableOnHide: true");
    fader.Show();
    StepSeconds(0.3f);
    fader.OnFinished.Add(this, [&](ItemController&) {
        // The check of the mode keeps this from looping, as the end of the new show must not start
        // yet another one.
        if (fader.Mode() == ItemController::ItemMode::Hide) fader.Show();
    });
    // The counter is added after the handler that restarts the fader, and it still logs 0, because
    // Show only sets a direction and does not move the value by itself.
    Count(fader);
    fader.Hide();
    StepSeconds(0.3f);
    EXPECT_TRUE(fader.GetGameObject().ActiveSelf());
    StepSeconds(0.3f);
    EXPECT_THAT(finishes, ElementsAre(0, 1));
    EXPECT_EQ(fader.Value(), 1);
}

TEST_F(Faders, AGroupTakesInputUntilItIsFullyHidden) {
    FadeController& fader = Fader();
    const CanvasGroup& group = *fader.GetComponent<CanvasGroup>();
    Step();
    EXPECT_FALSE(group.Interactable());
    fader.Show();
    Step();
    // Input opens on the first frame of a show, long before the alpha reaches 1.
    EXPECT_TRUE(group.Interactable() && group.BlocksRaycasts());
    StepSeconds(0.3f);
    EXPECT_EQ(group.Alpha(), 1);
    fader.Hide();
    // Six frames are less than a whole hide, so the group still takes input here.
    Step(6);
    EXPECT_TRUE(group.Interactable());
    StepSeconds(0.2f);
    EXPECT_FALSE(group.Interactable() || group.BlocksRaycasts());
    EXPECT_EQ(group.Alpha(), 0);
}

TEST_F(Faders, BackgroundRaisesNestAndTheBlurFollowsIt) {
    auto& animator = Spawn<DialogAnimator>(R"(
        components: [DialogAnimator: {m_background: ./background}]
        children: [{name: background, components: [CanvasGroup, FadeController: {m_canvasGroup: .}]}])");
    const FadeController& background = *animator.GetGameObject().GetTransform().Child(0).GetComponent<FadeController>();
    // Two raises and one lowering leave a depth of one, so the background must still be fully
    // shown.
    DialogAnimator::ShowBackground();
    DialogAnimator::ShowBackground();
    DialogAnimator::HideBackground();
    StepSeconds(0.3f);
    EXPECT_EQ(background.Value(), 1);
    DialogAnimator::HideBackground();
    // This lowering is one too many and must not be counted. At a depth of -1 the single raise
    // below would only get back to 0, and the background would stay hidden.
    DialogAnimator::HideBackground();
    StepSeconds(0.3f);
    EXPECT_EQ(background.Value(), 0);
    DialogAnimator::ShowBackground();
    StepSeconds(0.3f);
    EXPECT_EQ(background.Value(), 1);
}

/// A listener on the click bus, with a priority or without.
class Listener final : public Tracked, public IButtonHandlerPriority {
public:
    Listener(std::vector<std::string>& heard, std::string name, int priority, bool takes)
        : m_heard(heard), m_name(std::move(name)), m_priority(priority), m_takes(takes) {
        // Joining the bus in the constructor makes the order of the declarations in a test the
        // order in which its listeners joined.
        ButtonHandler::OnButtonClick->Add(this, &Listener::Handle);
    }
    int Priority() const override { return m_priority; }

private:
    // The answer decides whether the click goes on: true takes it, and the listeners behind this
    // one never hear it.
    bool Handle(std::string_view, ButtonHandler&) {
        m_heard.push_back(m_name);
        return m_takes;
    }
    std::vector<std::string>& m_heard;
    std::string m_name;
    int m_priority;
    bool m_takes;
};

class Clicks : public UiTest {
protected:
    Identifier& Id(const std::string& name) { return Load<Identifier>(name, "asset: Identifier"); }
    /// With `lockedLook`, a look of its own for a lock.
    ButtonHandler& Button(const std::string& identifier, bool lockedLook = false) {
        // The look for a lock needs both its group and its child, since the group refers to
        // ./locked. The two inserts are therefore filled or left empty together.
        return Spawn<ButtonHandler>(Format(R"(
            components:
              - GameObjectGroups: {{m_groups: [{{Name: normal, Objects: [./normal]}}, {{Name: disabled, Objects: [./disabled]}},
                                               {{Name: enabled, Objects: [./enabled]}}{1}]}}
              - ButtonHandler: {{ButtonIdentifier: {0}, m_groups: .}}
            children: [{{name: normal}}, {{name: disabled}}, {{name: enabled}}{2}])",
                                           identifier, lockedLook ? ", {Name: locked, Objects: [./locked]}" : "",
                                           lockedLook ? ", {name: locked}" : ""));
    }
    // This names the first active child in order, so it tells the look only once the handler has
    // switched the others off. That takes a frame after spawning.
    static std::string Look(const ButtonHandler& button) {
        for (const Transform* child : button.GetTransform().Children()) {
            if (child->GetGameObject().ActiveSelf()) return child->GetGameObject().Name();
        }
        return "none";
    }
    std::vector<std::string> heard;
};

TEST_F(Clicks, GoToPrioritiesFirstAndThenToTheLatestListener) {
    ButtonHandler& button = Button("");
    Listener early(heard, "early", 0, false);
    // This listener has no priority at all. It joins after "early" and is still heard after it, so
    // having none ranks below a priority of 0 and is not the same as 0.
    struct Plain final : Tracked {
        explicit Plain(std::vector<std::string>& heard) {
            ButtonHandler::OnButtonClick->Add(this, [&heard](std::string_view, ButtonHandler&) {
                heard.push_back("plain");
                return false;
            });
        }
    } plain(heard);
    Listener high(heard, "high", ButtonHandler::High, false);
    Listener highest(heard, "highest", ButtonHandler::Highest, false);
    // This has the same priority as "high" but joined later, so it is heard before it.
    Listener late(heard, "late", ButtonHandler::High, false);
    button.StateBehaviourButton("x");
    EXPECT_THAT(heard, ElementsAre("highest", "late", "high", "early", "plain"));

    heard.clear();
    // The taker is the latest of the High listeners. "highest" hears the click first and lets it
    // pass, then the taker ends it, and the other four hear nothing.
    Listener taker(heard, "taker", ButtonHandler::High, true);
    button.StateBehaviourButton("x");
    EXPECT_THAT(heard, ElementsAre("highest", "taker"));
}

TEST_F(Clicks, LocksAndFiltersDecideTheStateAtOnceAndTheLookFourFramesLater) {
    Identifier &first = Id("First"), &second = Id("Second"), &other = Id("Other");
    ButtonHandler &a = Button("First"), &b = Button("Second"), &c = Button("Other"), &bare = Button("");
    Step();
    Listener listener(heard, "listener", 0, true);
    EXPECT_EQ(Look(a), "normal");

    // Order within a filter counts: the first identifier makes its button Active, while the second
    // leaves its button Normal.
    ButtonHandler::PushButtonFilters({&first, &second});
    ButtonHandler::LockButtons({&other});
    EXPECT_EQ(a.State(), ButtonState::Active);
    EXPECT_EQ(b.State(), ButtonState::Normal);
    // This button is both locked and left out of the filter, and the lock wins.
    EXPECT_EQ(c.State(), ButtonState::Locked);
    // A button without an identifier cannot be named by a filter, so a filter like this one
    // disables it.
    EXPECT_EQ(bare.State(), ButtonState::Disabled);
    // Refused clicks never reach the bus. Three buttons are pressed in all, and the listener hears
    // only the one from the Active button.
    for (ButtonHandler* refused : {&c, &bare}) refused->StateBehaviourButton("refused");
    a.StateBehaviourButton("taken");
    EXPECT_THAT(heard, ElementsAre("listener"));
    // The state is worked out whenever it is asked for, but the look lags behind: it is unchanged
    // after three frames and follows on the fourth.
    Step(3);
    EXPECT_EQ(Look(a), "normal");
    Step();
    EXPECT_EQ(Look(a), "enabled");
    EXPECT_EQ(Look(bare), "disabled");

    // Being named by a filter does not lift a lock.
    ButtonHandler::PushButtonFilters({&other});
    EXPECT_EQ(c.State(), ButtonState::Locked);
    ButtonHandler::PopButtonFilters();
    ButtonHandler::PopButtonFilters();
    // Two filters were pushed and this is the third pop, so taking from an empty stack has to be
    // harmless.
    ButtonHandler::PopButtonFilters();
    EXPECT_FALSE(ButtonHandler::ButtonFilter());
    EXPECT_EQ(bare.State(), ButtonState::Normal);
    // Locks are kept apart from the filters, so this one has outlived all the pops and needs
    // lifting by itself.
    ButtonHandler::UnLockAllButtons();
    EXPECT_EQ(c.State(), ButtonState::Normal);
}

TEST_F(Clicks, OnlyALockedButtonShowsALockAndOnlyWhereItHasALookForOne) {
    Identifier &shown = Id("Shown"), &shut = Id("Shut");
    Id("Held");
    // The three cover the cases: left out of the filter with a lock look to spare, locked with
    // such a look, and locked without one. The last falls back to the disabled look.
    ButtonHandler &heldBack = Button("Held", true), &locked = Button("Shut", true), &plain = Button("Shut");
    Step();
    ButtonHandler::PushButtonFilters({&shown});
    ButtonHandler::LockButtons({&shut});
    Step(4);
    EXPECT_EQ(heldBack.State(), ButtonState::Disabled);
    EXPECT_EQ(Look(heldBack), "disabled");
    EXPECT_EQ(Look(locked), "locked");
    EXPECT_EQ(Look(plain), "disabled");

    ButtonHandler::PopButtonFilters();
    ButtonHandler::UnLockButtons({&shut});
    // Looks follow a change of state four frames later, so an earlier check would still see the
    // old ones.
    Step(4);
    for (const ButtonHandler* button : {&heldBack, &locked, &plain}) EXPECT_EQ(Look(*button), "normal");
}

TEST_F(Clicks, AComponentFilterRestoresWhatWasThereBeforeTheFirstRefusal) {
    Identifier& guarded = Id("Guarded");
    Identifier& elsewhere = Id("Elsewhere");
    // One of the two texts starts disabled, so a filter that simply enabled everything on its way
    // back would be caught.
    auto& filter = Spawn<ComponentFilter>(R"(
        children:
          - {name: on, components: [Text]}
          - {name: off, components: [Text: {enabled: false}]}
          - {name: filter, components: [ComponentFilter: {m_identifier: Guarded, m_behaviours: [../on, ../off]}]})");
    Step();
    const Transform& root = *filter.GetTransform().Parent();
    Text& on = *root.Find("on")->GetComponent<Text>();
    const Text& off = *root.Find("off")->GetComponent<Text>();

    ButtonHandler::PushButtonFilters({&elsewhere});
    // A second refusal in a row must not record the flags again. By now both are off, and the true
    // value of "on" would be lost.
    ButtonHandler::PushButtonFilters({&elsewhere});
    EXPECT_FALSE(on.Enabled());
    ButtonHandler::PushButtonFilters({&guarded});
    EXPECT_TRUE(on.Enabled());
    EXPECT_FALSE(off.Enabled());

    // The flag is changed by hand while the filter allows it. The pop uncovers a refusing filter,
    // which records false, and the next push restores that. A record kept from the first round
    // would wrongly give true.
    on.SetEnabled(false);
    ButtonHandler::PopButtonFilters();
    ButtonHandler::PushButtonFilters({&guarded});
    EXPECT_FALSE(on.Enabled()) << "it forgot the flag when it restored it, and remembered the new one";
}

TEST_F(Clicks, EachHighlightedButtonDrivesAMaterialOfItsOwnAndFreesIt) {
    const Material& band = Load<Material>("Test/Band", "{asset: Material, shader: Shaders/Highlight}");
    const auto highlighted = [&] {
        return &Spawn<ButtonHighlight>("components: [Image, ButtonHighlight: {m_material: Test/Band}]");
    };
    ButtonHighlight* first = highlighted();
    ButtonHighlight* second = highlighted();
    // These values are set before the first frame and must still reach the button's own material.
    first->SetScrollOffset(0.3f);
    first->SetHighlightColor(Color::Red);
    Step();

    // This reference does not keep the material alive, and it compares equal to null once the
    // material is destroyed. That is how the end of the test can tell that it was freed with its
    // button.
    const Ref<Material> own = first->GetComponent<Image>()->GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own.Get(), &band);
    EXPECT_NE(second->GetComponent<Image>()->GetMaterial(), own.Get());
    EXPECT_EQ(own->GetFloat("_ScrollOffset"), 0.3f);
    EXPECT_EQ(own->GetColor("_HighlightColor"), Color::Red);
    // The second button writes its own offset of 0 to its material, while the template still has
    // 1, so neither the first button's value nor the template's has leaked into it.
    EXPECT_EQ(second->GetComponent<Image>()->GetMaterial()->GetFloat("_ScrollOffset"), 0);
    EXPECT_EQ(band.GetFloat("_ScrollOffset"), 1) << "the template kept its shader's own value";

    Destroy(&first->GetGameObject());
    Step();
    EXPECT_EQ(own, nullptr);
}

/// A state that hears clicks, entered and exited by hand.
class Hearer final : public HandleButtonsState<Component> {
public:
    Hearer(std::vector<std::string>& heard, std::string name, bool takes)
        : m_heard(heard), m_name(std::move(name)), m_takes(takes) {}
    std::function<void()> OnHeard;

    bool HandleButton(std::string_view, ButtonHandler&) override {
        m_heard.push_back(m_name);
        // The callback runs while the click is still being handed round, after the name is logged
        // and before the answer is given. A test can use it to change who is listening in the
        // middle of a click.
        if (OnHeard) OnHeard();
        return m_takes;
    }

private:
    std::vector<std::string>& m_heard;
    std::string m_name;
    bool m_takes;
};

TEST_F(Clicks, StatesHearClicksFromEntryToExitAndAClickGoesToThoseThatHeardItBegin) {
    ButtonHandler& button = Button("");
    Hearer first(heard, "first", false), second(heard, "second", true), late(heard, "late", false);
    first.Enter();
    second.Enter();
    second.OnHeard = [&] {
        first.Exit();
        late.Enter();
    };
    button.StateBehaviourButton("x");
    // "second" entered last, so it is asked first, and it takes the click. "late" joined during
    // the click and is not offered it.
    EXPECT_THAT(heard, ElementsAre("second"));

    heard.clear();
    second.Exit();
    // Exiting twice must be harmless.
    second.Exit();
    // Entering again puts this one in front of "late", which entered during the click above. Hence
    // the order "first", "late".
    first.Enter();
    button.StateBehaviourButton("x");
    EXPECT_THAT(heard, ElementsAre("first", "late"));
    first.Exit();
    late.Exit();
    late.Exit();
    heard.clear();
    button.StateBehaviourButton("x");
    EXPECT_THAT(heard, ElementsAre());
}

TEST_F(Clicks, AStateThatExitsDuringAClickIsStillOfferedIt) {
    ButtonHandler& button = Button("");
    Hearer first(heard, "first", false), second(heard, "second", false);
    first.Enter();
    second.Enter();
    // The round of listeners is settled when the click begins. "second" lets the click pass, so
    // "first" is still asked although it has just left.
    second.OnHeard = [&] { first.Exit(); };
    button.StateBehaviourButton("x");
    EXPECT_THAT(heard, ElementsAre("second", "first"));
}

class InterfaceSounds : public WorldTest {};

TEST_F(InterfaceSounds, TheCheckWantsThoseThatCodePlays) {
    // An entry with nothing in it satisfies the check for its name, so only names that are absent
    // altogether are reported.
    AddContent("Settings/Audio", "{asset: AudioSettings, Sounds: {ButtonSuccess: {}}}");
    const std::vector<std::string> problems = ContentCheck::Run();
    EXPECT_THAT(problems, testing::Contains(testing::HasSubstr("no sound \"TurnPage\", which the interface plays")));
    EXPECT_THAT(problems, testing::Not(testing::Contains(testing::HasSubstr("\"ButtonSuccess\""))));
}

class SmallWidgets : public UiTest {};

TEST_F(SmallWidgets, TheDensityFollowsTheResolutionOnAScreenOfKnownSize) {
    EXPECT_EQ(GameSettings::DPI(), 96);
    GameSettings::ApplyResolution(1280, 720);
    EXPECT_GT(GameSettings::inches(), 0);
    const float full = GameSettings::DPI();
    EXPECT_TRUE(std::isfinite(full));
    GameSettings::ApplyResolution(640, 360);
    // The physical size of the screen stays the same, so half the pixels along each side means
    // half the density.
    EXPECT_FLOAT_EQ(GameSettings::DPI(), full / 2);
}

TEST_F(SmallWidgets, AHorizontalScrollOfEqualWidthsKeepsItsWidth) {
    auto& scroll = Spawn<ScrollAnimator>(R"(
        components: [RectTransform: {size: [150, 300]}, ScrollAnimator: {m_rect: ., m_horizontal: true}])");
    const RectTransform& rect = *scroll.GetComponent<RectTransform>();
    scroll.Show();
    // Both sides are read on every frame, so even a brief change of size along the way would fail.
    // Fifteen frames are enough for the show to end.
    for (int frame = 0; frame < 15; ++frame) {
        Step();
        EXPECT_EQ(rect.Width(), 150);
        EXPECT_EQ(rect.Height(), 300);
    }
    EXPECT_EQ(scroll.Value(), 1);
}

TEST_F(SmallWidgets, NothingToShowOrNoTimeToShowItInChangesNothing) {
    // In turn: no meshes and no length, a length but no meshes, a mesh but no renderer, no frames,
    // and a frame with no time to spin in. None of them may log an error.
    Spawn("components: [MeshRenderer, AnimatedMesh: {length: 0}]");
    Spawn("components: [MeshRenderer, AnimatedMesh: {length: 2}]");
    Spawn("components: [AnimatedMesh: {length: 2, meshes: [{shape: Quad}]}]");
    Spawn("components: [Image, CoinSpinner: {m_image0: .}]");
    Spawn("components: [Image, CoinSpinner: {m_image0: ., m_frames: [Art/Icons/gold], m_spinDuration: 0}]");
    Step(3);
    EXPECT_THAT(TakeErrors(), ElementsAre());
}

TEST_F(SmallWidgets, AnAwardThatHasNoWayToGoHasArrived) {
    // None of the three is given a position, so the award starts where it should end. It must
    // still report its arrival, once, on the next frame.
    SpawnCanvas(R"( [{name: hud, components: [RectTransform: {size: 400}]},
                     {name: counter, components: [RectTransform]},
                     {name: award, components: [RectTransform, Image, GoldAward: {m_image: .}]}])");
    auto& award = At<GoldAward>("award");
    int arrived = 0;
    award.OnFinished.Add(this, [&](GoldAward&) { ++arrived; });
    award.Initialise(At("hud"), At("counter"), nullptr, 10, 0);
    Step();
    EXPECT_EQ(arrived, 1);
}

TEST_F(SmallWidgets, CreditsWithNothingInThemAreOver) {
    Load<CreditsObject>("Nothing", "asset: CreditsObject");
    SpawnCanvas(
        R"( [{name: view, components: [RectTransform: {size: 300}, ScrollRect: {content: ./content, vertical: true}],
                      children: [{name: content, components: [RectTransform: {size: [300, 0]}]}]},
                     {name: credits, components: [Credits: {m_credits: Nothing, m_container: ../view/content,
                                                             m_scrollRect: ../view}]}])");
    auto& credits = At<Credits>("credits");
    credits.Initialise();
    // Even an empty roll is not over straight after Initialise. It takes a frame to notice that
    // there is nothing left to show.
    EXPECT_FALSE(credits.Finished());
    Step();
    EXPECT_TRUE(credits.Finished());
}

TEST_F(SmallWidgets, CreditsPutASpacerWhereTheKindOfEntryGoesBack) {
    Load<CreditsObject>("Roll", R"(
        asset: CreditsObject
        entries:
          - {value: Skerrow, entryType: title}
          - {value: Ann, entryType: credit}
          - {value: Bo, entryType: credit}
          - {value: Music, entryType: category}
          - {value: Cy, entryType: credit}
          - {value: logo, entryType: image}
          - {entryType: space})");
    SpawnCanvas(
        R"( [{name: view, components: [RectTransform: {size: 300}, ScrollRect: {content: ./content, vertical: true}],
                      children: [{name: content, components: [RectTransform: {size: [300, 0]}, VerticalLayout,
                                                              ContentSizeFitter: {height: true}]}]},
                     {name: title, components: [Text: {text: T}]}, {name: category, components: [Text: {text: C}]},
                     {name: credit, components: [Text: {text: N}]}, {name: spacer, components: [Text: {text: "-"}]},
                     {name: credits, components: [Credits: {m_credits: Roll, m_container: ../view/content,
                                                             m_scrollRect: ../view, m_titleText: ../title,
                                                             m_categoryText: ../category, m_creditText: ../credit,
                                                             m_spacer: ../spacer, m_pixelsPerSecond: 1000}]}])");
    auto& credits = At<Credits>("credits");
    credits.Initialise();
    std::vector<std::string> shown;
    for (const Text* text : At("view/content").GetComponentsInChildren<Text>()) shown.push_back(text->GetText());
    // A spacer comes before "Music" because a category ranks above the credit before it. Going
    // from title to credit or from category to credit adds none. The image and the space entry at
    // the end add one more between them, and the image has no text to list.
    EXPECT_THAT(shown, ElementsAre("Skerrow", "Ann", "Bo", "-", "Music", "Cy", "-"));
    EXPECT_FALSE(credits.Finished());
    // A held press must hold the roll back. One second at 1000 pixels per second leaves it
    // unfinished, while two seconds after the release it is over.
    InputFeed::Press({1, 1});
    StepSeconds(1);
    EXPECT_FALSE(credits.Finished());
    InputFeed::Release();
    StepSeconds(2);
    EXPECT_TRUE(credits.Finished());
}

TEST_F(SmallWidgets, TimedSwitchesTakeTheirTime) {
    auto& hide = Spawn<AutoHide>(R"(components: [CanvasGroup, AutoHide: {m_autoHideTime: 2, m_canvasGroup: .}])");
    hide.Show();
    StepSeconds(1.9f);
    EXPECT_EQ(hide.GetComponent<CanvasGroup>()->Alpha(), 1);
    // This makes 2.5 seconds in all. The two seconds of waiting are followed by a fade of about
    // one second, so the alpha is halfway, give or take the length of a frame.
    StepSeconds(0.6f);
    EXPECT_NEAR(hide.GetComponent<CanvasGroup>()->Alpha(), 0.5f, 0.05f);
    StepSeconds(0.6f);
    EXPECT_FALSE(hide.GetGameObject().ActiveSelf());

    auto& timer = Spawn<DisableTimer>("components: [DisableTimer: {m_disabeAfter: 1}]");
    StepSeconds(0.7f);
    // Switching the object off and on starts the timer afresh. After another 0.7 seconds it has
    // been active for 1.4 in all and must still be there, and it goes only when 1.1 seconds have
    // passed since the restart.
    timer.GetGameObject().SetActive(false);
    timer.GetGameObject().SetActive(true);
    StepSeconds(0.7f);
    EXPECT_TRUE(timer.GetGameObject().ActiveSelf());
    StepSeconds(0.4f);
    EXPECT_FALSE(timer.GetGameObject().ActiveSelf());
}

TEST_F(SmallWidgets, AnAmmoCounterStartsCountingAndSwitchesToInfinityOnce) {
    auto& ammo = Spawn<AmmoInfo>(R"(
        components: [GameObjectGroups, AmmoInfo: {m_groups: ., m_text: [./count], m_infiniteImage: ./infinite}]
        children: [{name: count, components: [Text]}, {name: infinite, components: [Image]}])");
    const Transform& root = ammo.GetTransform();
    EXPECT_TRUE(root.Find("count")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(root.Find("infinite")->GetGameObject().ActiveSelf());
    ammo.SetValue(12);
    EXPECT_EQ(root.Find("count")->GetComponent<Text>()->GetText(), "12");
    ammo.SetInfiniteAmmo(true);
    // The count is switched on by hand to leave a trace: if the repeated call did its work again,
    // it would hide the count once more.
    root.Find("count")->GetGameObject().SetActive(true);
    ammo.SetInfiniteAmmo(true);
    EXPECT_TRUE(root.Find("count")->GetGameObject().ActiveSelf()) << "setting the same again changes nothing";
    EXPECT_TRUE(root.Find("infinite")->GetGameObject().ActiveSelf());
}

}  // namespace
