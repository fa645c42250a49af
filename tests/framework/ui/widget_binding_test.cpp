/*
 * Tests the widgets' side of binding: how a value from the store becomes text, fill, colour,
 * visibility or rows of a list. The first fixture puts a widget below a provider of one shared
 * store, so that setting a property on the store drives the widget. The list fixture adds a scroll
 * view whose rows come from a small pool, and checks which entries are shown, where they stand and
 * how gliding, snapping and touch interact. Most list checks compare row centres on screen, so
 * they cover layout as well as binding.
 */
#include "engine/ui/layout/fitters.h"
#include "framework/core/game_object_groups.h"
#include "framework/ui/binding/ui_bind_list.h"
#include "framework/ui/binding/ui_bind_value.h"
#include "tests/framework/ui/sample_view_models.h"
#include "tests/support/ui_test.h"

namespace {

using namespace Kestrune;
using testing::ElementsAre;

class Bindings : public UiTest {
protected:
    /// Makes "w" below a provider of the hold.
    GameObject& Bind(std::string_view components, std::string_view children = "") {
        SpawnCanvas(" [{name: s, components: [DataStoreProvider: {store: Hold}], children: [{name: w, components: [" +
                    std::string(components) + "], children: [" + std::string(children) + "]}]}]");
        return At<DataStoreProvider>("s").GetTransform().Child(0).GetGameObject();
    }
    static PrefabResource Resource(const std::string& path) {
        PrefabResource resource;
        resource.Set(path, path);
        return resource;
    }

