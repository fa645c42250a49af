/*
 * Tests the bake driver with a baker whose scripts are lines of tiny commands, so a test chooses
 * exactly what a source reads, writes, runs or fails at. `BakeAll` tells what was baked or
 * removed, and `Problems` what went wrong. The tests bake repeatedly, since the rules they check
 * concern what a later run does with the results of an earlier one.
 */
#include "engine/base/text.h"
#include "tests/tools/bake_test.h"

namespace {

using namespace testing;
namespace fs = std::filesystem;

/// Bakes scripts whose lines are "read FILE", "write FILE", "run PROGRAM ARGUMENT" or "throw".
void BakeScript(Bake::Job& job) {
    std::string gathered;
    int number = 0;
    for (const std::string& line : Engine::Split(*job.ReadSource(), "\n")) {
        // Counted from 1, and before the line is carried out, so a failed `run` is reported under
        // its own line.
        ++number;
        const auto words = Engine::Split(line, " ");
        if (words[0] == "read") gathered += job.Read(words[1]).value_or("nothing");
        if (words[0] == "write") job.Write(words[1], gathered);
        if (words[0] == "run") gathered += job.Run({words[1], words[2]}, number).value_or("");
        if (words[0] == "throw") throw std::runtime_error("thrown");
    }
}

class BakeDriverTest : public BakeTest {
protected:
    BakeDriverTest() { m_bakers = {{".script", "1", BakeScript}}; }
};

TEST_F(BakeDriverTest, BakesOnlyWhatChanged) {
    Author("a.script", "read shared.txt\nwrite a.out");
    Author("deep/b.script", "write deep/b.out");
    // Baking this would throw, so the empty list of problems also shows that it was passed over.
    Author("only.included.script", "throw");
    EXPECT_THAT(BakeAll().baked, ElementsAre("a.script", "deep/b.script"));
    EXPECT_THAT(Problems(), IsEmpty());

    fs::last_write_time(Content("a.script"), fs::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_THAT(BakeAll().baked, IsEmpty());

    // At first `shared.txt` does not exist and is read as "nothing". The missing file still counts
    // as an input, so its appearing bakes `a.script` again.
    for (const std::string text : {"appeared", "changed"}) {
        Author("shared.txt", text);
        EXPECT_THAT(BakeAll().baked, ElementsAre("a.script"));
        EXPECT_EQ(Engine::ReadFile(Baked("a.out")), text);
    }

    fs::remove(Baked("deep/b.out"));
    EXPECT_THAT(BakeAll().baked, ElementsAre("deep/b.script"));

    m_bakers[0].version = "2";
    EXPECT_THAT(BakeAll().baked, SizeIs(2));

    ASSERT_TRUE(Engine::WriteFile(Baked(".manifest"), "a.script\tinput\n\t\t\ngarbage"));
    EXPECT_THAT(BakeAll().baked, SizeIs(2));
}

TEST_F(BakeDriverTest, RemovesOnlyItsOwnStaleOutputs) {
    Author("a.script", "write kept\nwrite dropped\nwrite moved");
    Author("b.script", "write orphan");
    BakeAll();
    ASSERT_TRUE(Engine::WriteFile(Baked("foreign"), ""));

    Author("a.script", "write kept");
    // `moved` passes from a to c within one run, so it is stale for one and fresh for the other,
    // and must stay.
    Author("c.script", "write moved");
    fs::remove(Content("b.script"));
    EXPECT_THAT(BakeAll().removed, UnorderedElementsAre("dropped", "orphan"));
    for (const char* file : {"kept", "moved", "foreign"}) EXPECT_TRUE(fs::exists(Baked(file))) << file;
    EXPECT_FALSE(fs::exists(Baked("orphan")));
}

TEST_F(BakeDriverTest, AFailedSourceKeepsItsOutputAndFailsUntilMended) {
    Author("a.script", "run echo $HOME;old\nwrite a.out");
    BakeAll();

    // `a.out` is written before the failures, yet the old text stays. Both failing lines are
    // reported, so the script goes on after the first.
    Author("a.script", "write a.out\nrun no-such-program x\nrun false x");
    Author("b.script", "throw");
    Author("c.script", "write ../escaped");
    for (int run = 0; run < 2; ++run) {
        EXPECT_THAT(Problems(), ElementsAre(StartsWith("a.script:2: no-such-program failed"),
                                            StartsWith("a.script:3: false failed"), "b.script:1: thrown",
                                            HasSubstr("outside the baked folder")));
    }
    // `$HOME` and the semicolon come through unchanged, because the argument reaches echo without
    // a shell.
    EXPECT_EQ(Engine::ReadFile(Baked("a.out")), "$HOME;old\n");
    EXPECT_FALSE(fs::exists(Baked("../escaped")));
}

TEST_F(BakeDriverTest, TwoSourcesCannotShareAnOutput) {
    Author("a.script", "run echo a\nwrite same");
    BakeAll();
    Author("b.script", "run echo b\nwrite same");
    EXPECT_THAT(Problems(), ElementsAre("b.script:1: a.script makes \"same\" too"));

    fs::remove(Content("b.script"));
    EXPECT_THAT(Problems(), IsEmpty());
    EXPECT_EQ(Engine::ReadFile(Baked("same")), "a\n");
}

}  // namespace
