/*
 * Exercises the boost and weapon store, the lucky dip wheel, reward adverts, and the graph nodes
 * that watch an advert, wait on a timer and take a screenshot. Each fixture authors its assets as
 * text, spawns the objects that use them and moves the game on with Step or StepSeconds. Results
 * are read back from the objects, from handlers that gather what was raised, or from the lines of
 * the active state graph, where the name of the node reached tells how a state ended. The time
 * scale lies outside the fixtures' own objects, so code that alters it sets it back to 1.
 */
#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/device/device.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "framework/core/states/active_states.h"
#include "framework/core/states/state_machine.h"
#include "framework/core/time_manager.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/dialogs/simple_dialog_object.h"
#include "game/battle/picture_maker.h"
#include "game/battle/render_screen.h"
#include "game/harbour/advertising_manager.h"
#include "game/harbour/boost_item.h"
#include "game/harbour/helper_states.h"
#include "game/harbour/lucky_dip_spinner.h"
#include "game/items/economy_data.h"
#include "game/items/weapon_item.h"
#include "game/reporting/analytic_manager.h"
#include "game/views/ui_boost_data_store.h"
#include "services/service.h"
#include "tests/game/items/catalogue_fixture.h"
#include "tests/game/reporting/event_lines.h"
#include "tests/support/picture_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Four priced boosts and the free lucky dip, and three weapons of which the first is the free lucky dip.
class BoostsTest : public CatalogueTest {
protected:
    BoostsTest() {
        // The groups come first because the items below name them by path, and the store at the
        // end names the items in the same way.
        AddGroups("boost: {m_premiumGroup: ammo}, weapon: {m_premiumGroup: ammo}");
        // The payment methods differ on purpose: health is paid in the primary currency, damage in
        // the secondary one and lucky with None, so one test can tell the three prices apart. Only
        // health has texts with a {0} in them for the value to fill.
        AddItems("Boosts", "BoostItem", R"(
            health: {m_itemGroup: Data/ItemData/ItemGroups/Groups/boost, m_paymentMethod: Primary, m_premiumBand: 1,
                     m_title: "Health {0}", m_description: "More health: {0}%", m_ratingIncrease: 200},
            damage: {m_itemGroup: Data/ItemData/ItemGroups/Groups/boost, m_paymentMethod: Secondary},
            ammo: {m_itemGroup: Data/ItemData/ItemGroups/Groups/boost, m_paymentMethod: Secondary, m_valueIncrease: 10},
            reload: {m_itemGroup: Data/ItemData/ItemGroups/Groups/boost, m_paymentMethod: Secondary},
            lucky: {m_itemGroup: Data/ItemData/ItemGroups/Groups/boost, m_paymentMethod: None})");
        AddItems("Weapons", "WeaponItem", R"(
            dip: {m_itemGroup: Data/ItemData/ItemGroups/Groups/weapon, m_paymentMethod: None},
            chain: {m_shortId: chain, m_itemGroup: Data/ItemData/ItemGroups/Groups/weapon, m_paymentMethod: Secondary, m_premiumBand: 3},
            fire: {m_itemGroup: Data/ItemData/ItemGroups/Groups/weapon, m_paymentMethod: Primary, m_premiumBand: 2})");
        Manager();
        // The order of m_weaponItems matters to the tests, which pick weapons by position:
        // AuthoredWeapons()[0] is dip, [1] is chain and [2] is fire.
        store = &Load<UIBoostDataStore>("Data/boosts", R"(
            asset: UIBoostDataStore
            m_healthBoost: Data/ItemData/Items/Boosts/health
            m_damageBoost: Data/ItemData/Items/Boosts/damage
            m_ammoBoost: Data/ItemData/Items/Boosts/ammo
            m_reloadBoost: Data/ItemData/Items/Boosts/reload
            m_luckyDipBoost: Data/ItemData/Items/Boosts/lucky
            m_weaponItems: [Data/ItemData/Items/Weapons/dip, Data/ItemData/Items/Weapons/chain,
                            Data/ItemData/Items/Weapons/fire])");
    }

    Ref<UIBoostDataStore> store;
};

