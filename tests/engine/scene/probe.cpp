/*
 * Keeps the trace and the actions that tests attach to its entries, both world-local. Probe hooks
 * arrive through Note as "name.Hook", are recorded, and then set off a matching action.
 */
#include "tests/engine/scene/probe.h"

#include "engine/reflection/reflect.h"

namespace {
WorldLocal<std::vector<std::string>> trace;
WorldLocal<std::map<std::string, std::function<void()>>> actions;
}  // namespace

REFLECT(Probe, Component) {
    FIELD(other);
    FIELD(asset);
    METHOD(Note);
}
REFLECT(Ticker, Probe) {}
REFLECT(EarlyTicker, Ticker) { UPDATE_ORDER(-1); }

void Probe::Note(const std::string& hook) { ProbeTest::Trace(Name() + '.' + hook); }

// Actions often capture a test's locals by reference, so none may outlive the test.
ProbeTest::~ProbeTest() { actions->clear(); }

void ProbeTest::Trace(const std::string& entry) {
    trace->push_back(entry);
    // The action is taken out of the map before it runs. It may thus cause the same entry again
    // without running twice, or attach a new action to it.
    if (auto action = actions->extract(entry)) action.mapped()();
}

std::string ProbeTest::TakeTrace() { return Join(std::exchange(*trace, {}), " "); }

void ProbeTest::When(const std::string& entry, std::function<void()> action) { (*actions)[entry] = std::move(action); }
