/*
 * Runs the results screen through small state graphs, so that one state can be tested at a time.
 * Each test fills the last battle's view model in the global store, spawns the results template
 * with its graph and steps the world. The outcome is read back from the view model or from a
 * button on the screen. The view model is shared, so its values are set before the screen is
 * spawned.
 */
#include "game/battle/hud/results_dialogs.h"

#include "framework/core/states/state_machine.h"
#include "game/views/battle_view_model.h"
#include "game/views/stat_value_view_model.h"
#include "game/views/ui_global_data_store.h"
#include "tests/support/world_test.h"

namespace {

class ResultsDialogsTest : public WorldTest {
protected:
    ResultsDialogsTest() { MountGameContent(); }
};

TEST_F(ResultsDialogsTest, DoublingDoublesEveryRowsBonusAtOnceAndTheTotalsOnlyOnceTheyHaveRunDown) {
    // The doubling state leads back to the choice, so the test can also see that the return
    // doubles nothing a second time.
    AddContent("Graphs/TestDoubled", R"(
        asset: StateDef
        class: ResultsDialogs
        m_disableGameObject: false
        states: {choice: ResultsDialogs+state_buttonListener, doubled: ResultsDialogs+state_doubleRewardsSuccess}
        links: [in -> choice, choice.double_rewards -> doubled -> choice])");
    BattleViewModel& battle = *Require(Resources::Load<UIGlobalDataStore>("Data/Stores/Global")).LastBattle();
    const std::vector<std::shared_ptr<StatValueViewModel>> rows{
        battle.PrimaryPiliged(), battle.SecondaryPiliged(), battle.Shots(),     battle.Throws(),
        battle.Damage(),         battle.Destruction(),      battle.BattleTime()};
    // Each row gets its own bonus, 10 to 16, so a row that is skipped or mixed up shows by its
    // number: row 3 must go from 13 to 26.
    for (int i = 0; i < CountOf(rows); ++i) rows[static_cast<std::size_t>(i)]->SetBonus(10 + i);
    battle.SetRewardSecondary(40);
    battle.SetTotalSecondary(100);
    auto& results = Spawn<ResultsDialogs>(
        "{template: UI/Battle/Results, components: [StateMachine: {m_rootState: Graphs/TestDoubled}]}");
    Step();
    // The state is looked up in the running machine, hence the step before it.
    StateRef& choice = Require(results.GetComponent<StateMachine>()->RootRef()->GetStateReference("choice"));
    choice.RequestExit("double_rewards");
    Step();
    for (int i = 0; i < CountOf(rows); ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)]->Bonus(), 2 * (10 + i)) << i;
    EXPECT_EQ(battle.RewardSecondary(), 80);
    EXPECT_TRUE(battle.DoubleRewards);
    EXPECT_EQ(battle.TotalSecondary(), 100) << "before the rows have run down";
    // Waiting ends at the first change, so the check for 200 shows that the total gets there in
    // one jump and does not count up from 100.
    ASSERT_TRUE(StepUntil([&] { return battle.TotalSecondary() != 100; }));
    EXPECT_EQ(battle.TotalSecondary(), 200);
    EXPECT_EQ(rows[0]->Bonus(), 20) << "doubled once";
}

TEST_F(ResultsDialogsTest, DoublingIsOfferedOnlyForAPayThatLeavingTheResultsGives) {
    AddContent("Graphs/TestPages", R"(
        asset: StateDef
        class: ResultsDialogs
        m_disableGameObject: false
        states: {pages: ResultsDialogs+state_ShowObjectiveResults}
        links: [in -> pages, pages -> none])");
    BattleViewModel& battle = *Require(Resources::Load<UIGlobalDataStore>("Data/Stores/Global")).LastBattle();
    struct Case {
        BonusData objective, level;
        bool last, offered;
    };
    // The button needs both a pay and the last flag: 40 gold and 1 gem are offered for doubling at
    // the end, but not midway, and an empty pay is not offered even at the end.
    for (const Case& c : {Case{{.PiligedSecondary = 40}, {.AwardPrimary = 1}, true, true},
                          Case{{}, {.AwardSecondary = 200}, true, true}, Case{{}, {}, true, false},
                          Case{{.PiligedSecondary = 40}, {.AwardPrimary = 1}, false, false}}) {
        battle.Fill(c.objective, c.level, false, "", c.last);
        auto& results = Spawn<ResultsDialogs>(
            "{template: UI/Battle/Results, components: [StateMachine: {m_rootState: Graphs/TestPages}]}");
        Step();
        GameObject& button = Require(results.GetTransform().Find("panel/buttons/double_rewards")).GetGameObject();
        EXPECT_EQ(button.ActiveSelf(), c.offered) << "totals " << battle.TotalSecondary() << " gold, "
                                                  << battle.TotalPrimary() << " gems, " << (c.last ? "last" : "midway");
        // The old screen has to be gone before the next round refills the model and spawns
        // another.
        Destroy(&results.GetGameObject());
        Step();
    }
}

}  // namespace