/// The names that the model raises from now on, each followed by a blank.
std::shared_ptr<std::string> Record(Kestrune::IDataStore& model, Tracked& owner) {
    // The handler and the caller share the string, so it outlives this function for as long as
    // either holds it. Names are appended in the order they are raised, and a test that compares
    // the whole string therefore checks order, count and the trailing blank together.
    auto heard = std::make_shared<std::string>();
    model.PropertyChanged.Add(
        &owner, [heard](Kestrune::IDataStore&, std::string_view name) { *heard += std::string(name) + " "; });
    return heard;
}

TEST_F(BoostsTest, ABoostsTextsCarryItsValueAndItsPriceIsInTheCurrencyItIsPaidWith) {
    BoostItem& health = *store->HealthBoost();
    health.SetValue(12);
    // Recording starts after SetValue, so the string holds just what UpdateData raises.
    const auto heard = Record(health, *this);
    store->UpdateData({});
    EXPECT_EQ(*heard, "Title Description ");
    // The value 12 takes the place of {0} in the authored "Health {0}"; the per cent sign in the
    // description is part of the authored text.
    EXPECT_EQ(health.Title(), "Health 12");
    EXPECT_EQ(health.Description(), "More health: 12%");
    // The price is compared with the currency that the payment method names: Primary for health,
    // Secondary for damage.
    EXPECT_EQ(health.Price(), health.PrimaryCurrency());
    EXPECT_EQ(store->DamageBoost()->Price(), store->DamageBoost()->SecondaryCurrency());
    EXPECT_TRUE(store->LuckyDipBoost()->Free());
    EXPECT_FALSE(health.Free());
    EXPECT_EQ(store->AmmoBoost()->ValueIncrease(), 10);
    EXPECT_EQ(health.RatingIncrease(), 200);
}

TEST_F(BoostsTest, SelectingAWeaponMovesTheMarkMakesItActiveAndTellsTheListenersOnce) {
    std::vector<WeaponItem*> told;
    // Added before the first selection, so the list gets one entry for each of the three calls:
    // chain, fire and the null that clears the selection.
    store->OnSelectedWeaponChanged.Add(this, [&](WeaponItem* weapon) { told.push_back(weapon); });
    WeaponItem& chain = *store->AuthoredWeapons()[1];
    WeaponItem& fire = *store->AuthoredWeapons()[2];
    store->SetSelectedWeapon(&chain);
    // Chain is already selected by now, so the names heard belong to the move from chain to fire
    // alone.
    const auto heard = Record(*store, *this);
    store->SetSelectedWeapon(&fire);
    // One move raises each name once, with ActiveWeapon ahead of SelectedWeapon. Code that listens
    // for SelectedWeapon can count on that order.
    EXPECT_EQ(*heard, "ActiveWeapon SelectedWeapon ");
    EXPECT_FALSE(chain.Selected());
    EXPECT_TRUE(fire.Selected());
    EXPECT_EQ(store->ActiveWeapon(), &fire);

    // Null is a valid selection: it takes the mark off fire, leaves no active weapon and is still
    // passed on to the listeners.
    store->SetSelectedWeapon(nullptr);
    EXPECT_FALSE(fire.Selected());
    EXPECT_EQ(store->ActiveWeapon(), nullptr);
    EXPECT_THAT(told, ElementsAre(&chain, &fire, nullptr));
}

TEST_F(BoostsTest, TheSlotsAreMadeEmptyAndASpecialShotEmptiesOnlyTheFirstSlotThatHoldsItsWeapon) {
    // Before any slots are made WeaponSlot gives 1, and reading a slot gives null instead of
    // failing. Once CreateWeaponSlots has run it gives 0.
    EXPECT_EQ(store->WeaponSlot(), 1);
    EXPECT_EQ(store->WeaponSlot0(), nullptr);
    WeaponItem& chain = *store->AuthoredWeapons()[1];
    store->SetWeaponSlot0(&chain);  // No slots yet: nothing is written.
    EXPECT_EQ(store->WeaponSlot0(), nullptr);

    store->CreateWeaponSlots();
    EXPECT_EQ(store->WeaponSlot(), 0);
    EXPECT_EQ(store->WeaponSlots()->Count(), 3);
    // Chain goes into slots 0 and 2 with fire between them, so that clearing chain has two places
    // to choose from.
    store->SetWeaponSlot0(&chain);
    store->SetWeaponSlot1(store->AuthoredWeapons()[2]);
    store->SetWeaponSlot2(&chain);
    const auto heard = Record(*store, *this);
    store->ClearWeaponSlot(&chain);
    // Only the slot that was emptied raises its name. Slot 2 keeps chain, which is why a second
    // special shot of the same weapon would still be there to use.
    EXPECT_EQ(*heard, "WeaponSlot0 ");
    EXPECT_EQ(store->WeaponSlot0(), nullptr);
    EXPECT_EQ(store->WeaponSlot2(), &chain);
    // Making the slots again starts from empty ones, so the chain left in slot 2 is gone.
    store->CreateWeaponSlots();
    EXPECT_EQ(store->WeaponSlot2(), nullptr);
}

