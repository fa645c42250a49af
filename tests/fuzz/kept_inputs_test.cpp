#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tools/fuzz/fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

/// Every input that the fuzzers found a fault with, and the seeds they start from, go through the same code in every
/// build, so that a fault once mended stays mended. A target that breaks a round trip aborts, which fails the test.
class KeptInputs : public testing::TestWithParam<Fuzz::Target> {};

TEST_P(KeptInputs, PassWithoutFault) {
    // The build names this file relative to the build folder, where the test program also lies.
    const fs::path folder =
        fs::canonical("/proc/self/exe").parent_path() / fs::path(__FILE__).parent_path() / GetParam().name;
    std::vector<fs::path> inputs;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) inputs.push_back(entry.path());
    std::ranges::sort(inputs);
    ASSERT_FALSE(inputs.empty()) << "no kept inputs in " << folder;
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        std::ifstream file(input, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        GetParam().run(bytes.str());
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInputs, testing::ValuesIn(Fuzz::Targets().begin(), Fuzz::Targets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
