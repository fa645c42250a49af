/*
 * Plays one objective again and again with a small graph of `TheGame` states, checking how its
 * result is judged and how its time is measured. Inside the node "obj" a listener and the
 * behaviour tree's tick run side by side; when the tick ends, "check" leads to the won or the lost
 * branch, and a button state holds the graph there until `Again` sends it round. Result and clock
 * belong to the game, which outlives the rounds, so a new round must not inherit them.
 */
#include "framework/core/states/state_machine.h"
#include "game/battle/the_game.h"
#include "tests/support/world_test.h"

namespace {

/// An objective fought until a result decides it, then judged, and begun again from whichever end it reached.
class ObjectiveLoop : public WorldTest {
protected:
    ObjectiveLoop() {
        // Success and failure of the tick both lead to `ended`, so the verdict is left entirely to
        // "check", which goes by the game's result.
        AddContent("Graphs/TestLoop", R"(
            asset: StateDef
            class: TheGame
            m_disableGameObject: false
            states:
              obj:
                class: TheGame+state_InitialiseObjective
                out: [ended]
                states: {listen: TheGame+state_BattleListener, tick: TheGame+state_TickBehaviourTree}
                links: ["in -> listen + tick", "tick.success, .failure -> out.ended", "listen.* -> none"]
              check: TheGame+state_CheckIfObjectiveComplete
              won: TheGame+state_NextObjective
              lost: TheGame+state_NextObjective
              done: TheGame+state_ButtonThru
              failed: TheGame+state_ButtonThru
            links:
              - in -> obj
              - obj.ended -> check
              - check.success -> won
              - check.failure -> lost
              - won.* -> done
              - lost.* -> failed
              - done, failed -> obj
        )");
        game = &Spawn<TheGame>("components: [TheGame, StateMachine: {m_rootState: Graphs/TestLoop}]");
        machine = game->GetComponent<StateMachine>();
        Step();
    }
    std::string Active() const {
        // Just the root graph is asked, so during the fight the answer is "obj" and not the names
        // of the states nested in it.
        std::vector<std::string> names;
        for (const StateRef* node : machine->RootRef()->ActiveRefs()) names.push_back(node->Name());
        return Join(names, " ");
    }
    /// From the end reached, into the objective again.
    void Again() {
        Require(machine->RootRef()->ActiveRefs().at(0)).RequestExit("exit");
        Step();
    }

    Ref<TheGame> game;
    Ref<StateMachine> machine;
};

TEST_F(ObjectiveLoop, ASuccessWinsTheObjectiveAndAnyFailureLosesItWithoutCarryingOver) {
    int begun = 0;
    int completed = 0;
    game->OnLevelBegins.Add(this, [&] { ++begun; });
    game->OnBattleComplete.Add(this, [&] { ++completed; });
    const struct {
        ObjectiveResult result;
        std::string_view end;
    } cases[] = {{ObjectiveResult::Success, "done"},
                 {ObjectiveResult::Failed_Sunk, "failed"},
                 {ObjectiveResult::Failed_OutOfAmmo, "failed"},
                 {ObjectiveResult::Success, "done"}};
    for (const auto& each : cases) {
        EXPECT_EQ(Active(), "obj") << each.end;
        // A loss before must not decide this objective.
        EXPECT_EQ(game->BattleResult(), ObjectiveResult::Success) << each.end;
        StepSeconds(0.5f);
        game->SetBattleResult(each.result);
        Step();
        EXPECT_EQ(Active(), each.end);
        Again();
    }
    // The first round had begun in the fixture's constructor, before the listener was added; the
    // four counted here come from the four calls to `Again`.
    EXPECT_EQ(begun, 4);
    EXPECT_EQ(completed, 4);
}

TEST_F(ObjectiveLoop, TheObjectiveIsTimedFromTheBattlesStartUntilItsResultAndNotWhilePaused) {
    StepSeconds(1);
    EXPECT_EQ(game->ObjectiveTime(), 0) << "before the battle starts";
    game->RequestBattleStart();
    StepSeconds(1);
    game->SetGamePaused(true);
    StepSeconds(1);
    game->SetGamePaused(false);
    StepSeconds(1);
    // Of the four seconds stepped, the one before the start and the paused one do not count, which
    // leaves two.
    EXPECT_NEAR(game->ObjectiveTime(), 2, 0.05f);
    game->SetBattleResult(ObjectiveResult::Success);
    const float stopped = game->ObjectiveTime();
    StepSeconds(1);
    EXPECT_EQ(game->ObjectiveTime(), stopped);
    // The end is a moment on the real-time clock, here one second ago, whereas `ObjectiveTime` is
    // a length.
    EXPECT_NEAR(game->ObjectiveEndTime(), Time::Realtime() - 1, 0.05f);
}

}  // namespace
