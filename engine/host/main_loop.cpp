/*
 * Runs one world in real time: each turn polls the window, steps the world by the time since the
 * last turn, corrects the calendar, draws, and sleeps for what is left of the shortest frame. It
 * also supplies the real date, time zone and seed for a world's options.
 */
#include "engine/host/main_loop.h"

#include <chrono>
#include <ctime>
#include <random>
#include <thread>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/device/application.h"
#include "engine/device/screen.h"
#include "engine/host/window_input.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// For when nothing waits for the display.
constexpr auto ShortestFrame = 4ms;
constexpr auto ShortestUnseenFrame = 33ms;

/// The frame clock stands still while the computer sleeps, but the game's timers must not.
void CatchUpWithCalendar() {
    constexpr double tolerance = 5;
    // Positive when the game's calendar lags. After ten minutes of sleep it is about 600, and the
    // game skips 600 seconds. A clock set back an hour gives -3600, which skips nothing and only
    // resets the calendar.
    const double behind = std::time(nullptr) - (Time::UtcNow() - DateTime::UnixEpoch()).TotalSeconds();
    if (std::abs(behind) < tolerance) return;
    if (behind > 0) Time::Skip(TimeSpan::FromSeconds(behind));
    const WorldOptions real = RealWorldOptions();
    Time::SetCalendar(real.utcNow, real.localOffset);
}

}  // namespace

WorldOptions RealWorldOptions() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {.seed = std::random_device()(),
            .utcNow = DateTime::UnixEpoch() + TimeSpan::FromSeconds(now),
            .localOffset = TimeSpan::FromSeconds(local.tm_gmtoff)};
}

void RunMainLoop(Window& window, World& world) {
    WindowInput input;
    Vector2 loggedSize;
    bool loggedMinimised = false;
    Application::QuitOnSignals();
    for (Clock::time_point last = Clock::now(); !Application::HasQuit();) {
        for (const WindowEvent& event : window.Poll()) {
            // The loop's condition is tested at the top, so this frame is still stepped and drawn.
            if (event.kind == WindowEvent::Kind::Quit) Application::Quit();
            input.Feed(event);
        }
        const Clock::time_point now = Clock::now();
        world.Step(std::chrono::duration<float>(now - std::exchange(last, now)).count());
        CatchUpWithCalendar();
        window.Draw();
        if (std::exchange(loggedSize, Screen::Size()) != Screen::Size()) {
            Log::Info("The window is {0}x{1}", Screen::Width(), Screen::Height());
        }
        const bool minimised = window.IsMinimised();
        if (std::exchange(loggedMinimised, minimised) != minimised) {
            Log::Info(minimised ? "The window is minimised" : "The window is shown again");
        }
        const bool unseen = minimised || window.IsOffscreen();
        // Counted from the start of the frame, so time spent drawing is part of it: a frame that
        // took 16 ms does not sleep at all. An unseen window is held to about 30 frames a second.
        std::this_thread::sleep_until(now + (unseen ? ShortestUnseenFrame : ShortestFrame));
    }
}

}  // namespace Engine
