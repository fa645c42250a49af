/*
 * Checks that the game's progress reaches the games service as percentages and scores under the
 * service's own ids, and only for a player who is signed in. The reports are static calls that
 * rely on a live SocialFlow and its table of platform ids. The service keeps what it receives as
 * JSON in the data folder, and Stored reads it back. The first fixture starts signed in,
 * StartSignedOut builds the world again with a failing service, and a derived fixture runs the
 * flow's states in a graph. The last test checks the table in the game's own prefab.
 */
#include "game/reporting/social_flow.h"

#include <map>
#include <set>

#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/reflection/json.h"
#include "game/progress/data_access.h"
#include "game/progress/game_manager.h"
#include "services/games/games.h"
#include "services/service.h"
#include "tests/support/world_test.h"

namespace {

class SocialFlowTest : public WorldTest {
protected:
    SocialFlowTest() {
        Restart();
        MountGameContent();
        Application::OpenDataFolder(folder.Path());
        store = &Load<UIGlobalDataStore>("Data/global", "asset: UIGlobalDataStore");
        Spawn("components: [DataAccess: {m_globalData: Data/global}]");
        // Steps is the number that makes 100 percent: 3 of 10 steps are 30. The rows with 0 and -3
        // are there because no percentage can be made from them, and the leaderboard row needs no
        // steps.
        Spawn(R"(
            components:
              - SocialFlow:
                  m_platformIds:
                    - {Id: achievement_maiden_victory, GoogleId: Maiden_victory, Steps: 10}
                    - {Id: achievement_crown, GoogleId: Crown, Steps: 4}
                    - {Id: achievement_pirate, GoogleId: Pirate, Steps: 4}
                    - {Id: achievement_conqueror, GoogleId: Conqueror, Steps: 0}
                    - {Id: achievement_corsair, GoogleId: Corsair, Steps: -3}
                    - {Id: leaderboard_ships_sunk, GoogleId: Ships_sunk}
                    - {Id: achievement_special_captain, GoogleId: Special_captain, Steps: 1}
                    - {Id: achievement_money_bags, GoogleId: Money_bags, Steps: 200}
        )");
        Step();
    }
    ~SocialFlowTest() override { Restart(); }

    /// Starts again with a flow whose service fails as it activates, so that its player is signed out.
    void StartSignedOut(std::string_view flow = "SocialFlow") {
        // The flow from the constructor has already signed its player in, so the world is built
        // anew, and store has to follow to the new world's asset.
        Restart();
        MountGameContent();
        Application::OpenDataFolder(folder.Path());
        store = &Load<UIGlobalDataStore>("Data/global", "asset: UIGlobalDataStore");
        // The failure is set after the restart and before the spawn, so that it meets the sign-in
        // the flow makes as it activates. It is lifted after one frame, which lets later sign-ins
        // succeed.
        Services::SetBehaviour(Services::Service::Games, Services::Behaviour::Fails);
        Spawn(Format("components: [DataAccess: {{m_globalData: Data/global}}, {0}]", flow));
        Step();
        Services::SetBehaviour(Services::Service::Games, Services::Behaviour::Works);
    }

    void SignIn() {
        // Uses the flow's own callback, so the data store learns of the sign-in as it would in the
        // game.
        Services::Games().SignIn(&SocialFlow::OnAuthenticated);
        Step(2);
    }
    // Steps a frame first, so that pending writes reach the file. A missing or unreadable file
    // gives an empty map, which the tests take as nothing reported. Percentages are read as double
    // and scores as 64-bit integers.
    template <class Number>
    std::map<std::string, Number> Stored(std::string_view file) {
        Step();
        return Json::Read<std::map<std::string, Number>>(ReadFile(folder.Path() / "games" / file).value_or("{}"))
            .value_or(std::map<std::string, Number>{});
    }