    SampleHold& hold = Load<SampleHold>("Hold", "asset: SampleHold");
};

TEST_F(Bindings, ValuesAreFormattedOrTranslatedAndNoneChangesNothing) {
    // 2.25 is an exact tie at one decimal and must become 2.3, where printf's rounding to even
    // would commonly give 2.2. In the last case the value is a text, so it is looked up as a
    // translation and the number format is left aside.
    const std::tuple<const char*, Value, const char*> cases[] = {
        {"UIBindValue: {path: Any, m_formatter: CommaValue}", 1234567, "1,234,567"},
        {"UIBindValue: {path: Any, m_formatter: Seconds_1DP}", 2.25f, "2.3s"},
        {"UIBindValue: {path: Any, m_formatter: Custom, m_customFormatter: 'x{0}'}", FillDirection::Up, "xUp"},
        {"Label: '', UIBindValue: {path: Any, m_formatter: Numeric_2DP}", 3, "3.00"},
        {"Label, UIBindValue: {path: Any, m_formatter: Seconds_0DP}", "id_full", "Full"}};
    for (const auto& [components, value, shown] : cases) {
        GameObject& widget = Bind(std::string("Text, ") + components);
        hold.SetAny(value);
        // None comes straight after the value, so the check fails if it blanks the widget.
        hold.SetAny({});
        Step();
        EXPECT_EQ(widget.GetComponent<Text>()->GetText(), shown);
    }
}

TEST_F(Bindings, EachKindOfValueGoesToTheWidgetsThatTakeIt) {
    GameObject& widget = Bind("Image, Button, CanvasGroup, UIBindValue: Any");
    // The order matters: the whole number 1 follows 0.25 and must leave fill and alpha alone, so
    // both still read 0.25 at the end.
    for (const Value& value : {Value(0.25f), Value(1), Value(false), Value(Color(1, 0, 0))}) hold.SetAny(value);
    EXPECT_EQ(widget.GetComponent<Image>()->FillAmount(), 0.25f);
    EXPECT_EQ(widget.GetComponent<CanvasGroup>()->Alpha(), 0.25f);
    EXPECT_FALSE(widget.GetComponent<Button>()->Interactable());
    EXPECT_EQ(widget.GetComponent<Image>()->Tint(), Color(1, 0, 0));

    GameObject& raw = Bind("RawImage, AspectRatioFitter, UIBindValue: Any");
    hold.SetAny(&CreateAsset<Texture>(Bitmap(8, 2)));
    // The fitter takes its ratio from the picture: 8 / 2 = 4.
    EXPECT_EQ(raw.GetComponent<AspectRatioFitter>()->AspectRatio(), 4);
}

TEST_F(Bindings, APictureThatControlsItsObjectReturnsAfterNone) {
    GameObject& widget = Bind("Image, UIBindValue: {path: Any, m_controlState: true}");
    const Image& image = *widget.GetComponent<Image>();
    // Nothing has been set yet, and a binding that controls its object hides it when there is no
    // value.
    EXPECT_FALSE(widget.ActiveSelf());
    hold.SetAny(Resource("Art/Icons/gold"));
    EXPECT_TRUE(widget.ActiveSelf());
    EXPECT_EQ(image.GetSprite(), Resources::Load<Sprite>("Art/Icons/gold"));
    Step(3);

    // The loads overlap, and each unloads the reference that the next is about to show.
    hold.SetAny(Resource("Art/Icons/gem"));
    hold.NotifyPropertyChanged("Any");
    hold.NotifyPropertyChanged("Any");
    // While the new picture loads the old one stays up, so the image does not go blank in between.
    EXPECT_EQ(image.GetSprite(), Resources::Load<Sprite>("Art/Icons/gold"));
    Step(3);
    EXPECT_EQ(image.GetSprite(), Resources::Load<Sprite>("Art/Icons/gem"));

    // A resource without a path counts as no value: the object is hidden and the old sprite let
    // go.
    hold.SetAny(PrefabResource());
    EXPECT_FALSE(widget.ActiveSelf());
    EXPECT_EQ(image.GetSprite(), nullptr);
}

TEST_F(Bindings, StateFollowsTruthAndNoneHidesEitherWay) {
    const GameObject& plain = Bind("UIBindState: Any");
    const GameObject& inverse = Bind("UIBindState: {path: Any, m_inverse: true}");
    // The number 0 counts as true, unlike false. The last case, none, is not the opposite of
    // anything: it hides the inverse binding too.
    const std::tuple<Value, bool, bool> cases[] = {{0, true, false},     {"", false, true},   {"a", true, false},
                                                   {false, false, true}, {true, true, false}, {Value(), false, false}};
    for (const auto& [value, plainShows, inverseShows] : cases) {
        hold.SetAny(value);
        EXPECT_EQ(plain.ActiveSelf(), plainShows) << value.ToString();
        EXPECT_EQ(inverse.ActiveSelf(), inverseShows) << value.ToString();
    }
}

TEST_F(Bindings, GroupsTakeNamesAndIndexesAndOnlyACustomBindingPassesTheRest) {
    const std::string groups = "GameObjectGroups: {m_groups: [Name: a, Name: b, Name: c]}, ";
    const auto& byGroup = *Bind(groups + "UIBindGroup: Any").GetComponent<GameObjectGroups>();
    const auto& byCustom =
        *Bind(groups + "UIBindCustom: {path: Any, m_valueReciever: .}").GetComponent<GameObjectGroups>();
    // True comes after 0 on purpose: the group binding ignores it and stays at 0, while the custom
    // binding passes it on and lands on 1.
    const std::tuple<Value, int, int> cases[] = {{"c", 2, 2}, {0, 0, 0}, {true, 0, 1}};
    for (const auto& [value, group, custom] : cases) {
        hold.SetAny(value);
        EXPECT_EQ(byGroup.SelectedIndex(), group);
        EXPECT_EQ(byCustom.SelectedIndex(), custom);
    }
}

TEST_F(Bindings, ASliderNeverShowsLessThanItsLeastFill) {
    const auto& bar =
        *Bind("Image, UIBindSlider: {path: Any, m_sliderProperties: {m_maxValue: 10}}").GetComponent<Image>();
    // The fill runs from 0.25 to 1, so 5 of 10 gives 0.25 + 0.75 * 0.5 = 0.625. Values outside the
    // range are held at its ends, and the text "9" is not read as a number but gives the least
    // fill.
    for (const auto& [value, fill] : {std::pair<Value, float>{5, 0.625f}, {-3.0f, 0.25f}, {20.0f, 1}, {"9", 0.25f}}) {
        hold.SetAny(value);
        EXPECT_EQ(bar.FillAmount(), fill);
    }
}

TEST_F(Bindings, AChangeSliderPutsTheLongerBarBehind) {
    Bind(
        "UIBindChangeSlider: {path: [Current, Changed, MaxValue], m_sliderProperties: {m_minFill: 0}, "
        "m_sliderA: ./a, m_sliderB: ./b, m_changeText: ./t}",
        "{name: a, components: [Image]}, {name: b, components: [Image]}, {name: t, components: [Text]}");
    const Color green(0, 1, 0), red(1, 0, 0);
    // Going from 3 to 5, bar a shows 0.5 in green and bar b 0.3 over it. With no change the tint
    // is red, since only a gain is green.
    const std::tuple<float, float, const char*, Color> cases[] = {
        {3, 5, "+2.0", green}, {5, 3, "-2.0", red}, {4, 4, "+0.0", red}};
    for (const auto& [current, changed, text, color] : cases) {
        hold.SetCurrent(current);
        hold.SetChanged(changed);
        // Checked only after both setters: between them the bars show a mix of the old and the new
        // pair.
        EXPECT_FLOAT_EQ(At<Image>("s/w/a").FillAmount(), std::max(current, changed) / 10);
        EXPECT_FLOAT_EQ(At<Image>("s/w/b").FillAmount(), std::min(current, changed) / 10);
        EXPECT_EQ(At<Image>("s/w/a").Tint(), color);
        EXPECT_EQ(At<Text>("s/w/t").GetText(), text);
    }
}

/// Rows of 100 in a view of 500 in the middle of the window.
class BoundLists : public Bindings {
protected:
    // Builds a scroll view "w" with the list "c" as its content. The layout and the fitter give
    // "c" its length from the rows and the padding, and that padding stands in for entries without
    // a row.
    void MakeList(int count, int focus, const std::string& fields = "", bool horizontal = true) {
        AddContent("Row",
                   "components: [RectTransform: {size: 100}, DataStoreProvider: {inherit: Item}, Text, "
                   "UIBindValue: Title]");
        // Stocked before the widgets exist, so the list first opens with its entries and focus in
        // place.
        hold.Stock(count, focus);
        Bind(std::string("RectTransform: {size: 500}, Image, ScrollRect: {content: ./c, ") +
                 (horizontal ? "horizontal" : "vertical") + ": true}",
             std::string("{name: c, components: [RectTransform: {size: 100}, ") +
                 (horizontal ? "HorizontalLayout, ContentSizeFitter: {width: true}"
                             : "VerticalLayout, ContentSizeFitter: {height: true}") +
                 ", DataStoreProvider: {inherit: Barrels}, UIBindList: {m_listItemPrefab: Row, m_elementSize: 100, " +
                 fields + "}]}");
        list = &At<UIBindList>("s/w/c");
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> titles;
        for (const Text* text : list->GetComponentsInChildren<Text>()) titles.push_back(text->GetText());
        return titles;
    }
    Vector2 Middle() { return At<RectTransform>("s/w").ScreenRect().Center(); }
    /// The title of the row whose centre lies that far from the middle of the view.
    std::string RowAt(const Vector2& offset = {}) {
        for (const Text* text : list->GetComponentsInChildren<Text>()) {
            // Being less than one pixel off counts as standing there, so a list resting between
            // two rows gives "none".
            if (Distance(text->GetRect().ScreenRect().Center(), Middle() + offset) < 1) return text->GetText();
        }
        return "none";
    }
    /// Sends the list gliding to the entry and at once taps it, which should take the list back from the glide.
    void GlideAndTouch(int focus) {
        list->GlideTo(focus);
        // Pressed before any frame passes, so the glide is interrupted at its very start.
        InputFeed::Press(Middle());
        Step();
        InputFeed::Release();
        // Long enough for an uninterrupted glide to arrive, so a list that ignored the touch would
        // be found at the entry.
        StepSeconds(1.5f);
    }

