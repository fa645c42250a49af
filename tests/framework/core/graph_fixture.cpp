/*
 * Starts a state machine on a graph written in a test, and logs the calls its states get. Run adds
 * the graph, spawns the machine and takes one step; Record appends to a shared list, which Calls
 * joins and empties. NodeAt walks down from the machine of the latest Run, so a Run must come
 * first.
 */
#include "tests/framework/core/graph_fixture.h"

namespace {
WorldLocal<std::vector<std::string>> calls;
}

void Record(StateRef* node, std::string_view call) {
    calls->push_back(Format("{0}.{1}", Require(node).Name(), call));
    if (const auto exit = node->GetValue(call)) node->RequestExit(*exit);
}

REFLECT(SpyBehaviour, StateBehaviour) { METHOD(Ping); }

void SpyBehaviour::Ping() {
    ++Pings;
    ProcessMessage("Ping");
}

StateMachine& GraphTest::Run(std::string_view graph, std::string_view rest) {
    const std::string path = Format("Graphs/root{0}", m_graphs++);
    // The graph's lines are indented to suit the test's source.
    const std::size_t indent = graph.find_first_not_of(' ', 1) - 1;
    // For a graph of "\n    in: [a]" the indent is 5 - 1 = 4, so "asset" lines up with the keys
    // below it. The graph must open with a line break.
    AddContent(path, Format("{0}asset: StateDef{1}", std::string(indent, ' '), graph));
    m_machine = &Spawn<StateMachine>(Format("components:\n  - StateMachine: {{m_rootState: {0}}}\n{1}", path, rest));
    StateMachine::PauseAll();
    Step();
    StateMachine::UnPauseAll();
    return *m_machine;
}

StateRef& GraphTest::NodeAt(std::string_view path) const {
    StateRef* node = m_machine->RootRef();
    for (const std::string& name : Split(path, "/")) node = Require(node).GetStateReference(name);
    return Require(node);
}

std::string GraphTest::Calls() { return Join(std::exchange(*calls, {}), " "); }