TEST_F(BoostsTest, RefreshingMakesEveryWeaponAvailableAndUnseenAndFocusesTheActiveOne) {
    WeaponItem& dip = *store->AuthoredWeapons()[0];
    WeaponItem& fire = *store->AuthoredWeapons()[2];
    // Both marks are set against what the refresh should leave, so the checks below can pass only
    // if UpdateData resets them.
    dip.SetDisabled(true);
    fire.InfoWatched = true;
    store->UpdateData({});
    EXPECT_FALSE(dip.Disabled());
    EXPECT_FALSE(fire.InfoWatched);
    EXPECT_TRUE(dip.Currency()->IsFree());
    EXPECT_EQ(store->WeaponItems()->Count(), 3);
    // No weapon has been selected yet, and the focus is then the first entry.
    EXPECT_EQ(store->WeaponItems()->Focus(), 0);

    store->SetSelectedWeapon(&fire);
    // Binding the lists is enough to move the focus to the active weapon; no further UpdateData is
    // needed. Fire is the third weapon, hence 2.
    store->BindObservableLists();
    EXPECT_EQ(store->WeaponItems()->Focus(), 2);
}

/// A wheel of four segments with the default speed and duration.
class SpinnerTest : public WorldTest {
protected:
    SpinnerTest() {
        spinner = &Spawn<LuckyDipSpinner>(R"(
            children: [{name: wheel}]
            components: [LuckyDipSpinner: {m_spinner: ./wheel, m_selectionWeights: [1, 1, 1, 1]}])");
        // The handler only appends, so a test that spins more than once has to clear the list
        // between spins.
        spinner->OnSpinFinished.Add(this, [this](int segment) { finished.push_back(segment); });
        Step();
    }

    Ref<LuckyDipSpinner> spinner;
    std::vector<int> finished;
};

TEST_F(SpinnerTest, ADrawIsWeightedAndOneThatMeetsTheTotalGivesTheFirstSegment) {
    // With all the weight on one entry the random number no longer matters: each of the 50 draws
    // must land on segment 2.
    spinner->SetSelectionWeights({0, 0, 1, 0});
    for (int i = 0; i < 50; ++i) EXPECT_EQ(spinner->GetSelection(), 2);
    // The weights add up to 0, so a draw cannot fall below the total. The result is then segment
    // 0, not an index past the end.
    spinner->SetSelectionWeights({0, 0, 0, 0});
    EXPECT_EQ(spinner->GetSelection(), 0);

    spinner->SetSelectionWeights({1, 1, 1, 1});
    std::array<int, 4> counts{};
    // Four equal weights over 4000 draws should give about 1000 each. The standard deviation is
    // the square root of 4000 × 0.25 × 0.75, about 27, so a margin of 150 is more than five
    // deviations and chance alone will hardly ever break it.
    for (int i = 0; i < 4000; ++i) ++counts[spinner->GetSelection()];
    for (int count : counts) EXPECT_NEAR(count, 1000, 150);
}