    Ref<UIBindList> list;
};

TEST_F(BoundLists, TheWindowIsCentredOnTheFocusAsFarAsTheListAllows) {
    MakeList(20, 10);
    // Seven rows serve a view of five. The window starts three before the focus, 10 - 3 = 7, and
    // so ends at 13.
    EXPECT_THAT(Rows(), ElementsAre("7", "8", "9", "10", "11", "12", "13"));
    EXPECT_EQ(RowAt(), "10");
    EXPECT_THAT(hold.Barrels()->Item(10)->calls, testing::Contains("item"));
    // The start is held between 0 and 20 - 7 = 13: focus 18 would give 15 and becomes 13, while
    // focus 2 would give -1 and becomes 0.
    for (const auto& [focus, start] : {std::pair{18, 13}, {2, 0}, {-1, 0}, {99, 13}}) {
        hold.Stock(20, focus);
        EXPECT_EQ(list->StartIndex(), start);
        // Padding and rows always add up to the whole list: 1300 of padding and 700 of rows make
        // 20 * 100, so the content keeps its length wherever the window stands.
        EXPECT_EQ(list->layout()->GetPadding(), (Padding{start * 100.0f, (13 - start) * 100.0f}));
    }

    // Three rows take 300 of the 500, so they are centred and there is nothing to scroll.
    hold.Stock(3);
    Step();
    EXPECT_THAT(Rows(), ElementsAre("0", "1", "2"));
    EXPECT_EQ(RowAt(), "1");
    EXPECT_FALSE(list->scrollRect()->Enabled());
    hold.Stock(0);
    EXPECT_THAT(Rows(), ElementsAre());
}

TEST_F(BoundLists, MovingTheFocusPadsForTheWindowOnce) {
    MakeList(20, 0);
    hold.Barrels()->SetFocus(10);
    Step(2);
    EXPECT_EQ(list->StartIndex(), 7);
    // 700 before the window and 600 after it, with 700 of rows between, again make 2000.
    EXPECT_EQ(list->layout()->GetPadding(), (Padding{700, 600}));
    EXPECT_EQ(RowAt(), "10");
}

TEST_F(BoundLists, ScrollingEitherWayOnEitherAxisOnlyReusesThePool) {
    // With the game's time stopped the scrolling must still arrive, as it does in menus over a
    // paused game.
    Time::SetScale(0);
    for (const bool horizontal : {true, false}) {
        MakeList(200, 0, "", horizontal);
        const int objects = CountSceneObjects();
        // Later entries lie to the right in a row but further down in a column, where y falls.
        const Vector2 next = horizontal ? Vector2(100, 0) : Vector2(0, -100);
        // 197 and 2 are the last and the first entry that can reach the middle of a list of 200,
        // since two rows must fit on either side.
        for (const int target : {197, 60, 2}) {
            hold.Barrels()->SetScrollTo(target);
            StepSeconds(1.5f);
            for (int i = -2; i <= 2; ++i) EXPECT_EQ(RowAt(next * static_cast<float>(i)), ToText(target + i));
        }
        EXPECT_EQ(CountSceneObjects(), objects);
        // The seven rows made at the start are used again for all 200 entries.
        EXPECT_EQ(list->GetTransform().ChildCount(), 7);
    }
}

TEST_F(BoundLists, SnappingReportsEachFocusAndWaitsForTheRelease) {
    MakeList(20, 10, "m_autoScroll: true");
    std::vector<std::string> reported;
    list->OnNewFocus.Add(this, [&](GameObject* row) {
        reported.push_back(Require(ExtensionMethods::GetViewModel<SampleBarrel>(row)).Title());
    });
    // The first stocking came before the handler was added. Stocking again makes the list report
    // its opening focus, 10.
    hold.Stock(20, 10);
    InputFeed::Press(Middle());
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        // The finger goes 230 pixels to the left and then rests until frame 90, so the list has no
        // speed left when it is released. Its middle is then at 10 + 2.3 = 12.3.
        InputFeed::Move(Middle() - Vector2(std::min(frame, 23) * 10, 0));
    }
    // Row 12 is 30 pixels off the middle, and the list does not snap while it is held.
    EXPECT_EQ(RowAt(), "none");
    InputFeed::Release();
    Step(10);
    // Ten frames after the release the wait before the snap is still running.
    EXPECT_EQ(RowAt(), "none");
    StepSeconds(1);
    EXPECT_EQ(RowAt(), "12");
    // Each row is reported once as it becomes the nearest, and not just the one where the list
    // stops.
    EXPECT_THAT(reported, ElementsAre("10", "11", "12"));
}

