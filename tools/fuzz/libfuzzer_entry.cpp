// One fuzzing program for each target; SKERROW_FUZZ_TARGET names which, as in `Fuzz::Targets()`.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::SKERROW_FUZZ_TARGET(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
