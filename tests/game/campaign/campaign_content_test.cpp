#include "framework/scripting/quests/quest_manager.h"
#include "framework/ui/localisation/localization.h"
#include "game/campaign/location_quest.h"
#include "game/items/economy_data.h"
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
    static LevelQuest& Level(std::string_view name) {
        return Require(Resources::Load<LevelQuest>(Format("Quests/Campaign/Levels/{0}", name)));
    }
    static IslandData& Island(std::string_view name) {
        return Require(Resources::Load<IslandData>(Format("Quests/Campaign/Islands/{0}", name)));
    }
    static LocationQuest& Reach() {
        return Require(Resources::Load<LocationQuest>("Quests/Campaign/Locations/KrakenReach"));
    }
    /// Each quest's state as one letter: i, a or c.
    static std::string States(std::initializer_list<const Quest*> quests) {
        std::string states;
        for (const Quest* quest : quests) states += "iac"[static_cast<int>(quest->State())];
        return states;
    }
    std::string Campaign() const {
        return States({&Reach(), &Island("BleakIsle"), &Level("Bleak_01"), &Level("Bleak_02"), &Island("GullRock"),
                       &Level("Gull_01"), &Level("Gull_02")});
    }
    void Complete(std::string_view level) {
        manager->CompleteQuest(Level(level));
        Step(4);
    }

    Ref<QuestManager> manager;
};

TEST_F(CampaignContent, LevelsUnlockOneAfterAnotherAndCompleteTheirIslandAndLocation) {
    EXPECT_EQ(Campaign(), "iiiiiii");
    manager->Initialise();
    Step(4);
    EXPECT_EQ(Campaign(), "aaaiiii");
    EXPECT_EQ(Island("BleakIsle").NextLevel(), &Level("Bleak_01"));

    Complete("Bleak_01");
    EXPECT_EQ(Campaign(), "aacaiii");
    EXPECT_FLOAT_EQ(Island("BleakIsle").Completion(), 0.5f);
    Complete("Bleak_02");
    EXPECT_EQ(Campaign(), "acccaai");
    EXPECT_FLOAT_EQ(Reach().IslandCompletion(), 0.5f);
    Complete("Gull_01");
    Complete("Gull_02");
    EXPECT_EQ(Campaign(), "ccccccc");
    EXPECT_FLOAT_EQ(Reach().LevelCompletion(), 1);
}

TEST_F(CampaignContent, TheLocationRanksItsLevelsAndRatesThemThroughTheFirstTier) {
    std::vector<std::string> names;
    for (const auto& level : Reach().RankedLevels()) names.push_back(level->Name());
    EXPECT_THAT(names, ElementsAre("Bleak_01", "Bleak_02", "Gull_01", "Gull_02"));
    const TierData& tier = Require(EconomyData::Instance()).tierData.at(0);
    EXPECT_FLOAT_EQ(Level("Bleak_01").GetRating(), tier.rating + tier.ratingBand() / 4);
    EXPECT_FLOAT_EQ(Level("Gull_02").GetRating(), tier.rating + tier.ratingBand());
    EXPECT_EQ(Level("Gull_02").SailsRequired, 2);
}

TEST_F(CampaignContent, EveryNameAndDescriptionHasItsTextInBothLanguages) {
    for (const auto language : {Kestrune::Language::Code::EN, Kestrune::Language::Code::FR}) {
        Kestrune::Localization::SetLanguage(language);
        for (const char* name :
             {"KrakenReach", "BleakIsle", "GullRock", "Bleak_01", "Bleak_02", "Gull_01", "Gull_02"}) {
            EXPECT_THAT(Kestrune::Localization::Get(name, "levels"), testing::Not(testing::HasSubstr("#"))) << name;
        }
        for (const char* name : {"Bleak_01", "Bleak_02", "Gull_01"}) {
            EXPECT_THAT(Level(name).Description(), testing::Not(testing::HasSubstr("#"))) << name;
        }
        EXPECT_THAT(Kestrune::Localization::Get(Reach().Description(), "levels"),
                    testing::Not(testing::HasSubstr("#")));
    }
    EXPECT_EQ(Level("Bleak_02").Description(), "Rasez les bâtiments ennemis.");
}

}  // namespace
