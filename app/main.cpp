/*
 * Turns the command line into options, stops early when these yield an exit status or the content
 * is refused, then opens a window, starts a run in it and hands the run's world to the main loop.
 */
#include <iostream>

#include "app/content_refusal.h"
#include "app/game_run.h"
#include "engine/core.h"
#include "engine/device/device.h"
#include "engine/host/main_loop.h"

int main(int argc, char** argv) try {
    const std::variant<RunOptions, int> parsed = ParseRunOptions(argc, argv);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const RunOptions& options = std::get<RunOptions>(parsed);

    if (RefuseBrokenContent(ContentFolders::Default(), options.dataDir, !options.window.offscreen)) return 1;
    Window window(options.window);
    // Declared after the window, and so destroyed before it.
    GameRun run(options, window, RealWorldOptions());
    Device::Current().browser = &OpenInDesktopBrowser;
    RunMainLoop(window, run.GetWorld());
    return 0;
} catch (const OptionError& failure) {
    std::cerr << failure.what() << '\n';
    return OptionErrorStatus;
} catch (const std::exception& failure) {
    std::cerr << "skerrow: " << failure.what() << '\n';
    return 1;
}