TEST_F(SpinnerTest, TheWheelTurnsOnRealTimeToItsSegmentAndRestsBeforeItTells) {
    // The first and last segments are the two ends of the range: no extra quarter turns, and three
    // of them.
    for (int segment : {0, 3}) {
        spinner->SetSelectionWeights(segment == 0 ? std::vector<float>{1, 0, 0, 0} : std::vector<float>{0, 0, 0, 1});
        finished.clear();
        // At scale 0 the game's scaled time stands still, so a wheel that turned on it would not
        // move at all.
        Time::SetScale(0);
        spinner->Spin();
        EXPECT_FLOAT_EQ(spinner->Speed(), 180);
        // The durations fit a wheel that averages 90 degrees a second, half its starting Speed of
        // 180. Segment 0 needs one turn, 360 / 90 = 4 s. Segment 3 needs 360 + 3 × 90 = 630
        // degrees, and 630 / 90 = 7 s.
        EXPECT_FLOAT_EQ(spinner->DesiredDuration(), segment == 0 ? 4 : 7);
        Transform& wheel = Require(spinner->GetGameObject().GetTransform().Find("wheel"));
        // The extra 0.05 s takes the wheel just past the end of its turning but not through its
        // rest, so the angle can be read while the finish is still untold.
        StepSeconds(spinner->DesiredDuration() + 0.05f);
        // About one whole turn and the segment's quarter turns, to the pointer.
        const float expected = static_cast<float>(segment) * 90;
        // The angle may be read as negative. Adding 360 before fmod brings it into one turn: -90
        // becomes 270, which is segment 3.
        const float angle = EulerAngles(wheel.LocalRotation()).z;
        EXPECT_NEAR(std::fmod(angle + 360, 360.0f), expected, 4) << segment;
        // Listeners hear of the segment only after the wheel has lain still for RestTime.
        EXPECT_TRUE(finished.empty());
        StepSeconds(LuckyDipSpinner::RestTime);
        ASSERT_FALSE(finished.empty());
        EXPECT_EQ(finished.front(), segment);
        Time::SetScale(1);
    }
}

TEST_F(SpinnerTest, AFrameLongerThanATenthOfASecondTurnsTheWheelByATenthOnly) {
    // Segment 0 is forced because the turning time depends on the segment; this fixes it at 4 s.
    spinner->SetSelectionWeights({1, 0, 0, 0});
    spinner->Spin();
    // 4 s of turning and 1.5 s of rest take 55 frames of a tenth, however long each frame is.
    Step(54, 0.5f);
    EXPECT_TRUE(finished.empty());
    // The 54 frames before count as 5.4 s, just short of the 5.5 s needed, though 27 s have gone
    // by. Four more bring the count to 5.8 s, which leaves room for a frame lost to starting or
    // rounding.
    Step(4, 0.5f);
    EXPECT_FALSE(finished.empty());
}

using Heard = EventLines;

/// The game's own content, for the advert's placard and a real weapon to watch an advert for.
class AdvertsTest : public WorldTest {
protected:
    AdvertsTest() {
        // The content has to be mounted before Chain() is used, since that loads a weapon from the
        // game's own data and not from text in the test.
        MountGameContent();
        // The list keeps the address of a member of this fixture, so the destructor must take it
        // out again; otherwise later events would go to a dead object.
        AnalyticManager::Loggers().push_back(&heard);
        adverts = &AdvertisingManager::Instance();
        adverts->OnAdvertResult.Add(this,
                                    [this](AdvertisingManager::AdvertResult result) { results.push_back(result); });
        Step();
    }
    ~AdvertsTest() override { AnalyticManager::RemoveLogger(&heard); }

    static WeaponItem& Chain() {
        return Require(Resources::Load<WeaponItem>("Data/ItemData/Items/Weapons/chain_shot"));
    }

    Heard heard;
    Ref<AdvertisingManager> adverts;
    std::vector<AdvertisingManager::AdvertResult> results;
};

