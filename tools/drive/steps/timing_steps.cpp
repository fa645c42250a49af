// How long the game's own work takes, without drawing: `timing start`, then `timing report NAME` prints the frames
// since then, with the real time they took in all and their spread; with every frame drawn, also the whole frames'.

#include <algorithm>
#include <iostream>
#include <numeric>

#include "tools/drive/steps.h"

namespace Drive {
namespace {

void Timing(Driver& driver, Words& words) {
    const std::string what = words.Word("start or report");
    if (what == "start") {
        driver.StartTiming();
        return;
    }
    if (what != "report") throw Failure("expected start or report");
    const std::string name = words.Word("a name for the figures");
    std::vector<double> drawn = driver.DrawnSinceTiming();
    std::vector<double> times = driver.StopTiming();
    if (times.empty()) throw Failure("no frame ran since timing started");
    const double total = std::accumulate(times.begin(), times.end(), 0.0);
    std::ranges::sort(times);
    const auto at = [&](int percent) { return times[(times.size() - 1) * static_cast<std::size_t>(percent) / 100]; };
    std::cout << Format(
        "{0}: {1} frames in {2:0.0} ms; update median {3:0.00} ms, 90% {4:0.00} ms, 99% {5:0.00} ms, "
        "longest {6:0.00} ms\n",
        name, times.size(), total, at(50), at(90), at(99), at(100));
    if (!drawn.empty()) {
        std::ranges::sort(drawn);
        std::cout << Format("{0}: drawn, median {1:0.0} ms, longest {2:0.0} ms\n", name, drawn[(drawn.size() - 1) / 2],
                            drawn.back());
    }
}

const Step timing("timing", &Timing);

}  // namespace
}  // namespace Drive
