/*
 * Tests how view models announce changes and how providers pass them on to bindings. A view model
 * raises an event with the name of the property that was set; a provider listens to its view
 * model, resolves its own path against the provider above it, and refreshes the listeners
 * registered under that name. The tests set properties on the sample stores and read the result
 * from a text, from listeners that record names, or from the calls a barrel has noted. The last
 * one checks authored content against the declared types without showing it.
 */
#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "engine/ui/text/text.h"
#include "framework/ui/binding/binding_base.h"
#include "framework/ui/binding/data_extensions.h"
#include "framework/ui/binding/data_store_provider.h"
#include "tests/framework/ui/sample_view_models.h"
#include "tests/support/allocations.h"
#include "tests/support/world_test.h"

namespace {

using namespace Kestrune;
using testing::ElementsAre;
using testing::HasSubstr;

std::shared_ptr<SampleBarrel> Barrel(std::string title) { return std::make_shared<SampleBarrel>(std::move(title)); }

/// What a cargo is worth: a record, and so no value to show.
struct Worth {
    // Makes the record non-trivial enough to be reflected, while the type tests expect it to be
    // left out of the value properties.
    int gold = 0;
    REFLECTED_RECORD(Worth);
};
REFLECT(Worth) { FIELD(gold); }

/// A view model with a property of each kind that is not a view model.
class Manifest final : public DataStore {
public:
    NOTIFYING(std::string, Title, m_title);
    NOTIFYING(Color, Flag, m_flag);
    NOTIFYING(PrefabResource, Picture, m_picture);
    NOTIFYING(Ref<Sprite>, Icon, m_icon);
    NOTIFYING(Worth, Price, m_price);
    NOTIFYING(std::vector<int>, Counts, m_counts);

private:
    REFLECTED(Manifest);
};
REFLECT(Manifest, DataStore) {
    PROPERTY(Title);
    PROPERTY(Flag);
    PROPERTY(Picture);
    PROPERTY(Icon);
    PROPERTY(Price);
    PROPERTY(Counts);
}

// Gathers the names of changed properties in the order in which they were announced.
class ViewModels : public WorldTest {
protected:
    void Listen(IDataStore& store) {
        // The handler writes into this fixture, so a store that outlives the test must not raise
        // the event afterwards.
        store.PropertyChanged.Add(this, [this](IDataStore&, std::string_view name) { heard.emplace_back(name); });
    }
    std::vector<std::string> heard;
};

TEST_F(ViewModels, NotifyEverySetAndAllocateNothingUnheard) {
    SampleHold hold;
    EXPECT_EQ(CountAllocations([&] {
                  hold.SetCurrent(1);
                  // The name has 30 characters, more than a std::string usually stores in place,
                  // so building a string from it would show up as an allocation.
                  hold.NotifyPropertyChanged("ANameTooLongToFitInsideAString");
              }),
              0u);
    EXPECT_FALSE(hold.IsObserved());
    Listen(hold);
    // The value is 1 already, and yet "Current" is heard: a setter announces each set and does not
    // compare first.
    hold.SetCurrent(1);
    EXPECT_THAT(heard, ElementsAre("Current"));
    EXPECT_TRUE(hold.IsObserved());
}

TEST_F(ViewModels, AListIgnoresChangesUntilItIsSetAndAnnouncesOnlyItsLength) {
    SampleHold::List list;
    Listen(list);
    const auto rum = Barrel("rum"), tar = Barrel("tar");
    list.Add(rum);
    EXPECT_EQ(list.Count(), 0);

    // The filter lets only the barrels titled "rum" in, and the null is dropped as well, so the
    // list holds {rum, rum}. That puts both -1 and 2 out of range for the removals below, which
    // change nothing.
    list.SetItems({rum, tar, nullptr, rum}, 5, [](SampleBarrel& barrel) { return barrel.Title() == "rum"; });
    // The focus is kept as given, although the list has only two entries.
    EXPECT_EQ(list.Focus(), 5);
    EXPECT_FALSE(tar->IsObserved());
    list.RemoveAt(-1);
    list.RemoveAt(2);
    EXPECT_FALSE(list.Remove(tar));
    // Makes the list {tar, rum}. Its length stays 2, so no "Count" is raised, but the list now
    // listens to tar. It still listens to rum through the second entry.
    list.SetItem(0, tar);
    EXPECT_THAT(heard, ElementsAre("Focus", "Count"));
    EXPECT_THAT(list.FindAll([](SampleBarrel& barrel) { return barrel.IsObserved(); }), ElementsAre(tar, rum));
    EXPECT_EQ(list.Item(2), nullptr);

    EXPECT_TRUE(list.Remove(rum));
    // The last entry holding rum has gone, and the list's subscription must go with it.
    EXPECT_FALSE(rum->IsObserved());
    list.Insert(0, rum);
    EXPECT_EQ(list.IndexOf(tar), 1);
    list.Clear();
    EXPECT_FALSE(tar->IsObserved());
    EXPECT_THAT(heard, ElementsAre("Focus", "Count", "Count", "Count"));
}

TEST_F(ViewModels, TypesTellListsValuesAndViewModelsApart) {
    const auto names = [](const std::vector<const Property*>& properties) {
        std::vector<std::string_view> all;
        for (const Property* property : properties) all.push_back(property->name);
        return all;
    };
    // The lookup ignores case and whatever follows the comma.
    const Type* hold = DataExtensions::FindType("samplehold, Somewhere");
    EXPECT_THAT(names(DataExtensions::GetValueProperties(hold)), ElementsAre("Any", "Current", "Changed", "MaxValue"));
    // An observable list counts as a view model here, which is why "Barrels" stands beside the two
    // single barrels.
    EXPECT_THAT(names(DataExtensions::GetDataStoreProperties(hold)), ElementsAre("Port", "Starboard", "Barrels"));
    // Price, a record, and Counts, a plain vector, are missing: neither can be shown as a single
    // value.
    EXPECT_THAT(names(DataExtensions::GetValueProperties(&TypeOf<Manifest>())),
                ElementsAre("Title", "Flag", "Picture", "Icon"));
    EXPECT_TRUE(DataExtensions::isList(&TypeOf<ObservableList<SampleHold>>()));
    EXPECT_TRUE(DataExtensions::isList(&TypeOf<std::vector<int>>()));
    EXPECT_FALSE(DataExtensions::isList(hold));
    // The common base has no item type of its own and so is not taken for a list.
    EXPECT_FALSE(DataExtensions::isList(&TypeOf<ObservableListBase>()));
}

/// Writes down each name that it hears.
class Ear final : public Component, public IValueListener {
public:
    // Borrowed from the test, and to be set before the first change arrives, since the handler
    // uses it unchecked.
    std::vector<std::string>* heard = nullptr;
    void HandlePropertyChanged(std::string_view name) override { heard->emplace_back(name); }

private:
    REFLECTED(Ear);
};
REFLECT(Ear, Component) {}

/// Counts the times that it is asked to find its widgets.
class Finder final : public BindingBase {
public:
    int found = 0;
    void BindUI() override { ++found; }

private:
    REFLECTED(Finder);
};
REFLECT(Finder, BindingBase) {}

// Builds two providers, one inside the other: the outer holds the store, and the inner follows its
// "Port" to a barrel whose title a hidden text shows.
class Providers : public WorldTest {
protected:
    Providers() {
        // Filled before the objects are spawned, so that the bindings find a title when they first
        // look.
        hold.SetPort(Barrel("rum"));
        hold.SetStarboard(Barrel("tar"));
        GameObject& root = Spawn(R"(
            components: [DataStoreProvider: {store: Hold}]
            children:
              - name: barrel
                components: [DataStoreProvider: {inherit: Port}]
                children: [{name: hidden, active: false, components: [Text, UIBindValue: Title]}]
        )");
        outer = root.GetComponent<DataStoreProvider>();
        inner = root.GetTransform().Child(0).GetComponent<DataStoreProvider>();
        // The text's object is inactive, and a plain search would pass it by.
        text = root.GetComponentInChildren<Text>(Inactive::Include);
    }