TEST_F(AdvertsTest, EachResultIsReportedWithWhatTheAdvertWasForAndPassedOn) {
    using enum Services::AdvertResult;
    EXPECT_TRUE(adverts->isInitialised());
    EXPECT_EQ(adverts->Context(), "unknown");

    // An item is set here although the advert is for currency. The first line reported leaves its
    // item fields empty, so for this context the currency counts and the item does not.
    adverts->SetContext("currency");
    adverts->SetItem(&Chain());
    adverts->HandleShowResult(Finished);
    // No item is set for this one, and its line has empty item fields and a currency amount of 0.
    // The third result has an item, and its line names it.
    adverts->SetContext("reward");
    adverts->HandleShowResult(Skipped);
    adverts->SetItem(&Chain());
    adverts->HandleShowResult(Finished);
    // Handling a result lets go of the item, so each advert for an item needs its own SetItem call
    // beforehand.
    EXPECT_EQ(adverts->Item(), nullptr);
    EXPECT_THAT(results, ElementsAre(Finished, Skipped, Finished));
    ASSERT_EQ(heard.lines.size(), 3u);
    // The whole line is compared, which fixes the order of the fields as well as their values. The
    // amount is taken from EconomyData, so a change to the reward there does not break the test.
    EXPECT_EQ(heard.lines[0],
              Format("255 advert_watched context=currency itemName= itemType= itemTier=none itemAmount=0 "
                     "virtualCurrencyAmount={0} virtualCurrencyName=Coins virtualCurrencyType=GRIND "
                     "fullAdWatched=True",
                     EconomyData::GetAdvertReward()));
    EXPECT_THAT(heard.lines[1], HasSubstr("context=reward itemName= itemType= itemTier=none itemAmount=0 "
                                          "virtualCurrencyAmount=0 virtualCurrencyName=Coins"));
    EXPECT_THAT(heard.lines[1], HasSubstr("fullAdWatched=False"));
    EXPECT_THAT(heard.lines[2], HasSubstr("itemName=chain_shot itemType=weapon itemTier=Any itemAmount=1"));
}

TEST_F(AdvertsTest, AnAdvertThatIsNotReadyFailsAtOnceAndAWatchedOneEndsOnRealTime) {
    using enum Services::AdvertResult;
    Services::SetBehaviour(Services::Service::Adverts, Services::Behaviour::Works);
    // The game is stopped for the whole test, so the advert can end only if its time is counted in
    // real seconds.
    Time::SetScale(0);
    ASSERT_TRUE(adverts->Ready());
    adverts->ShowRewardAdvert();
    // Half a second more than the advert lasts, so the result does not hang on the exact frame in
    // which it ends.
    StepSeconds(Services::AdvertSeconds + 0.5f);
    EXPECT_THAT(results, ElementsAre(Finished));
    Engine::Device::Current().networkReachable = false;
    EXPECT_FALSE(adverts->AdvertAllowed());
    // Without a network the Failed result arrives inside this call: no Step comes between it and
    // the check. Callers must be ready for their handler to run before ShowRewardAdvert returns.
    adverts->ShowRewardAdvert();
    EXPECT_THAT(results, ElementsAre(Finished, Failed));
    EXPECT_EQ(heard.lines.size(), 1u);  // The refusal is not reported.
    Engine::Device::Current().networkReachable = true;
    Time::SetScale(1);
}

/// An advert watched in a graph whose exits each lead to a node of that name, with the game paused as a battle
/// would be.
class WatchAdvert : public AdvertsTest {
protected:
    // Format puts the context in place of {0}, and the doubled braces come out as single ones in
    // the graph. An empty context is allowed and ends up as "unknown" in the manager.
    void Watch(std::string_view context) {
        AddContent("Graphs/Advert", Format(R"(
            asset: StateDef
            m_disableGameObject: false
            states:
              watch: {{state: HelperStates+state_WatchAdvert, data: {{context: "{0}"}}}}
              failed: {{states: {{}}}}
              skipped: {{states: {{}}}}
              success: {{states: {{}}}}
              timeout: {{states: {{}}}}
            links: [in -> watch, watch.failed -> failed, watch.skipped -> skipped, watch.success -> success,
                    watch.timeout -> timeout])",
                                           context));
        // Stopped before the machine is spawned, so the watch node is entered in a paused game and
        // not paused halfway.
        Time::SetScale(0);
        Spawn("components: [HelperStates: {}, StateMachine: {m_rootState: Graphs/Advert}]");
        Step(2);
    }
    // Watch leaves the game stopped for the test to go on with, so the scale is put back here and
    // not at the end of each test.
    ~WatchAdvert() override { Time::SetScale(1); }

    // Gives the name of the exit node that is now active. The four exit nodes are empty and have
    // no links onward, so a graph that reaches one stays there to be found. An empty string means
    // that the advert is still being watched.
    std::string Ended() const {
        for (StateMachine* machine : FindObjectsOfType<StateMachine>()) {
            for (const std::string& line : ActiveStates::Lines(machine->RootRef())) {
                for (const char* end : {"failed", "skipped", "success", "timeout"})
                    if (ContainsText(line, end)) return end;
            }
        }
        return "";
    }
};