TEST_F(BoundLists, ASnappingListGlidesToTheEntryItIsSentToUnlessItIsHeldAgain) {
    MakeList(20, 10, "m_autoScroll: true");
    std::vector<std::string> reported;
    list->OnNewFocus.Add(this, [&](GameObject* row) {
        reported.push_back(Require(ExtensionMethods::GetViewModel<SampleBarrel>(row)).Title());
    });
    hold.Stock(20, 10);
    list->GlideTo(13);
    StepSeconds(1.5f);
    EXPECT_EQ(RowAt(), "13");
    // The glide passes 11 and 12 and reports them on the way.
    EXPECT_THAT(reported, ElementsAre("10", "11", "12", "13"));

    GlideAndTouch(5);
    EXPECT_EQ(RowAt(), "13") << "a touch on the list takes it back from the glide";
}

TEST_F(BoundLists, ARowThatDoesNotSnapGlidesToTheEntryOnceAndThenLetsTheRowBe) {
    MakeList(20, 0);
    hold.Stock(20, 0);
    list->GlideTo(13);
    StepSeconds(1.5f);
    EXPECT_EQ(RowAt(), "13");
    list->scrollRect()->SetNormalizedPosition(AxisX, 0);
    StepSeconds(1);
    // At its left end the view of five shows 0 to 4, so 2 is in the middle. A glide still in force
    // would have pulled it back to 13.
    EXPECT_EQ(RowAt(), "2") << "the row arrived, and the player's own scrolling is not pulled back";

    list->GlideTo(19);
    StepSeconds(1.5f);
    // The view ends on 15 to 19 with 17 in the middle, which leaves 19 two rows, or 200 pixels, to
    // the right.
    EXPECT_EQ(RowAt(Vector2(200, 0)), "19") << "the last entry comes as far towards the middle as the row's end allows";

    GlideAndTouch(5);
    EXPECT_EQ(RowAt(), "17") << "a touch on the row takes it back from the glide";
}

TEST_F(BoundLists, TheWaitBeforeASnapRunsOnTheGamesTime) {
    MakeList(20, 10, "m_autoScroll: true");
    hold.Stock(20, 10);
    InputFeed::Press(Middle());
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        // The same pull of 230 pixels as in the snapping test, again leaving the list between rows
        // 12 and 13.
        InputFeed::Move(Middle() - Vector2(std::min(frame, 23) * 10, 0));
    }
    // Stopped before the release, so that none of the wait can have run by then.
    Time::SetScale(0);
    InputFeed::Release();
    StepSeconds(2);
    EXPECT_EQ(RowAt(), "none") << "paused, the list stays where the finger left it";
    Time::SetScale(1);
    // The wait goes on once time does, and the list snaps to 12, the nearest row to 12.3.
    StepSeconds(1);
    EXPECT_EQ(RowAt(), "12");
}

}  // namespace