    TemporaryFolder folder;
    Ref<UIGlobalDataStore> store;
};

// SignIn is not called: the flow signed the player in when it activated.
TEST_F(SocialFlowTest, ThePlayerIsSignedInFromTheStartAndTheReportsAreKept) {
    EXPECT_TRUE(Services::Games().IsSignedIn());
    SocialFlow::ReportProgress(AchievementID::achievement_maiden_victory, 3);
    SocialFlow::ReportScore(AchievementID::leaderboard_ships_sunk, 12);
    Step(2);
    EXPECT_EQ(Stored<double>("achievements.json"), (std::map<std::string, double>{{"Maiden_victory", 30}}));
    EXPECT_EQ(Stored<std::int64_t>("scores.json"), (std::map<std::string, std::int64_t>{{"Ships_sunk", 12}}));
}

TEST_F(SocialFlowTest, ReportsNothingForAPlayerWhoIsSignedOut) {
    // The table has a row for each report below, so the missing sign-in is the only thing that can
    // hold them back.
    StartSignedOut(
        R"(SocialFlow: {m_platformIds: [{Id: achievement_maiden_victory, GoogleId: Maiden_victory, Steps: 10},
        {Id: achievement_crown, GoogleId: Crown, Steps: 4}, {Id: leaderboard_ships_sunk, GoogleId: Ships_sunk}]})");
    ASSERT_FALSE(Services::Games().IsSignedIn());
    SocialFlow::ReportProgress(AchievementID::achievement_maiden_victory, 3);
    SocialFlow::ReportPercentage(AchievementID::achievement_crown, 50);
    SocialFlow::ReportScore(AchievementID::leaderboard_ships_sunk, 12);
    Step(2);
    // Signing in afterwards shows that the earlier reports were dropped and not kept for later.
    SignIn();
    EXPECT_TRUE(store->SocialAuthenticated());
    EXPECT_TRUE(Stored<double>("achievements.json").empty());
    EXPECT_TRUE(Stored<std::int64_t>("scores.json").empty());
}

TEST_F(SocialFlowTest, ProgressBecomesAPercentageWithinZeroAndAHundredUnderTheServicesId) {
    SignIn();
    bool heard = false;
    SocialFlow::ReportProgress(AchievementID::achievement_maiden_victory, 3, [&](bool success) { heard = success; });
    // 140 is brought down to 100, and -5 below is brought up to 0.
    SocialFlow::ReportPercentage(AchievementID::achievement_crown, 140);
    SocialFlow::ReportPercentage(AchievementID::achievement_pirate, -5);
    // No row, and rows whose steps make no 100 %.
    SocialFlow::ReportProgress(AchievementID::achievement_ghost_gunner, 3);
    // Steps of 0 or below must leave no entry at all, not an entry of 0.
    SocialFlow::ReportProgress(AchievementID::achievement_conqueror, 3);
    SocialFlow::ReportProgress(AchievementID::achievement_corsair, 3);
    SocialFlow::ReportScore(AchievementID::leaderboard_ships_sunk, 41);
    // This leaderboard has no row, so only the score for the ships is stored.
    SocialFlow::ReportScore(AchievementID::leaderboard_coins_plundered, 41);
    Step(2);
    EXPECT_TRUE(heard);
    const std::map<std::string, double> expected{{"Crown", 100}, {"Maiden_victory", 30}, {"Pirate", 0}};
    EXPECT_EQ(Stored<double>("achievements.json"), expected);
    EXPECT_EQ(Stored<std::int64_t>("scores.json"), (std::map<std::string, std::int64_t>{{"Ships_sunk", 41}}));
}

TEST_F(SocialFlowTest, WithNoFlowNothingIsReported) {
    SignIn();
    // The player stays signed in and just the component goes, after a frame. The static calls then
    // find no table and must return without a report.
    Destroy(&Require(FindObjectOfType<SocialFlow>()).GetGameObject());
    Step();
    SocialFlow::ReportProgress(AchievementID::achievement_maiden_victory, 3);
    SocialFlow::ReportScore(AchievementID::leaderboard_ships_sunk, 41);
    Step(2);
    EXPECT_TRUE(Stored<double>("achievements.json").empty());
}

