// gc: what the developer console's "gc" does, between two steps: the assets that nothing refers to are freed, then
// the memory they held, and the number freed is printed.

#include <iostream>

#include "engine/assets/asset_release.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

void CollectGarbage(Driver& driver, Words&) {
    const std::vector<std::string> released = ReleaseUnusedAssets();
    driver.StepFrame();
    CollectFreedMemory();
    driver.StepFrame();
    std::cout << Format("gc: {0} assets freed\n", released.size()) << std::flush;
}

const Step gc("gc", &CollectGarbage);

}  // namespace
}  // namespace Drive
