/*
 * Plays the authored campaign without any battles: the tests complete levels directly, step the
 * world and read which quests have opened or closed. A quest's state becomes one letter, so a
 * whole chain of locations, islands and levels can be compared as a short string. The other tests
 * check the data around that chain: ranks and ratings, awards against ship prices, and the text in
 * both languages. They run on the game's own files, so a change to the campaign's content can make
 * them fail.
 */
#include <functional>

#include "framework/scripting/quests/quest_manager.h"
#include "framework/ui/localisation/localization.h"
#include "game/campaign/location_quest.h"
#include "game/campaign/location_reward.h"
#include "game/items/economy_data.h"
#include "game/items/faction.h"
#include "game/items/ship_item.h"
#include "tests/support/world_test.h"

namespace {

using testing::ElementsAre;

/// The game's own campaign, run by the game's own quest manager.
class CampaignContent : public WorldTest {
protected:
    CampaignContent() {
        MountGameContent();
        manager = &QuestManager::Instance();
        Step();
    }
    // This and the lookups below are static so that the lambdas in the tests can call them without
    // capturing the fixture.
    static LevelQuest& Level(std::string_view name) {
        return Require(Resources::Load<LevelQuest>(Format("Quests/Campaign/Levels/{0}", name)));
    }
    static IslandData& Island(std::string_view name) {
        return Require(Resources::Load<IslandData>(Format("Quests/Campaign/Islands/{0}", name)));
    }
    static LocationQuest& Location(std::string_view name) {
        return Require(Resources::Load<LocationQuest>(Format("Quests/Campaign/Locations/{0}", name)));
    }
    static LocationQuest& Reach() { return Location("KrakenReach"); }
    /// Each quest's state as one letter: i, a or c.
    static std::string States(std::initializer_list<const Quest*> quests) {
        std::string states;
        // The state's number picks the letter, so the text must keep the order of the enumeration:
        // 0 is i for inactive, 1 is a for active and 2 is c for complete.
        for (const Quest* quest : quests) states += "iac"[static_cast<int>(quest->State())];
        return states;
    }
    // The letters stand for the location, its first island with two levels, then its second island
    // with two levels. For example, aacaiii means that Bleak_01 is won, Bleak_02 is open and
    // nothing on Gull Rock has opened.
    std::string Campaign() const {
        return States({&Reach(), &Island("BleakIsle"), &Level("Bleak_01"), &Level("Bleak_02"), &Island("GullRock"),
                       &Level("Gull_01"), &Level("Gull_02")});
    }
    /// Long enough for a completion to pass up to its location and open the next location's first level.
    void Complete(std::string_view level) {
        manager->CompleteQuest(Level(level));
        Step(8);
    }
    /// Completes each level in turn, and after each checks the states that `watched` reads.
    void CompleteInTurn(const std::function<std::string()>& watched,
                        std::initializer_list<std::pair<const char*, const char*>> steps) {
        // The steps build on each other: each level is completed in the world that the ones before
        // it left behind.
        for (const auto& [level, expected] : steps) {
            Complete(level);
            EXPECT_EQ(watched(), expected) << "after " << level;
        }
    }

