/*
 * Runs the real main loop in an offscreen window and asks it to end, by a window event or by a
 * signal, then opens the save again to see what reached the file. The request is made before the
 * loop starts, so the loop has to notice one that is already waiting. A second thread watches over
 * the loop, so that a failure to quit ends the program and does not hang it.
 */
#include <condition_variable>
#include <csignal>
#include <iostream>
#include <thread>

#include <SDL.h>

#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/host/main_loop.h"
#include "services/cloud/cloud.h"
#include "tests/support/world_test.h"

namespace fs = std::filesystem;

namespace {

/// The game as it runs for a player: in a window, until it is told to end.
class QuitTest : public testing::Test, public Tracked {
protected:
    ~QuitTest() override {
        // Signal handlers belong to the whole process and would otherwise outlast this test.
        for (int signal : {SIGINT, SIGTERM}) std::signal(signal, SIG_DFL);
    }

    std::shared_ptr<Services::Dataset> Launch(World&) const {
        Application::OpenDataFolder(folder.Path());
        Services::OpenSaves();
        const auto credentials = std::make_shared<Services::CognitoAWSCredentials>("pool", "region");
        return Services::CognitoSyncManager(credentials).OpenOrCreateDataset("game");
    }

    /// Ends the test program, which would otherwise never get back from a loop that does not quit.
    static void RunWatched(Window& window, World& world) {
        std::mutex mutex;
        std::condition_variable returned;
        bool done = false;
        std::thread watchdog([&] {
            std::unique_lock lock(mutex);
            // The predicate covers a loop that returns before this wait begins, as well as
            // spurious wake-ups.
            if (returned.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) return;
            std::cerr << "The game did not quit\n";
            // The main thread is stuck in the loop, so nothing can be unwound or joined.
            std::_Exit(1);
        });
        RunMainLoop(window, world);
        {
            const std::lock_guard lock(mutex);
            done = true;
        }
        returned.notify_one();
        // The thread uses the locals above by reference, so it must end before they do.
        watchdog.join();
    }

    TemporaryFolder folder;
};

TEST_F(QuitTest, ClosingTheWindowOrASignalFinishesTheFrameAndSavesItToTheFile) {
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"closing the window",
         [] {
             SDL_Event close{.type = SDL_QUIT};
             ASSERT_EQ(SDL_PushEvent(&close), 1) << SDL_GetError();
         }},
        {"SIGINT", [] { std::raise(SIGINT); }},
        {"SIGTERM", [] { std::raise(SIGTERM); }},
    };
    for (const auto& [end, ask] : ends) {
        SCOPED_TRACE(end);
        Window window({.width = 32, .height = 24, .offscreen = true});
        int frames = 0;
        {
            World world;
            const auto game = Launch(world);
            game->Put("end", end);
            // Written during the quit itself, so it lasts only if saving comes after these
            // handlers.
            Application::OnQuit().Add(this, [&] { game->Put("last words", ToText(Time::FrameCount())); });
            // Must come before ask(), as by default either signal would kill the test program.
            Application::QuitOnSignals();
            ask();
            RunWatched(window, world);
            frames = Time::FrameCount();
            EXPECT_EQ(Application::HasQuit(), true);
        }
        // Closed cleanly, the save is one file that holds every commit.
        EXPECT_FALSE(fs::exists(folder.Path() / "save.db-wal"));

        // The first world and its dataset are gone by now, so these values can only come from the
        // file.
        World again;
        const auto game = Launch(again);
        EXPECT_EQ(game->Get("end"), end);
        EXPECT_EQ(game->Get("last words"), ToText(frames));
        EXPECT_LE(frames, 2) << "the game ran on after it was asked to end";
    }
}

}  // namespace
