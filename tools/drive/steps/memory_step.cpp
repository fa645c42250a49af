// memory NAME: prints the program's resident size now and at its peak, from the kernel's account of it.

#include <fstream>
#include <iostream>

#include "tools/drive/steps.h"

namespace Drive {
namespace {

/// In megabytes; none where the kernel does not say.
std::optional<double> StatusFigure(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with(field) || line.size() <= field.size() || line[field.size()] != ':') continue;
        if (const std::optional<double> kilobytes =
                ParseDouble(Trim(line.substr(field.size() + 1, line.size() - field.size() - 4)))) {
            return *kilobytes / 1024;
        }
    }
    return std::nullopt;
}

void Memory(Driver& driver, Words& words) {
    const std::string name = words.Word("a name for the figures");
    driver.StepFrame();
    const std::optional<double> resident = StatusFigure("VmRSS"), peak = StatusFigure("VmHWM");
    if (!resident || !peak) throw Failure("this system does not tell the resident size");
    std::cout << Format("{0}: resident {1:0.0} MB, peak {2:0.0} MB\n", name, *resident, *peak) << std::flush;
}

const Step memory("memory", &Memory);

}  // namespace
}  // namespace Drive