    Ref<QuestManager> manager;
};

TEST_F(CampaignContent, LevelsUnlockOneAfterAnotherAndCompleteTheirIslandAndLocation) {
    // Nothing is open until the manager is initialised.
    EXPECT_EQ(Campaign(), "iiiiiii");
    manager->Initialise();
    // Opening takes some frames, as it goes from the location to its island and on to the island's
    // first level.
    Step(4);
    EXPECT_EQ(Campaign(), "aaaiiii");
    EXPECT_EQ(Island("BleakIsle").NextLevel(), &Level("Bleak_01"));

    Complete("Bleak_01");
    EXPECT_EQ(Campaign(), "aacaiii");
    // One of the island's two levels is done.
    EXPECT_FLOAT_EQ(Island("BleakIsle").Completion(), 0.5f);
    Complete("Bleak_02");
    // The island completes with its last level, and that opens the next island together with its
    // first level. One of two islands is complete, hence the half below.
    EXPECT_EQ(Campaign(), "acccaai");
    EXPECT_FLOAT_EQ(Reach().IslandCompletion(), 0.5f);
    Complete("Gull_01");
    Complete("Gull_02");
    EXPECT_EQ(Campaign(), "ccccccc");
    EXPECT_FLOAT_EQ(Reach().LevelCompletion(), 1);
}

TEST_F(CampaignContent, EachLaterLocationOpensOnceTheOneBeforeIsCompleteAndRisesATier) {
    manager->Initialise();
    Step(4);
    // Reads the second location with its first island and level, followed by the third and the
    // fourth location, to show that just one location opens at a time.
    const auto opened = [] {
        return States({&Location("RedhandSound"), &Island("CinderKey"), &Level("Cinder_01"), &Location("SaltDeeps"),
                       &Location("SquallBay")});
    };
    EXPECT_EQ(opened(), "iiiii");
    // These are the levels of the first location, played in order, because each one opens the
    // next.
    for (const char* level : {"Bleak_01", "Bleak_02", "Gull_01", "Gull_02"}) Complete(level);
    EXPECT_EQ(opened(), "aaaii");
    Complete("Cinder_01");
    EXPECT_EQ(opened(), "aacii");
    Complete("Cinder_02");
    // Cinder Key was the last thing open in Redhand Sound, so the island, the location and the
    // opening of Salt Deeps all follow from this one level.
    EXPECT_EQ(opened(), "cccai");
    Complete("Brine_01");
    Complete("Brine_02");
    EXPECT_EQ(opened(), "cccca");
    EXPECT_EQ(States({&Island("RedMesa"), &Level("Squall_01"), &Level("Squall_02")}), "aai");
    const auto gallows = [] {
        return States({&Location("GallowsStrait"), &Island("HangmanCay"), &Level("Hangman_01"), &Level("Hangman_02")});
    };
    // Nothing in Gallows Strait stirs after Squall_01; it takes the last level of Squall Bay to
    // open it.
    CompleteInTurn(gallows,
                   {{"Squall_01", "iiii"}, {"Squall_02", "aaai"}, {"Hangman_01", "aaca"}, {"Hangman_02", "cccc"}});
    const auto fog = [] {
        return States({&Location("WidowsFog"), &Island("MistHollow"), &Level("Mist_01"), &Level("Mist_02"),
                       &Location("Maelstrom")});
    };
    // The last step above completed Gallows Strait, so Widow's Fog is already open before any of
    // its levels is played.
    EXPECT_EQ(fog(), "aaaii");
    CompleteInTurn(fog, {{"Mist_01", "aacai"}, {"Mist_02", "cccca"}});

    int tier = 1;
    for (const char* name :
         {"KrakenReach", "RedhandSound", "SaltDeeps", "SquallBay", "GallowsStrait", "WidowsFog", "Maelstrom"}) {
        EXPECT_EQ(static_cast<int>(Location(name).Tier()), tier) << name;
        // The tier goes up here, once in each round, after the location and its faction have been
        // compared with the same number.
        EXPECT_EQ(static_cast<int>(Location(name).Faction()->Tier), tier++) << name;
    }
}

TEST_F(CampaignContent, TheMaelstromOpensWraithRockOnceSkullSpireIsCompleteAndEndsTheCampaignAtTheTopTier) {
    manager->Initialise();
    Step(4);
    const auto maelstrom = [] {
        return States({&Location("Maelstrom"), &Island("SkullSpire"), &Level("Spire_01"), &Level("Spire_02"),
                       &Island("WraithRock"), &Level("Wraith_01")});
    };
    EXPECT_EQ(maelstrom(), "iiiiii") << "the last seas are closed to a new captain";
    // Opened by hand, as a captain would find it once the seas before it are won.
    std::vector<std::string> news;
    Tracked listener;
    // The event belongs to the class and not to one reward, so this hears the news of any
    // location.
    LocationReward::OnLocationReward->Add(&listener,
                                          [&](LocationReward& reward) { news.push_back(reward.UnLockId().Text()); });
    // The locations before it remain unfinished, so this test does not depend on their levels.
    manager->ActivateQuest(Location("Maelstrom"), true);
    Step(8);
    EXPECT_EQ(maelstrom(), "aaaiii");
    // Spire_02 finishes Skull Spire, which opens Wraith Rock and its level while the location
    // stays active. Wraith_01 then completes all that is left.
    CompleteInTurn(maelstrom, {{"Spire_01", "aacaii"}, {"Spire_02", "acccaa"}, {"Wraith_01", "cccccc"}});
    // The news as it opens, and the campaign's end as its last level is won.
    ASSERT_EQ(news.size(), 2);
    EXPECT_THAT(news[0], testing::HasSubstr("Maelstrom"));
    EXPECT_THAT(news[1], testing::HasSubstr("Every sea is yours"));

    EXPECT_EQ(Location("Maelstrom").Tier(), ItemTier::Tier7);
    EXPECT_EQ(Location("Maelstrom").Faction()->Tier, ItemTier::Tier7);
    std::vector<std::string> names;
    for (const auto& level : Location("Maelstrom").RankedLevels()) names.push_back(level->Name());
    EXPECT_THAT(names, ElementsAre("Spire_01", "Spire_02", "Wraith_01"));
}

TEST_F(CampaignContent, TheLocationRanksItsLevelsAndRatesThemThroughTheFirstTier) {
    std::vector<std::string> names;
    for (const auto& level : Reach().RankedLevels()) names.push_back(level->Name());
    EXPECT_THAT(names, ElementsAre("Bleak_01", "Bleak_02", "Gull_01", "Gull_02"));
    const TierData& tier = Require(EconomyData::Instance()).tierData.at(0);
    // The four ranked levels share the band in equal steps: the first is rated a quarter of the
    // way up and the fourth at the very top.
    EXPECT_FLOAT_EQ(Level("Bleak_01").GetRating(), tier.rating + tier.ratingBand() / 4);
    EXPECT_FLOAT_EQ(Level("Gull_02").GetRating(), tier.rating + tier.ratingBand());
    EXPECT_EQ(Level("Gull_02").SailsRequired, 2);
}

TEST_F(CampaignContent, WinningEachLevelOfASeaTwicePaysForAShipOfTheNextTier) {
    // Counted by the levels' awards alone, which every win pays whatever the fight: bonuses and plunder only add.
    const std::pair<const char*, const char*> seas[] = {{"KrakenReach", "swift_t2"},    {"RedhandSound", "condor_t3"},
                                                        {"SaltDeeps", "hawk_t4"},       {"SquallBay", "swift_t5"},
                                                        {"GallowsStrait", "condor_t6"}, {"WidowsFog", "hawk_t7"}};
    for (const auto& [sea, ship] : seas) {
        int awards = 0;
        for (const auto& level : Location(sea).RankedLevels()) awards += level->SecondaryCurrencyReward();
        const auto& hull = Require(Resources::Load<ShipItem>(Format("Data/ItemData/Items/Ships/{0}", ship)));
        // Guards the table above: a ship of the wrong tier would make the price check meaningless.
        EXPECT_EQ(static_cast<int>(hull.Tier()), static_cast<int>(Location(sea).Tier()) + 1) << ship;
        // Two wins of each level must cover the price. If a sea's awards add up to 500, for
        // example, the ship may cost at most 1000.
        EXPECT_GE(2 * awards, hull.SecondaryCurrency()) << sea << " against " << ship;
    }
}

TEST_F(CampaignContent, EveryNameAndDescriptionHasItsTextInBothLanguages) {
    // French comes last on purpose: it is still the current language when the exact sentences are
    // compared after the loop.
    for (const auto language : {Kestrune::Language::Code::EN, Kestrune::Language::Code::FR}) {
        Kestrune::Localization::SetLanguage(language);
        for (const char* name :
             {"KrakenReach",  "BleakIsle", "GullRock",   "Bleak_01",  "Bleak_02",      "Gull_01",     "Gull_02",
              "RedhandSound", "CinderKey", "Cinder_01",  "Cinder_02", "SaltDeeps",     "BrineSkerry", "Brine_01",
              "Brine_02",     "SquallBay", "RedMesa",    "Squall_01", "Squall_02",     "Maelstrom",   "SkullSpire",
              "WraithRock",   "Spire_01",  "Spire_02",   "Wraith_01", "GallowsStrait", "HangmanCay",  "Hangman_01",
              "Hangman_02",   "WidowsFog", "MistHollow", "Mist_01",   "Mist_02"}) {
            // The test takes a # in the result as the sign of a missing text.
            EXPECT_THAT(Kestrune::Localization::Get(name, "levels"), testing::Not(testing::HasSubstr("#"))) << name;
        }
        for (const char* name : {"Bleak_01", "Bleak_02", "Gull_01", "Cinder_02", "Brine_02", "Squall_01", "Hangman_01",
                                 "Hangman_02", "Mist_01", "Mist_02"}) {
            // A level's Description already gives the finished text, while a location's gives an
            // id that must still be looked up in the levels table, as the next loop does.
            EXPECT_THAT(Level(name).Description(), testing::Not(testing::HasSubstr("#"))) << name;
        }
        for (const char* name :
             {"KrakenReach", "RedhandSound", "SaltDeeps", "SquallBay", "Maelstrom", "GallowsStrait", "WidowsFog"}) {
            EXPECT_THAT(Kestrune::Localization::Get(Location(name).Description(), "levels"),
                        testing::Not(testing::HasSubstr("#")))
                << name;
        }
        for (const char* id : {"id_maelstrom_open", "id_maelstrom_won"}) {
            EXPECT_THAT(Kestrune::Localization::Get(id, "Journey"), testing::Not(testing::HasSubstr("#"))) << id;
        }
    }
    // Exact sentences with accented letters, which show that the French text itself arrives and
    // not just some text without a #.
    EXPECT_EQ(Level("Bleak_02").Description(), "Rasez les bâtiments ennemis.");
    EXPECT_EQ(Level("Mist_01").Description(), "Coulez la Veuve Mèche, puis faites taire les canons du phare.");
}

}  // namespace
