/*
 * Tests that an event calls its handlers in order and stays sound when handlers change or destroy
 * it, or their owners, during a raise. Each Ear appends its letter to one shared string, so the
 * string shows who was called and when.
 */
#include "engine/base/event.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/allocations.h"

using namespace Engine;

namespace {

struct Ear : Tracked {
    Ear(std::string& heard, char letter) : heard(heard), letter(letter) {}
    void Hear(int) {
        heard += letter;
        // Emptied before the call, so a nested raise from within does not run it again.
        if (then) std::exchange(then, {})();
    }
    void HearLoudly(int) { heard += '!'; }
    bool Take(int) { return letter == 'b'; }

    std::string& heard;
    char letter;
    std::function<void()> then;
};

struct EventTest : testing::Test {
    std::string Raise() {
        event(0);
        return std::exchange(heard, {});
    }

    std::string heard;
    Ear a{heard, 'a'}, b{heard, 'b'}, c{heard, 'c'};
    Event<int> event;
};

TEST_F(EventTest, AllowsDuplicatesAndRemovesOneAtATime) {
    event.Remove(&a, &Ear::Hear);
    for (Ear* ear : {&a, &b, &a}) event.Add(ear, &Ear::Hear);
    event.Add(&a, &Ear::HearLoudly);
    EXPECT_EQ(Raise(), "aba!");

    event.Remove(&a, &Ear::Hear);
    event.Remove(&c, &Ear::Hear);
    // The later of a's two entries went: dropping the first would give "ba!". Removing c, which
    // was not added, changes nothing.
    EXPECT_EQ(Raise(), "ab!");

    event.RemoveAll(&a);
    EXPECT_EQ(Raise(), "b");
}

TEST_F(EventTest, RaisesTheHandlersItBeganWith) {
    event.Add(&a, &Ear::Hear);
    event.Add(&b, &Ear::Hear);
    a.then = [&] {
        event.Remove(&b, &Ear::Hear);
        event.Add(&c, &Ear::Hear);
        event(0);
    };
    // The outer raise calls a, whose nested raise reaches a and c; then the outer one goes on to
    // b, although b has been removed.
    EXPECT_EQ(Raise(), "aacb");
    EXPECT_EQ(Raise(), "ac");
}

TEST_F(EventTest, SkipsAHandlerWhoseOwnerWentDuringTheRaise) {
    auto doomed = std::make_unique<Ear>(heard, 'x');
    event.Add(&a, &Ear::Hear);
    event.Add(doomed.get(), &Ear::Hear);
    // The newcomer takes over the dead owner's slot, and must not inherit its handler.
    a.then = [&] {
        doomed.reset();
        doomed = std::make_unique<Ear>(heard, 'y');
    };
    EXPECT_EQ(Raise(), "a");

    event.Remove(&a, &Ear::Hear);
    EXPECT_FALSE(event.HasHandlers());
}

TEST_F(EventTest, SurvivesBeingDestroyedByAHandler) {
    auto owned = std::make_unique<Event<int>>();
    owned->Add(&a, &Ear::Hear);
    owned->Add(&b, &Ear::Hear);
    a.then = [&] { owned.reset(); };
    (*owned)(0);
    // b is still called after a destroyed the event, so the raise must keep its list of handlers
    // alive by itself.
    EXPECT_EQ(heard, "ab");
}

TEST_F(EventTest, RaisesWithoutAllocating) {
    event.Add(&a, &Ear::Hear);
    event.Add(&b, [&](int) { heard += 'l'; });
    EXPECT_EQ(CountAllocations([&] { event(0); }), 0u);
    EXPECT_EQ(heard, "al");
    // Shows that the counter does notice an allocation, without which the zero above would prove
    // nothing.
    EXPECT_GT(CountAllocations([&] { heard.resize(1000); }), 0u);
}

TEST_F(EventTest, GivesEachHandlersOwnerAndResult) {
    BasicEvent<bool, int> bus;
    for (Ear* ear : {&a, &b, &c}) bus.Add(ear, &Ear::Take);
    const auto snapshot = bus.Snapshot();
    for (const auto& handler : *snapshot) EXPECT_EQ(handler(0), handler.Owner() == &b);
}

}  // namespace
