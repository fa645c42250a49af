/*
 * Checks that a typed line finds its command, has its arguments converted and either runs or
 * returns a reason. Settings supplies one command for each kind of argument and records the calls.
 * Commands are registered under an owner's address, which is also what removes them. Some tests
 * build their own console, others use the one that belongs to the current world.
 */
#include "engine/debug/console.h"

#include "tests/support/world_test.h"

namespace {

/// Commands of each kind, which note what they were given.
class Settings {
public:
    // The order matters, because the listing test reads these commands by index. The argument
    // kinds come from the parameter types of the methods, which is how "screen" gets the usage
    // "screen int". The commands call back into this object, so they must not run after it is
    // gone.
    void Register(DeveloperConsole& console) {
        console.Register(this, "screen", "Set screen resolution", &Settings::SetHeight);
        console.Register(this, "fill", "Set pixel fill", &Settings::SetFill);
        console.Register(this, "watch", "Open the watch window", &Settings::SetWatch);
        console.Register(this, "vip", "Set as Vip", &Settings::SetVip);
    }

    std::vector<std::string> calls;

private:
    void SetHeight(int height) { calls.push_back("screen " + std::to_string(height)); }
    void SetFill(float millions) { calls.push_back(Format("fill {0}", millions)); }
    void SetWatch(bool on) { calls.push_back(on ? "watch on" : "watch off"); }
    void SetVip() { calls.push_back("vip"); }
};

using ConsoleTest = WorldTest;

TEST_F(ConsoleTest, RunsALineWithItsTypedArgumentsOrSaysWhyNot) {
    const struct {
        // Names match by exact case and blanks around words are skipped. An argument has to parse
        // as a whole and fit its type, so 720p, 99999999999 and nan are refused and the method is
        // not called.
        std::string_view line;
        std::string call;     ///< What ran, if anything did.
        std::string message;  ///< Why nothing did.
    } cases[] = {
        {"screen 720", "screen 720", ""},
        {"  screen\t-5 ", "screen -5", ""},
        {"fill 0.5", "fill 0.5", ""},
        {"fill 4", "fill 4", ""},
        {"watch true", "watch on", ""},
        {"watch 0", "watch off", ""},
        {"vip", "vip", ""},
        {"", "", "No command given"},
        {"   ", "", "No command given"},
        {"Screen 720", "", "Unknown command \"Screen\""},
        {"jump", "", "Unknown command \"jump\""},
        {"screen", "", "Usage: screen int"},
        {"screen 720 1280", "", "Usage: screen int"},
        {"vip now", "", "Usage: vip"},
        {"screen 7.5", "", "Argument 1 takes int, not \"7.5\". Usage: screen int"},
        {"screen 720p", "", "Argument 1 takes int, not \"720p\". Usage: screen int"},
        {"screen 99999999999", "", "Argument 1 takes int, not \"99999999999\". Usage: screen int"},
        {"fill nan", "", "Argument 1 takes float, not \"nan\". Usage: fill float"},
        {"fill 1e60", "", "Argument 1 takes float, not \"1e60\". Usage: fill float"},
        {"fill ,5", "", "Argument 1 takes float, not \",5\". Usage: fill float"},
        {"watch yes", "", "Argument 1 takes bool, not \"yes\". Usage: watch bool"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.line);
        // A new console and new Settings for each row keep the calls of one line out of the next.
        DeveloperConsole console;
        Settings settings;
        settings.Register(console);

        const ConsoleReply reply = console.Run(test.line);
        EXPECT_EQ(reply.ran, test.message.empty());
        EXPECT_EQ(reply.message, test.message);
        // Turns the single expected text into a list, with empty text meaning that nothing is
        // expected.
        const auto AloneOrNone = [](const std::string& text) {
            return text.empty() ? std::vector<std::string>{} : std::vector{text};
        };
        EXPECT_EQ(settings.calls, AloneOrNone(test.call));
        // A refusal is logged as a warning with the same words as the reply, and a line that runs
        // logs nothing.
        EXPECT_EQ(TakeWarnings(), AloneOrNone(test.message));
    }
}

TEST_F(ConsoleTest, ListsCommandsWithTheirKindsAndForgetsAnOwnersWhenItUnregisters) {
    DeveloperConsole& console = DeveloperConsole::Current();
    Settings settings;
    settings.Register(console);
    int other = 0;
    // The kind is spelled out here because a lambda gives the template no parameter type to
    // deduce. The address of other serves as the owner.
    EXPECT_TRUE(console.Register<int>(&other, "coins", "Add Coins", [&](int amount) { other += amount; }));

    const std::vector<ConsoleCommand> commands = console.Commands();
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].name, "screen");
    EXPECT_EQ(commands[0].description, "Set screen resolution");
    EXPECT_THAT(commands[0].arguments, testing::ElementsAre(ArgumentKind::Int));
    EXPECT_THAT(commands[2].arguments, testing::ElementsAre(ArgumentKind::Bool));
    EXPECT_THAT(commands[3].arguments, testing::IsEmpty());

    // One call removes all four commands of this owner, while "coins" has another owner and still
    // runs.
    console.Unregister(&settings);
    EXPECT_FALSE(console.Run("screen 720").ran);
    TakeWarnings();
    EXPECT_TRUE(console.Run("coins 5").ran);
    EXPECT_EQ(other, 5);
    EXPECT_TRUE(settings.calls.empty());
}

TEST_F(ConsoleTest, RefusesANameThatIsTakenOrNoSingleWord) {
    DeveloperConsole console;
    std::vector<std::string> calls;
    EXPECT_TRUE(console.Register<>(&calls, "gc", "Garbage collect", [&] { calls.push_back("first"); }));
    // Apart from the taken name, these could never be typed: a line is split at blanks, so its
    // first word is neither empty nor contains a space.
    for (std::string name : {"gc", "", "two words", " gc"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(console.Register<>(&calls, name, "Another", [&] { calls.push_back("second"); }));
    }
    // A refused registration must not replace the first command, which the run below confirms.
    EXPECT_EQ(console.Commands().size(), 1u);
    EXPECT_TRUE(console.Run("gc").ran);
    EXPECT_THAT(calls, testing::ElementsAre("first"));
}

TEST_F(ConsoleTest, ACommandMayUnregisterItselfWhileItRuns) {
    DeveloperConsole console;
    int runs = 0;
    console.Register<>(&runs, "once", "Runs once", [&] {
        ++runs;
        // This removes the very function that is running, so Run has to keep it alive until it
        // returns.
        console.Unregister(&runs);
    });
    EXPECT_TRUE(console.Run("once").ran);
    EXPECT_FALSE(console.Run("once").ran);
    EXPECT_EQ(runs, 1);
    TakeWarnings();
}

TEST_F(ConsoleTest, TheWorldsConsoleStartsEmptyInEachWorld) {
    int owner = 0;
    DeveloperConsole::Current().Register<>(&owner, "rate", "Test Rate", [] {});
    // Starts a new world, and the command registered above must not carry over into it.
    Restart();
    EXPECT_TRUE(DeveloperConsole::Current().Commands().empty());
}

}  // namespace