    // Initialised before the constructor's body runs, so the store named "Hold" exists when the
    // provider asks for it.
    SampleHold& hold = Load<SampleHold>("Hold", "asset: SampleHold");
    Ref<DataStoreProvider> outer, inner;
    Ref<Text> text;
};

TEST_F(Providers, FollowChangesAtEveryDepthAlsoWhileHidden) {
    EXPECT_EQ(text->GetText(), "rum");
    const auto first = hold.Port();
    first->SetTitle("grog");
    EXPECT_EQ(text->GetText(), "grog");

    hold.SetPort(Barrel("salt"));
    // The replaced barrel must no longer be listened to, or "stale" would overwrite "salt".
    first->SetTitle("stale");
    EXPECT_EQ(text->GetText(), "salt");
    // Exactly one of each: a barrel is told once when it comes into use and once when it is
    // replaced.
    EXPECT_THAT(first->calls, ElementsAre("bind", "unbind"));
    EXPECT_EQ(ExtensionMethods::GetSharedViewModel<SampleBarrel>(inner), hold.Port());

    hold.SetPort(nullptr);
    // A missing view model yields no value, and a text keeps what it last showed.
    EXPECT_EQ(text->GetText(), "salt");
    EXPECT_EQ(ExtensionMethods::GetViewModel<SampleBarrel>(inner), nullptr);
}

TEST_F(Providers, ARunTimePathIsFollowedOnlyWhenTheAuthoredOneChanges) {
    inner->SetRelativePath("Starboard");
    EXPECT_EQ(inner->Path(), "SampleHold/Starboard");
    // The inner provider still listens for "Port", the name it was authored with, so a new barrel
    // at "Starboard" goes unseen.
    hold.SetStarboard(Barrel("pitch"));
    EXPECT_EQ(text->GetText(), "tar");
    // Announcing the authored name makes the provider read its path again, and the path now leads
    // to "Starboard".
    hold.NotifyPropertyChanged("Port");
    EXPECT_EQ(text->GetText(), "pitch");
    inner->SetRelativePath("");
    EXPECT_EQ(text->GetText(), "rum");
}

TEST_F(Providers, KeepAViewModelAliveUntilTheyAreDestroyed) {
    std::weak_ptr<SampleBarrel> watched;
    {
        // Once this scope ends the provider holds the only strong reference; the weak one shows
        // when that is given up.
        const auto barrel = Barrel("flotsam");
        watched = barrel;
        inner->SetData(barrel);
    }
    EXPECT_EQ(text->GetText(), "flotsam");
    DestroyNow(&text->GetGameObject());
    ASSERT_FALSE(watched.expired());
    // The binding is gone while the barrel lives on, so this change must not reach the destroyed
    // text.
    watched.lock()->SetTitle("heard by no one");

    // Takes the inner provider along as a child. With it go the reference to the barrel and the
    // subscriptions to the store.
    DestroyNow(&outer->GetGameObject());
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(hold.IsObserved());
}

TEST_F(Providers, ANameKeepsItsPlaceInTheRefreshesUntilItsOwnLastListenerLeaves) {
    std::vector<std::string> heard;
    const auto ear = [&](std::string_view name) -> Ear& {
        Ear& listener = Spawn<Ear>("components: [Ear]");
        listener.heard = &heard;
        outer->AddListener(listener, name);
        return listener;
    };
    Ear& current = ear("Current");
    Ear& changed = ear("Changed");
    ear("MaxValue");
    DestroyNow(&changed.GetGameObject());
    hold.SetChanged(1);  // which forgets the destroyed listener, and leaves "Changed" with none
    // A stranger that was never registered is removed here, which must not cost "MaxValue" its
    // place.
    outer->RemoveListener(Spawn<Ear>("components: [Ear]"), "MaxValue");
    // "Current" loses its only listener by an explicit removal and so gives up its place; added
    // again, it goes to the end.
    outer->RemoveListener(current, "Current");
    outer->AddListener(current, "Current");
    ear("Changed");

    heard.clear();
    outer->SetData(nullptr);
    outer->SetData(&hold);
    // "Changed" kept its place although its listener was destroyed, and the new one took it over.
    // Only "Current" moved, from first to last.
    EXPECT_THAT(heard, ElementsAre("Changed", "MaxValue", "Current"));
}

TEST_F(Providers, UpdatingTheBoundValuesReachesTheBindingsAlsoWithNoViewModel) {
    GameObject& panel = Spawn("components: [DataStoreProvider, Finder: Title]");
    Finder& finder = Require(panel.GetComponent<Finder>());
    // Binding on start may already have counted, so only the difference is checked.
    const int before = finder.found;
    Require(panel.GetComponent<DataStoreProvider>()).UpdateBoundValues();
    EXPECT_EQ(finder.found, before + 1);
    outer->UpdateBoundValues();
    EXPECT_EQ(finder.found, before + 1) << "a binding of another provider";
}

TEST_F(Providers, AViewModelOfAnotherClassYieldsNone) {
    // The inner path declares a SampleBarrel, but a SampleHold is put there. Even "Current", which
    // the hold does have, must yield none, because the class does not match.
    inner->SetData(&hold);
    EXPECT_TRUE(inner->GetValue("Title").IsNone());
    EXPECT_TRUE(inner->GetValue("Current").IsNone());
}

TEST_F(ViewModels, TheCheckFollowsDeclaredTypesIntoRows) {
    AddContent("Hold", "asset: SampleHold");
    AddContent("Row", "components: [DataStoreProvider: {inherit: Item}, UIBindValue: [Title, Weight]]");
    // No screen places this prefab below a provider, so the type behind its path is unknown and no
    // message is expected for it.
    AddContent("Unplaced", "components: [DataStoreProvider: {inherit: Unknowable}, UIBindValue: Anything]");
    AddContent("Screen", R"(
        components: [DataStoreProvider: {store: Hold}, UIBindValue: Current]
        children:
          - components: [UIBindState: current]
          - components: [DataStoreProvider: {inherit: Current}]
          - components: [DataStoreProvider: {inherit: Barrels}, UIBindList: {m_listItemPrefab: Row}]
    )");
    // Property names are matched by case, unlike type names, so "current" is reported. "Row" is
    // checked as a SampleBarrel because the screen uses it for the entries of "Barrels"; it has
    // Title but no Weight.
    EXPECT_THAT(ContentCheck::Run(),
                ElementsAre(HasSubstr("SampleHold has no property \"current\""),
                            HasSubstr("SampleHold.Current is not a view model"),
                            HasSubstr("Row.yaml:1: Row: SampleBarrel has no property \"Weight\"; it has Title")));
}

}  // namespace