TEST_F(WatchAdvert, AFinishedAdvertSucceedsInAPausedGameAndTellsWhatItWasFor) {
    Watch("");
    EXPECT_EQ(adverts->Context(), "unknown");
    // Ten frames of half a second give the advert five real seconds, while scaled time does not
    // move.
    Step(10, 0.5f);
    EXPECT_EQ(Ended(), "success");
    EXPECT_THAT(results, ElementsAre(Services::AdvertResult::Finished));
}

TEST_F(WatchAdvert, AnAdvertThatNeverAnswersTimesOutOnRealTimeAfterTwoMinutes) {
    Services::SetBehaviour(Services::Service::Adverts, Services::Behaviour::NeverAnswers);
    Watch("sails");
    EXPECT_EQ(adverts->Context(), "sails");
    // 1150 frames of a tenth are 115 s, so the node must still be waiting. The 60 that follow
    // bring it to 121 s, just past the limit of 120.
    Step(1150, 0.1f);
    EXPECT_EQ(Ended(), "") << "still within the two minutes";
    Step(60, 0.1f);
    EXPECT_EQ(Ended(), "timeout");
    // A timeout leaves the node without any result being raised, so a listener to OnAdvertResult
    // alone would not learn of it.
    EXPECT_TRUE(results.empty());
    // The fixture's destructor restores only the time scale, so a test that changes how the
    // service behaves has to set it back itself.
    Services::SetBehaviour(Services::Service::Adverts, Services::Behaviour::Works);
}

TEST_F(WatchAdvert, AFailedAdvertLeavesByFailedWithTheResultPassedOn) {
    Services::SetBehaviour(Services::Service::Adverts, Services::Behaviour::Fails);
    Watch("currency");
    Step(3);
    EXPECT_EQ(Ended(), "failed");
    // The failure leaves the node by its own exit and also reaches those who listen to the
    // manager.
    EXPECT_THAT(results, ElementsAre(Services::AdvertResult::Failed));
    Services::SetBehaviour(Services::Service::Adverts, Services::Behaviour::Works);
}

/// A timer node with the duration as authored, run with the game at that time scale.
class Timer : public WorldTest {
protected:
    // Runs the graph for the given number of tenths of a second and tells whether it has moved on
    // to the done node. It looks through every state machine it can find, so one left from an
    // earlier run could answer for this one; a caller must restart the world between runs.
    bool LeavesWithin(std::string_view duration, float scale, int frames) {
        AddContent("Graphs/Timer", Format(R"(
            asset: StateDef
            m_disableGameObject: false
            states: {{wait: {{state: HelperStates+state_Timer, data: {{duration: "{0}"}}}}, done: {{states: {{}}}}}}
            links: [in -> wait, wait -> done])",
                                          duration));
        Time::SetScale(scale);
        Spawn("components: [HelperStates: {}, StateMachine: {m_rootState: Graphs/Timer}]");
        Step(frames, 0.1f);
        Time::SetScale(1);
        for (StateMachine* machine : FindObjectsOfType<StateMachine>()) {
            for (const std::string& line : ActiveStates::Lines(machine->RootRef()))
                if (ContainsText(line, "done")) return true;
        }
        return false;
    }
};

TEST_F(Timer, CountsScaledTimeAndReadsItsDurationTheSameInEveryLanguage) {
    // Worked through: with "0.5", 5 frames count 0.4 s and the node waits, while 8 frames count
    // 0.7 s and it leaves. At half speed 8 frames count only 0.35 s, and at scale 0 nothing is
    // counted. "0,5" and an empty text both leave within 0.2 s, so a comma is not taken for a
    // decimal point and an empty duration is no wait.
    struct Case {
        const char* duration;
        float scale;
        int frames;
        bool leaves;
    };
    // Frames of a tenth, the first of which counts nothing.
    for (const Case& c : {Case{"0.5", 1, 5, false}, Case{"0.5", 1, 8, true}, Case{"0.5", 0.5f, 8, false},
                          Case{"0.5", 0, 100, false}, Case{"0,5", 1, 3, true}, Case{"", 1, 3, true}}) {
        EXPECT_EQ(LeavesWithin(c.duration, c.scale, c.frames), c.leaves)
            << c.duration << " at " << c.scale << " over " << c.frames;
        // Clears away this case's machine, whose done node would otherwise be found in the next
        // case.
        Restart();
    }
}

