#pragma once

#include <string>
#include <vector>

namespace Bake {

/// How another program ended, and what it printed.
struct ProcessResult {
    bool succeeded = false;
    std::string output;
    std::string errors;  ///< Its standard error, or why it did not start.
};

/// Looks the first argument up on the PATH and waits for it to end. No shell sees the arguments.
ProcessResult RunProcess(const std::vector<std::string>& arguments);

}  // namespace Bake