TEST_F(SocialFlowTest, BecomingVipAndEarningGoldReportProgress) {
    SignIn();
    GameManager& manager = Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global}]");
    // The two awards add up to 50 of the 200 steps, which is 25 percent. The primary currency does
    // not count towards it, and losing VIP reports nothing.
    manager.AwardSecondary(30);
    manager.AwardSecondary(20);
    manager.AwardPrimary(500);
    manager.SetVip(false);
    Step(2);
    EXPECT_EQ(Stored<double>("achievements.json"), (std::map<std::string, double>{{"Money_bags", 25}}));
    // The row has one step, so becoming VIP completes it at once with 100.
    manager.SetVip(true);
    Step(2);
    EXPECT_EQ(Stored<double>("achievements.json").at("Special_captain"), 100);
}

/// Runs the flow's states as a graph does: `first` is entered, and `then` follows it until the graph leaves.
class SocialFlowStates : public SocialFlowTest {
protected:
    void Run(std::string_view state) {
        // Each visit gets a graph path and a state machine of its own, so one test can visit a
        // state twice.
        const std::string name = Format("Graphs/Social{0}", ++m_graphs);
        AddContent(name, Format(R"(
            asset: StateDef
            m_disableGameObject: false
            states: {{visit: SocialFlow+{0}, stay: SocialFlow+state_SignOut}}
            links: [in -> visit -> stay]
        )",
                                state));
        Spawn(Format("components: [StateMachine: {{m_rootState: {0}}}]", name));
        Step(3);
    }
    static bool SheetShown() { return FindObjectNamed("games_close"); }

private:
    int m_graphs = 0;
};

TEST_F(SocialFlowStates, TheGameTriesOneSignInOfItsOwnPerRun) {
    StartSignedOut();
    // The first visit meets a service that gives no answer. The second meets one that works, yet
    // the player stays signed out, because the run's one attempt has been used.
    Services::SetBehaviour(Services::Service::Games, Services::Behaviour::NeverAnswers);
    Run("state_SignIn");
    Services::SetBehaviour(Services::Service::Games, Services::Behaviour::Works);
    Run("state_SignIn");
    EXPECT_FALSE(Services::Games().IsSignedIn());
    EXPECT_FALSE(store->SocialAuthenticated());
}

TEST_F(SocialFlowStates, TheScreensSignAPlayerInFirstAndShowOnTheNextVisit) {
    for (const char* screen : {"state_ShowAchievements", "state_ShowLeaderboards"}) {
        SCOPED_TRACE(screen);
        // Each screen begins with a signed-out player; otherwise the second would profit from the
        // sign-in made by the first.
        StartSignedOut();
        Run(screen);
        EXPECT_FALSE(SheetShown());
        EXPECT_TRUE(store->SocialAuthenticated());
        // Only the store's flag is cleared, while the service still has its player. The second
        // visit must show the sheet and set the flag again.
        store->SetSocialAuthenticated(false);
        Run(screen);
        EXPECT_TRUE(SheetShown());
        EXPECT_TRUE(store->SocialAuthenticated());
    }
}

class SocialFlowTable : public WorldTest {};

TEST_F(SocialFlowTable, HoldsEveryAchievementAndLeaderboardOnceWithStepsAndIds) {
    MountGameContent();
    // Reads the real prefab and not a table made for the test, so a wrong row in the game's data
    // fails here.
    const SocialFlow& flow = Require(Resources::Load<SocialFlow>("Prefabs/SocialFlow"));
    std::set<AchievementID> ids;
    std::set<std::string> names;
    for (const SocialFlow::AchievementPlatformId& row : flow.PlatformIds()) {
        SCOPED_TRACE(row.GoogleId);
        // insert gives false in second for a value that is already there, so a repeated id is
        // caught at its row; the names are checked the same way.
        EXPECT_TRUE(ids.insert(row.Id).second);
        EXPECT_TRUE(names.insert(row.TextId()).second);
        EXPECT_GT(row.Steps, 0);
        // Both ids have to be filled in: the check fails as soon as either is empty.
        EXPECT_FALSE(row.AppleId.empty() || row.AmazonId.empty());
    }
    // Counts the distinct ids, so a row that was added or lost shows even when all others are in
    // order.
    EXPECT_EQ(ids.size(), 36u);
}

}  // namespace