/// A game view and a picture maker, a data folder, and a graph that takes the share picture with or without its dialog.
class Screenshot : public PictureTest {
protected:
    Screenshot() {
        // The data folder is opened on a temporary folder before any picture is taken, so the file
        // written lands there and can be read back.
        Application::OpenDataFolder(folder.Path());
        Spawn<Camera>("components: [Camera, RenderScreen]");
        // The picture maker has its own camera and an image on a canvas in the world, both given
        // as paths to its children.
        Spawn<PictureMaker>(R"(
            components: [PictureMaker: {pictureCamera: ./camera, pictureImage: ./layout/image}]
            children:
              - {name: camera, position: [0, 0, -5], components: [Camera: {orthographic: true, orthographicSize: 1, order: 5}]}
              - name: layout
                components: [Canvas: {in_world: true}, RectTransform: {size: [100, 100]}]
                children: [{name: image, components: [RectTransform: {size: [100, 100]}, RawImage]}])");
        dialog = &Load<SimpleDialogObject>("Dialogs/Share", "asset: SimpleDialogObject");
        button = &Spawn<ButtonHandler>("components: [ButtonHandler]");
    }
    // The dialog is an optional part of the node's data: {0} becomes either the object entry or
    // nothing. The share and exit links lead to differently named nodes, so In can tell which way
    // was taken.
    void Take(bool withDialog) {
        AddContent("Graphs/Picture", Format(R"(
            asset: StateDef
            m_disableGameObject: false
            states:
              take: {{state: HelperStates+state_TakeScreenshot{0}}}
              shared: {{states: {{}}}}
              done: {{states: {{}}}}
            links: [in -> take, take.share -> shared, take.exit -> done])",
                                            withDialog ? ", object: Dialogs/Share" : ""));
        Spawn("components: [HelperStates: {}, StateMachine: {m_rootState: Graphs/Picture}]");
        Step(3);
    }
    // A plain search for the name within each line, so a node asked for here needs a name that
    // does not occur inside the others.
    bool In(std::string_view node) const {
        for (StateMachine* machine : FindObjectsOfType<StateMachine>()) {
            for (const std::string& line : ActiveStates::Lines(machine->RootRef()))
                if (ContainsText(line, node)) return true;
        }
        return false;
    }

    TemporaryFolder folder;
    Ref<SimpleDialogObject> dialog;
    Ref<ButtonHandler> button;
};

TEST_F(Screenshot, ThePictureIs720PixelsHighWrittenToTheDataFolderAndOfferedInTheDialog) {
    Take(true);
    Texture& picture = Require(HelperStates::ShareImage());
    EXPECT_EQ(picture.Pixels().Height(), 720);
    EXPECT_EQ(dialog->raw_image, &picture);
    EXPECT_THAT(*HelperStates::ShareImageName, testing::MatchesRegex("skerrow_[0-9]+\\.png"));
    // The file is compared with the bytes kept in memory, then decoded, so the test covers the
    // writing, the kept copy and the format.
    const std::optional<std::string> file = ReadFile(folder.Path() / *HelperStates::ShareImageName);
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, HelperStates::ShareImageRaw->value_or(""));
    const std::optional<Bitmap> decoded = Bitmap::FromPng(*file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Height(), 720);

    // Going back takes the exit link, not share, and the kept bytes are dropped, so nothing is
    // left over to be shared later.
    button->StateBehaviourButton("back");
    EXPECT_TRUE(In("done"));
    EXPECT_FALSE(*HelperStates::ShareImageRaw) << "declined";
}

TEST_F(Screenshot, WithoutADialogItLeavesAtOnceAndMakesNoPicture) {
    Take(false);
    EXPECT_TRUE(In("done"));
    EXPECT_EQ(HelperStates::ShareImage(), nullptr);
    TakeInfos();
}

}  // namespace
